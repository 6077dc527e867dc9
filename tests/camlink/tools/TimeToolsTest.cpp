// Camera time conversion and tick waits.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "DateTimeUtils.h"
#include "OSUtils.h"
#include "platform/Clock.h"
#include "platform/CoreTesting.h"
#include "tools/RemoteAPITools.h"

namespace camlink {
namespace {

// Seconds from 1904-01-01 to 1970-01-01.
constexpr UInt32 kSeconds1904To1970 = 2082844800;

class TimeToolsTest : public ::testing::Test {
 protected:
  void TearDown() override { platform::core::resetForTests(); }
};

TEST_F(TimeToolsTest, CameraTimeCountsFrom1970) {
  EXPECT_EQ(ChangeToolBoxToDateTimeDE(kSeconds1904To1970), 0u);
  EXPECT_EQ(ChangeDateTimeDEToToolBox(0), kSeconds1904To1970);

  DateTimeRec date{2004, 1, 5, 13, 5, 9, 0};
  UInt32 platformSeconds = 0;
  DateToSeconds(&date, &platformSeconds);
  EXPECT_EQ(ChangeToolBoxToDateTimeDE(platformSeconds), 1073307909u);
  EXPECT_EQ(ChangeDateTimeDEToToolBox(1073307909u), platformSeconds);
}

TEST_F(TimeToolsTest, WaitTickReturnsWhenManualTimeHasPassedTheTicks) {
  platform::clock::useManualTime();
  std::atomic<bool> done{false};
  std::atomic<UInt32> waited{0};
  std::thread waiter([&] {
    UInt32 before = TickCount();
    WaitTick(30);
    waited = TickCount() - before;
    done = true;
  });
  // Time moves only when advanced; advance tick by tick until the wait ends.
  for (int ticks = 0; !done && ticks < 10000; ++ticks) {
    platform::clock::advanceTicks(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  waiter.join();
  EXPECT_TRUE(done);
  EXPECT_GE(waited.load(), 30u);
}

TEST_F(TimeToolsTest, WaitTickWaitsInRealTime) {
  UInt32 before = TickCount();
  WaitTick(3);
  EXPECT_GE(TickCount() - before, 3u);
}

}  // namespace
}  // namespace camlink
