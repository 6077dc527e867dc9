/*
 * Tests the platform clock, which runs either on real time or on manual time that moves only
 * through advance and advanceTicks, and Monitor, whose timed waits follow whichever time is in
 * force. Threads inside Monitor waits are counted by blockedWaiters. The tests call
 * waitForBlockedWaiters to be sure a waiter has blocked before they move manual time or notify.
 * Ticks are sixtieths of a second.
 */
#include "platform/Clock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <ctime>
#include <thread>

#include "platform/Monitor.h"

namespace {

using namespace platform;

class ClockTest : public ::testing::Test {
 protected:
  // Restores the clock after each test so that one test's manual time or wall clock does not reach
  // the next.
  void TearDown() override { clock::reset(); }
};

TEST_F(ClockTest, ManualTimeStandsStillUntilAdvanced) {
  clock::useManualTime();
  auto t = clock::now();
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(clock::now(), t);
  // Sixty ticks make exactly one second.
  clock::advanceTicks(60);
  EXPECT_EQ(clock::now(), t + clock::kNanosecondsPerSecond);
}

TEST_F(ClockTest, LeavingManualTimeNeverGoesBack) {
  clock::useManualTime();
  clock::advance(3600 * clock::kNanosecondsPerSecond);
  auto frozen = clock::now();
  clock::useRealTime();
  // After an hour of manual time, real time carries on from at least the frozen moment instead of
  // falling back.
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
  // Counts are taken relative to the waiters already blocked, so waiters left from other tests do
  // not disturb them.
  const std::size_t blockedBefore = clock::blockedWaiters();
  auto deadline = clock::deadlineAfter(clock::ticksToNanoseconds(100));
  std::thread waiter([&] {
    std::unique_lock lock(monitor.mutex());
    result = monitor.waitUntil(lock, deadline, [] { return false; });
    done = true;
  });
  EXPECT_TRUE(clock::waitForBlockedWaiters(blockedBefore + 1)) << "the waiter to block";
  // Ninety-nine ticks fall one short of the 100-tick deadline. The waiter wakes, looks at the
  // clock and must block again.
  clock::advanceTicks(99);
  EXPECT_TRUE(clock::waitForBlockedWaiters(blockedBefore + 1)) << "the waiter to block again";
  EXPECT_FALSE(done);
  // The hundredth tick reaches the deadline. The predicate is still false, so waitUntil reports a
  // timeout.
  clock::advanceTicks(1);
  waiter.join();
  EXPECT_TRUE(done);
  EXPECT_FALSE(result);
}

TEST_F(ClockTest, MonitorWaitEndsWhenPredicateBecomesTrue) {
  Monitor monitor;
  bool ready = false;
  // The setter may finish before the wait begins or during it. The predicate is checked first, so
  // either order ends the wait with true.
  std::thread setter([&] {
    std::lock_guard guard(monitor.mutex());
    ready = true;
    monitor.notifyAll();
  });
  std::unique_lock lock(monitor.mutex());
  EXPECT_TRUE(monitor.waitUntil(lock, clock::deadlineAfter(10 * clock::kNanosecondsPerSecond), [&] { return ready; }));
  lock.unlock();
  setter.join();
}

TEST_F(ClockTest, MonitorWaitWithDistantDeadlineBlocksUntilNotified) {
  Monitor monitor;
  bool ready = false;
  const std::size_t blockedBefore = clock::blockedWaiters();
  // The setter waits until the main thread is blocked, so the CPU measurement covers a real wait.
  std::thread setter([&] {
    EXPECT_TRUE(clock::waitForBlockedWaiters(blockedBefore + 1)) << "the waiter to block";
    std::lock_guard guard(monitor.mutex());
    ready = true;
    monitor.notifyAll();
  });
  std::clock_t cpuBefore = std::clock();
  std::unique_lock lock(monitor.mutex());
  // About 584 years away: far beyond what the steady clock can add.
  EXPECT_TRUE(monitor.waitUntil(lock, clock::kForever - 1, [&] { return ready; }));
  lock.unlock();
  setter.join();
  // A wait that polled instead of blocking would use up more than 40 ms of CPU time.
  EXPECT_LT(double(std::clock() - cpuBefore) / CLOCKS_PER_SEC, 0.04) << "the wait must block, not spin";
}

TEST_F(ClockTest, WallClockCanBeSetAndMovesWithTime) {
  clock::useManualTime();
  clock::setLocalSecondsSince1904(2082844800);  // 1970-01-01 00:00
  // 120 ticks are two seconds, so the wall clock reads 2082844802.
  clock::advanceTicks(120);
  EXPECT_EQ(clock::localSecondsSince1904(), 2082844802);
}

TEST_F(ClockTest, StartOfTickIsTheFirstInstantOfThatTick) {
  // Checks ticks 1 to 179. start - 1 must belong to the tick before, so startOfTick gives the
  // earliest nanosecond of its tick.
  for (std::uint64_t tick = 1; tick < 3 * clock::kTicksPerSecond; ++tick) {
    clock::Nanoseconds start = clock::startOfTick(tick);
    ASSERT_EQ(clock::nanosecondsToTicks(start), tick);
    ASSERT_EQ(clock::nanosecondsToTicks(start - 1), tick - 1);
  }
  // A tick too large to reach in nanoseconds saturates to kForever rather than wrapping.
  EXPECT_EQ(clock::startOfTick(UINT64_MAX), clock::kForever);
}

TEST_F(ClockTest, AdvancingOneTickAlwaysMovesTheTickCountByOne) {
  clock::useManualTime();
  // Seven nanoseconds put the clock off a tick boundary, so advanceTicks has to move by whole
  // ticks from any phase.
  clock::advance(7);  // an arbitrary phase within a tick
  for (int i = 0; i < 200; ++i) {
    std::uint64_t before = clock::nowTicks();
    clock::advanceTicks(1);
    ASSERT_EQ(clock::nowTicks(), before + 1) << i;
  }
}

TEST_F(ClockTest, ManualTimeHoldsTheWallClock) {
  clock::useManualTime();
  auto wall = clock::localSecondsSince1904();
  // Sleeping more than one real second would change a wall clock that was still following real
  // time.
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));
  EXPECT_EQ(clock::localSecondsSince1904(), wall);
  clock::advanceTicks(60);
  EXPECT_EQ(clock::localSecondsSince1904(), wall + 1);
}

TEST_F(ClockTest, MonitorWaitTimesOutInRealTime) {
  Monitor monitor;
  std::unique_lock lock(monitor.mutex());
  auto before = std::chrono::steady_clock::now();
  EXPECT_FALSE(
      monitor.waitUntil(lock, clock::deadlineAfter(20 * clock::kNanosecondsPerMillisecond), [] { return false; }));
  EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(20));
}

TEST_F(ClockTest, SwitchingToManualTimeKeepsAWaiterWaiting) {
  Monitor monitor;
  std::atomic<bool> done{false};
  std::size_t blockedBefore = clock::blockedWaiters();
  auto deadline = clock::deadlineAfter(5 * clock::kNanosecondsPerSecond);
  std::thread waiter([&] {
    std::unique_lock lock(monitor.mutex());
    monitor.waitUntil(lock, deadline, [] { return false; });
    done = true;
  });
  EXPECT_TRUE(clock::waitForBlockedWaiters(blockedBefore + 1)) << "the waiter to block";
  clock::useManualTime();
  // Woken by the switch, the waiter looks at the clock and blocks again.
  EXPECT_TRUE(clock::waitForBlockedWaiters(blockedBefore + 1)) << "the waiter to block again";
  EXPECT_FALSE(done) << "manual time stands before the deadline";
  // Manual time starts at the switch, which is no earlier than when the deadline was set, so five
  // more seconds reach the deadline.
  clock::advance(5 * clock::kNanosecondsPerSecond);
  waiter.join();
  EXPECT_TRUE(done);
}

TEST_F(ClockTest, BlockedWaitersCountsThreadsInsideMonitorWaits) {
  clock::useManualTime();
  Monitor monitor;
  bool release = false;
  std::size_t blockedBefore = clock::blockedWaiters();
  std::thread waiter([&] {
    std::unique_lock lock(monitor.mutex());
    // A wait without a deadline counts as blocked too.
    monitor.wait(lock, [&] { return release; });
  });
  ASSERT_TRUE(clock::waitForBlockedWaiters(blockedBefore + 1));
  {
    std::lock_guard guard(monitor.mutex());
    release = true;
    monitor.notifyAll();
  }
  waiter.join();
  EXPECT_EQ(clock::blockedWaiters(), blockedBefore);
  // Once the waiter has left, the count is back where it started, and a 1 ms wait for one more
  // waiter reports false.
  EXPECT_FALSE(clock::waitForBlockedWaiters(blockedBefore + 1, std::chrono::milliseconds(1)));
}

// Two conditions under one lock: each Monitor's waiters wait for their own
// notifications, and manual time reaches a waiter of either.
TEST_F(ClockTest, MonitorsSharingAMutexWaitApartAndFollowTheClock) {
  clock::useManualTime();
  Monitor owner;
  // A second Monitor that uses the owner's mutex: the assertion below checks that the two share
  // one lock.
  std::shared_ptr<Monitor> sharing = Monitor::sharingMutexOf(owner);
  ASSERT_EQ(&sharing->mutex(), &owner.mutex());
  bool ownerReady = false;
  bool sharingTimedOut = false;
  std::size_t blockedBefore = clock::blockedWaiters();
  auto deadline = clock::deadlineAfter(clock::kNanosecondsPerSecond);
  std::thread ownerWaiter([&] {
    std::unique_lock lock(owner.mutex());
    owner.wait(lock, [&] { return ownerReady; });
  });
  std::thread sharingWaiter([&] {
    std::unique_lock lock(sharing->mutex());
    sharingTimedOut = !sharing->waitUntil(lock, deadline, [] { return false; });
  });
  // Both threads must be inside their waits, having released the shared mutex, before the test
  // takes it below.
  ASSERT_TRUE(clock::waitForBlockedWaiters(blockedBefore + 2));
  {
    std::lock_guard guard(owner.mutex());
    ownerReady = true;
    // ownerWaiter's predicate is now true and it returns. sharingWaiter's predicate stays false,
    // so it waits on until its deadline, a manual second away.
    owner.notifyAll();
  }
  ownerWaiter.join();
  clock::advance(clock::kNanosecondsPerSecond);
  sharingWaiter.join();
  EXPECT_TRUE(sharingTimedOut);
}

}  // namespace
