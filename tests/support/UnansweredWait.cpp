#include "UnansweredWait.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/Clock.h"
#include "platform/events/Input.h"

namespace testsupport {
namespace {

// How often an unanswered wait asks again: often enough that what a script
// waits for is seen soon after it holds.
constexpr auto kAskAgainPeriod = std::chrono::nanoseconds(platform::clock::ticksToNanoseconds(1));

}  // namespace

bool askingWaitIsEndless() {
  const platform::clock::Nanoseconds deadline = platform::events::askingWaitDeadline();
  return deadline == platform::clock::kForever ||
         (platform::clock::isManualTime() && deadline > platform::clock::now());
}

void UnansweredWait::unanswered(const std::string& why, std::chrono::steady_clock::duration bound) {
  const auto now = std::chrono::steady_clock::now();
  if (!since_) since_ = now;
  const auto left = *since_ + bound - now;
  if (askingWaitIsEndless() || left <= left.zero()) {
    ADD_FAILURE() << "the code under test waits for input, and " << why;
    throw NoStepLeft("no input: " + why);
  }
  const std::chrono::nanoseconds again =
      std::min<std::chrono::nanoseconds>(std::chrono::duration_cast<std::chrono::nanoseconds>(left), kAskAgainPeriod);
  platform::events::askAgainBy(platform::clock::deadlineAfter(platform::clock::Nanoseconds(again.count())));
}

}  // namespace testsupport
