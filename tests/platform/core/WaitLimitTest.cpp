// A thread's waits limited from another thread: a wait with a deadline ends
// as though it had passed, one without a deadline waits on.
#include "platform/WaitLimit.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "Waits.h"
#include "platform/Clock.h"
#include "platform/Monitor.h"

namespace {

using namespace platform;

class WaitLimitTest : public ::testing::Test {
 protected:
  void TearDown() override { clock::reset(); }

  // Runs `waits` on a thread with a wait limit, which the test imposes once
  // that thread is blocked; `waits` answers what its wait answered.
  void limitWhileBlocked(const std::function<bool(Monitor&)>& waits, bool* answered, bool* cut) {
    std::atomic<WaitLimit*> made{nullptr};
    testsupport::TestThread waiter("the limited thread", [&] {
      WaitLimit limit;
      made = &limit;
      *answered = waits(monitor);
      *cut = limit.cutShort();
    });
    ASSERT_TRUE(clock::waitForBlockedWaiters(1));
    imposed = true;
    made.load()->impose(std::chrono::milliseconds(1));
    waiter.join();
  }

  Monitor monitor;
  std::atomic<bool> imposed{false};
};

TEST_F(WaitLimitTest, AWaitWithADeadlineEndsOnceTheLimitIsImposed) {
  for (bool manual : {false, true}) {
    SCOPED_TRACE(manual ? "manual time, which stands still" : "real time");
    if (manual) clock::useManualTime();
    bool answered = true, cut = false;
    limitWhileBlocked(
        [](Monitor& monitor) {
          std::unique_lock lock(monitor.mutex());
          return monitor.waitUntil(lock, clock::deadlineAfter(3600 * clock::kNanosecondsPerSecond),
                                   [] { return false; });
        },
        &answered, &cut);
    EXPECT_FALSE(answered) << "the wait did not end as timed out";
    EXPECT_TRUE(cut);
  }
}

// A limited wait lasts its limit (from when it was imposed) when its own
// deadline is further: manual time stands still, so only the limit ends it,
// and no end can come before the limit has passed on the real clock.
TEST_F(WaitLimitTest, ALimitDoesNotEndAWaitBeforeItHasPassed) {
  clock::useManualTime();
  constexpr auto kLimit = std::chrono::milliseconds(300);
  std::atomic<WaitLimit*> made{nullptr};
  std::chrono::steady_clock::time_point ended{};
  bool answered = true, cut = false;
  testsupport::TestThread waiter("the limited thread", [&] {
    WaitLimit limit;
    made = &limit;
    std::unique_lock lock(monitor.mutex());
    answered = monitor.waitUntil(lock, clock::deadlineAfter(3600 * clock::kNanosecondsPerSecond), [] { return false; });
    ended = std::chrono::steady_clock::now();
    cut = limit.cutShort();
  });
  ASSERT_TRUE(clock::waitForBlockedWaiters(1));
  const auto imposedBy = std::chrono::steady_clock::now();
  made.load()->impose(kLimit);
  waiter.join();
  EXPECT_FALSE(answered);
  EXPECT_TRUE(cut);
  EXPECT_GE(ended - imposedBy, kLimit) << "the wait ended before its limit had passed";
}

// A wait begun once the limit was imposed, before any wait was cut, gets
// the whole limit from its own start: the limit is not one deadline counted
// from the imposing. By the time the wait begins, a limit counted from the
// imposing has run out; manual time stands still, so only the limit ends
// the wait.
TEST_F(WaitLimitTest, AWaitBegunAfterTheLimitWasImposedGetsTheWholeLimit) {
  clock::useManualTime();
  constexpr auto kLimit = std::chrono::milliseconds(300);
  WaitLimit limit;
  limit.impose(kLimit);
  std::this_thread::sleep_for(kLimit);
  std::unique_lock lock(monitor.mutex());
  const auto began = std::chrono::steady_clock::now();
  const bool answered =
      monitor.waitUntil(lock, clock::deadlineAfter(3600 * clock::kNanosecondsPerSecond), [] { return false; });
  const auto waited = std::chrono::steady_clock::now() - began;
  EXPECT_FALSE(answered);
  EXPECT_TRUE(limit.cutShort());
  EXPECT_GE(waited, kLimit) << "the wait ended before the limit had passed since it began";
}

// Once the limit ended a wait, the thread's next wait ends as soon as it
// would block, whatever the limit: a wait that blocked would last the whole
// limit again, which the bound below leaves no room for.
TEST_F(WaitLimitTest, AWaitBegunAfterTheLimitEndedOneEndsAtOnce) {
  constexpr auto kLimit = std::chrono::seconds(2);
  std::atomic<WaitLimit*> made{nullptr};
  std::chrono::steady_clock::duration secondWait{};
  bool answered = true, cut = false;
  testsupport::TestThread waiter("the limited thread", [&] {
    WaitLimit limit;
    made = &limit;
    const clock::Nanoseconds deadline = clock::deadlineAfter(3600 * clock::kNanosecondsPerSecond);
    std::unique_lock lock(monitor.mutex());
    monitor.waitUntil(lock, deadline, [] { return false; });
    const auto began = std::chrono::steady_clock::now();
    answered = monitor.waitUntil(lock, deadline, [] { return false; });
    secondWait = std::chrono::steady_clock::now() - began;
    cut = limit.cutShort();
  });
  ASSERT_TRUE(clock::waitForBlockedWaiters(1));
  made.load()->impose(kLimit);
  waiter.join();
  EXPECT_FALSE(answered);
  EXPECT_TRUE(cut);
  EXPECT_LT(secondWait, kLimit) << "the later wait blocked for the limit";
}

TEST_F(WaitLimitTest, AWaitWithoutADeadlineIsLeftAlone) {
  bool ready = false, answered = false, cut = true;
  std::atomic<bool> lookedSinceTheLimit{false};
  testsupport::TestThread releaser("the releaser", [&] {
    // The limit wakes the waiter, which looks again and blocks on.
    EXPECT_TRUE(testsupport::waitUntil("the waiter woken by the limit", [&] { return lookedSinceTheLimit.load(); }));
    std::lock_guard hold(monitor.mutex());
    ready = true;
    monitor.notifyAll();
  });
  limitWhileBlocked(
      [&](Monitor& monitor) {
        std::unique_lock lock(monitor.mutex());
        return monitor.waitUntil(lock, clock::kForever, [&] {
          if (imposed) lookedSinceTheLimit = true;
          return ready;
        });
      },
      &answered, &cut);
  releaser.join();
  EXPECT_TRUE(answered) << "a wait without a deadline was ended";
  EXPECT_FALSE(cut);
}

TEST_F(WaitLimitTest, AThreadWithoutALimitIsNotLimited) {
  EXPECT_EQ(currentWaitLimit(), nullptr);
  {
    WaitLimit limit;
    EXPECT_EQ(currentWaitLimit(), &limit);
  }
  EXPECT_EQ(currentWaitLimit(), nullptr);
}

}  // namespace
