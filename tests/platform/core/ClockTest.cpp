#include "platform/Clock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/Monitor.h"

namespace {

using namespace platform;

class ClockTest : public ::testing::Test {
 protected:
  void TearDown() override { clock::reset(); }
};

TEST_F(ClockTest, ManualTimeStandsStillUntilAdvanced) {
  clock::useManualTime();
  auto t = clock::now();
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(clock::now(), t);
  clock::advanceTicks(60);
  EXPECT_EQ(clock::now(), t + clock::kNanosecondsPerSecond);
}

TEST_F(ClockTest, LeavingManualTimeNeverGoesBack) {
  clock::useManualTime();
  clock::advance(3600 * clock::kNanosecondsPerSecond);
  auto frozen = clock::now();
  clock::useRealTime();
  EXPECT_GE(clock::now(), frozen);
}

TEST_F(ClockTest, TicksAreSixtyPerSecond) {
  EXPECT_EQ(clock::nanosecondsToTicks(clock::kNanosecondsPerSecond), 60u);
  EXPECT_EQ(clock::nanosecondsToTicks(clock::ticksToNanoseconds(3600)), 3600u);
}

TEST_F(ClockTest, MonitorWaitTimesOutOnlyWhenManualTimeReachesDeadline) {
  clock::useManualTime();
  Monitor monitor;
  std::atomic<bool> done{false};
  bool result = true;
  auto deadline = clock::deadlineAfter(clock::ticksToNanoseconds(100));
  std::thread waiter([&] {
    std::unique_lock lock(monitor.mutex());
    result = monitor.waitUntil(lock, deadline, [] { return false; });
    done = true;
  });
  clock::advanceTicks(99);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(done);
  clock::advanceTicks(1);
  waiter.join();
  EXPECT_TRUE(done);
  EXPECT_FALSE(result);
}

TEST_F(ClockTest, MonitorWaitEndsWhenPredicateBecomesTrue) {
  Monitor monitor;
  bool ready = false;
  std::thread setter([&] {
    std::lock_guard guard(monitor.mutex());
    ready = true;
    monitor.notifyAll();
  });
  std::unique_lock lock(monitor.mutex());
  EXPECT_TRUE(monitor.waitUntil(lock, clock::deadlineAfter(10 * clock::kNanosecondsPerSecond),
                                [&] { return ready; }));
  lock.unlock();
  setter.join();
}

TEST_F(ClockTest, WallClockCanBeSetAndMovesWithTime) {
  clock::useManualTime();
  clock::setLocalSecondsSince1904(2082844800);  // 1970-01-01 00:00
  clock::advanceTicks(120);
  EXPECT_EQ(clock::localSecondsSince1904(), 2082844802);
}

}  // namespace
