// Windows count among what a test must not leave behind: the test main's
// check names them when a test ends with more than it started with.
#include <string>
#include <vector>

#include "WindowsFixture.h"
#include "platform/PlatformTesting.h"

namespace {

using windowstest::rect;
using windowstest::WindowsTest;

TEST_F(WindowsTest, AWindowLeftOpenIsALeftover) {
  const platform::Leftovers before = platform::leftoversForTests();
  WindowRef shown = make(rect(100, 100, 300, 200));
  WindowRef hidden = make(rect(120, 120, 320, 220), /*visible=*/false);
  EXPECT_EQ(platform::grownLeftovers(before, platform::leftoversForTests()),
            (std::vector<std::string>{"windows: 2 more than at the start (2 now)"}));
  DisposeWindow(shown);
  DisposeWindow(hidden);
  EXPECT_TRUE(platform::grownLeftovers(before, platform::leftoversForTests()).empty());
}

}  // namespace
