// Camera time conversion and tick waits.
#include <gtest/gtest.h>

#include <cstddef>

#include "DateTimeUtils.h"
#include "OSUtils.h"
#include "Waits.h"
#include "platform/Clock.h"
#include "platform/CoreTesting.h"
#include "tools/RemoteAPITools.h"

namespace camlink {
namespace {

// Seconds from 1904-01-01 to 1970-01-01.
constexpr UInt32 kSeconds1904To1970 = 2082844800;

class TimeToolsTest : public ::testing::Test {
 protected:
  // Resets the core platform state, which includes the manual time one test switches on, so it
  // does not reach the next test.
  void TearDown() override { platform::core::resetForTests(); }
};

TEST_F(TimeToolsTest, CameraTimeCountsFrom1970) {
  EXPECT_EQ(ChangeToolBoxToDateTimeDE(kSeconds1904To1970), 0u);
  EXPECT_EQ(ChangeDateTimeDEToToolBox(0), kSeconds1904To1970);

  DateTimeRec date{2004, 1, 5, 13, 5, 9, 0};
  UInt32 platformSeconds = 0;
  DateToSeconds(&date, &platformSeconds);
  // 1073307909 is 1072915200, the start of 2004 in Unix seconds, plus 4 days, 13 hours, 5 minutes
  // and 9 seconds: the expected value has no time-zone shift in it.
  EXPECT_EQ(ChangeToolBoxToDateTimeDE(platformSeconds), 1073307909u);
  EXPECT_EQ(ChangeDateTimeDEToToolBox(1073307909u), platformSeconds);
}

TEST_F(TimeToolsTest, WaitTickReturnsWhenManualTimeHasPassedTheTicks) {
  platform::clock::useManualTime();
  // Counting from the blockers already present lets the test wait for exactly one more, the
  // WaitTick thread.
  const std::size_t blockedBefore = platform::clock::blockedWaiters();
  UInt32 waited = 0;
  testsupport::TestThread waiter("WaitTick(30)", [&] {
    UInt32 before = TickCount();
    WaitTick(30);
    waited = TickCount() - before;
  });
  EXPECT_TRUE(platform::clock::waitForBlockedWaiters(blockedBefore + 1, testsupport::kWaitBound))
      << "WaitTick to block";
  platform::clock::advanceTicks(29);
  // After 29 of the 30 ticks WaitTick must block again, and ended() being false confirms that it
  // did not return early.
  EXPECT_TRUE(platform::clock::waitForBlockedWaiters(blockedBefore + 1, testsupport::kWaitBound))
      << "WaitTick to block again a tick before its end";
  EXPECT_FALSE(waiter.ended());
  platform::clock::advanceTicks(1);
  waiter.join();
  // Under manual time TickCount moves only through advanceTicks, so the measured wait is exactly
  // 29+1 = 30.
  EXPECT_EQ(waited, 30u);
}

TEST_F(TimeToolsTest, WaitTickWaitsInRealTime) {
  UInt32 before = TickCount();
  WaitTick(3);
  // Real time can overshoot the three ticks, so only a lower bound is checked.
  EXPECT_GE(TickCount() - before, 3u);
}

}  // namespace
}  // namespace camlink
