// The shipped camlink-host takes no test hook from outside: the variables
// that ask the tests' build of it for its hooks (TestHooks.h) are not even
// named in the program, while the tests' build reads them.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "FileStatus.h"
#include "TestHooks.h"

namespace qlltest {
namespace {

TEST(HostProgramTestHooksTest, TheShippedProgramNamesNoTestHooksVariable) {
  const std::string shipped = testsupport::fileBytes(CAMLINK_HOST_PROGRAM),
                    withHooks = testsupport::fileBytes(CAMLINK_HOST_TEST_HOOKS_PROGRAM);
  ASSERT_FALSE(shipped.empty());
  for (const char* variable :
       {testhooks::kDownloadHoldVariable, testhooks::kProgramLinkVariable, testhooks::kDeafWindowVariable}) {
    SCOPED_TRACE(variable);
    EXPECT_EQ(shipped.find(variable), std::string::npos) << "the shipped program names it";
    EXPECT_NE(withHooks.find(variable), std::string::npos) << "the tests' build does not read it";
  }
}

}  // namespace
}  // namespace qlltest
