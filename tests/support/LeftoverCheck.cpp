/*
 * Snapshots the leftovers when each test starts and, when it ends, adds one failure for each item
 * that grew since that snapshot.
 */
#include "LeftoverCheck.h"

#include <string>

namespace testsupport {

void LeftoverCheck::OnTestStart(const ::testing::TestInfo&) { atStart_ = platform::leftoversForTests(); }

void LeftoverCheck::OnTestEnd(const ::testing::TestInfo&) {
  for (const std::string& grown : platform::grownLeftovers(atStart_, platform::leftoversForTests())) {
    ADD_FAILURE() << "the test left behind " << grown;
  }
}

}  // namespace testsupport
