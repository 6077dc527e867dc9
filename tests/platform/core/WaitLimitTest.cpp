// A thread's waits limited from another thread: a wait with a deadline ends
// as though it had passed, one without a deadline waits on.
#include "platform/WaitLimit.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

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
