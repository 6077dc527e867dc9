// The waits of queues and semaphores share their contract: time-outs on the
// platform clock, wake-up on release and on deletion, and failure for a task
// asked to terminate. Each test runs against both.
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "MPTestSupport.h"
#include "platform/mp/Deadlines.h"
#include "platform/mp/MPTesting.h"

namespace {

using namespace platform;
using mptest::resultOf;
using mptest::stillBlocked;

// Something a thread can wait on until another releases it.
class Waitable {
 public:
  virtual ~Waitable() = default;
  // wait takes a relative Duration and waitUntil an absolute clock deadline. release makes exactly
  // one pending or later wait succeed. destroy deletes the underlying object, after which every
  // call returns kMPInvalidIDErr, as DeletionWakesEveryWaiterWithDeletedErr checks.
  virtual OSStatus wait(Duration timeout) = 0;
  virtual OSStatus waitUntil(clock::Nanoseconds deadline) = 0;
  virtual OSStatus release() = 0;
  virtual OSStatus destroy() = 0;
};

class QueueWaitable : public Waitable {
 public:
  QueueWaitable() { EXPECT_EQ(MPCreateQueue(&queue_), noErr); }
  OSStatus wait(Duration timeout) override { return MPWaitOnQueue(queue_, nullptr, nullptr, nullptr, timeout); }
  OSStatus waitUntil(clock::Nanoseconds deadline) override {
    return mp::waitOnQueueUntil(queue_, nullptr, nullptr, nullptr, deadline);
  }
  // One notification with three null message words is enough to satisfy one MPWaitOnQueue that
  // passes null out-parameters.
  OSStatus release() override { return MPNotifyQueue(queue_, nullptr, nullptr, nullptr); }
  OSStatus destroy() override { return MPDeleteQueue(queue_); }

 private:
  MPQueueID queue_ = nullptr;
};

class SemaphoreWaitable : public Waitable {
 public:
  // Maximum 1, initial 0: the semaphore starts empty, like a new queue, so the first wait blocks
  // until a release.
  SemaphoreWaitable() { EXPECT_EQ(MPCreateSemaphore(1, 0, &semaphore_), noErr); }
  OSStatus wait(Duration timeout) override { return MPWaitOnSemaphore(semaphore_, timeout); }
  OSStatus waitUntil(clock::Nanoseconds deadline) override { return mp::waitOnSemaphoreUntil(semaphore_, deadline); }
  OSStatus release() override { return MPSignalSemaphore(semaphore_); }
  OSStatus destroy() override { return MPDeleteSemaphore(semaphore_); }

 private:
  MPSemaphoreID semaphore_ = nullptr;
};

struct WaitKind {
  const char* name;
  // Builds a fresh object for each test, so a release or deletion in one test never reaches
  // another.
  std::function<std::unique_ptr<Waitable>()> make;
};

class WaitTest : public mptest::MPTest, public ::testing::WithParamInterface<WaitKind> {
 protected:
  void SetUp() override { waitable = GetParam().make(); }

  // The future from std::async with launch::async blocks in its destructor until the wait ends. A
  // waiter left blocked would hold up the end of its test rather than outlive the waitable it
  // captured through this.
  std::future<OSStatus> waitInBackground(Duration timeout) {
    return std::async(std::launch::async, [this, timeout] { return waitable->wait(timeout); });
  }

  std::unique_ptr<Waitable> waitable;
};

TEST_P(WaitTest, WaitTimesOutAfterDuration) {
  struct Case {
    Duration timeout;
    clock::Nanoseconds expiresAfter;
  };
  // Each timeout is paired with its length in clock nanoseconds: 100 ms gives 100,000,000 ns, and
  // 500 microseconds gives 500,000.
  constexpr std::array kCases = {
      Case{100 * kDurationMillisecond, 100 * clock::kNanosecondsPerMillisecond},
      Case{3 * kDurationSecond, 3 * clock::kNanosecondsPerSecond},
      Case{500 * kDurationMicrosecond, 500'000},
      Case{kDurationMicrosecond, 1'000},
  };
  // Under manual time the clock moves only through advance, so no wait can expire on real time.
  clock::useManualTime();
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.timeout);
    auto result = waitInBackground(c.timeout);
    EXPECT_TRUE(mp::waitForBlockedWaits(1)) << "the waiter to block";
    // One nanosecond short of the timeout keeps the wait blocked, and the next nanosecond ends it.
    // The deadline is therefore exact to the nanosecond for every case.
    clock::advance(c.expiresAfter - 1);
    EXPECT_TRUE(stillBlocked(result));
    clock::advance(1);
    EXPECT_EQ(resultOf(result, "the wait to time out"), kMPTimeoutErr);
  }
}

TEST_P(WaitTest, FixedDeadlineStaysPutWhenTimePassesBeforeTheWait) {
  clock::useManualTime();
  // The deadline is fixed before the clock moves on, so waitUntil times out at once instead of
  // waiting a full second from the later time.
  clock::Nanoseconds deadline = clock::deadlineAfter(clock::kNanosecondsPerSecond);
  clock::advanceTicks(60);
  EXPECT_EQ(waitable->waitUntil(deadline), kMPTimeoutErr);
  ASSERT_EQ(waitable->release(), noErr);
  EXPECT_EQ(waitable->waitUntil(deadline), noErr) << "what is ready is taken even past the deadline";
}

TEST_P(WaitTest, ImmediateWaitFailsAtOnce) {
  clock::useManualTime();
  // An immediate wait never blocks: it fails when nothing has been released, even with the clock
  // standing still.
  EXPECT_EQ(waitable->wait(kDurationImmediate), kMPTimeoutErr);
  ASSERT_EQ(waitable->release(), noErr);
  EXPECT_EQ(waitable->wait(kDurationImmediate), noErr);
}

TEST_P(WaitTest, ForeverWaitNeverExpires) {
  clock::useManualTime();
  auto result = waitInBackground(kDurationForever);
  EXPECT_TRUE(mp::waitForBlockedWaits(1)) << "the waiter to block";
  // 400 days in nanoseconds: 400 × 86,400 s = 34,560,000 s, about 3.5 × 10^16 ns. The LL suffix
  // keeps the product in 64 bits.
  clock::advance(400LL * 24 * 3600 * clock::kNanosecondsPerSecond);
  EXPECT_TRUE(stillBlocked(result));
  EXPECT_EQ(waitable->release(), noErr);
  EXPECT_EQ(resultOf(result, "the released wait to end"), noErr);
}

TEST_P(WaitTest, ReleaseWakesBlockedWaiter) {
  auto result = waitInBackground(kDurationForever);
  EXPECT_TRUE(mp::waitForBlockedWaits(1)) << "the waiter to block";
  EXPECT_EQ(waitable->release(), noErr);
  EXPECT_EQ(resultOf(result, "the released wait to end"), noErr);
  // The single release was taken by the woken waiter, so nothing is left for a second wait.
  EXPECT_EQ(waitable->wait(kDurationImmediate), kMPTimeoutErr);
}

TEST_P(WaitTest, DeletionWakesEveryWaiterWithDeletedErr) {
  std::vector<std::future<OSStatus>> results;
  for (int i = 0; i < 3; ++i) results.push_back(waitInBackground(kDurationForever));
  // All three must be blocked before the deletion. Otherwise a late waiter would find an invalid
  // ID and get kMPInvalidIDErr instead of kMPDeletedErr.
  EXPECT_TRUE(mp::waitForBlockedWaits(3)) << "the three waiters to block";
  EXPECT_EQ(waitable->destroy(), noErr);
  for (auto& result : results) EXPECT_EQ(resultOf(result, "a wait on the deleted object to end"), kMPDeletedErr);
  EXPECT_EQ(waitable->wait(kDurationImmediate), kMPInvalidIDErr);
  EXPECT_EQ(waitable->release(), kMPInvalidIDErr);
  EXPECT_EQ(waitable->destroy(), kMPInvalidIDErr);
}

// What a task saw: its blocked wait, then a wait that could succeed at once.
struct AbortedTaskRecord {
  // Not owned; it points at the fixture's waitable.
  Waitable* waitable;
  OSStatus blockedWait = noErr;
  OSStatus readyWait = noErr;
};

// Runs as an MP task. The first wait blocks until the task is terminated. The release then makes
// the second wait ready, so its failure shows that a terminated task fails every later wait, even
// one that could succeed.
OSStatus waitTwice(void* parameter) {
  auto* record = static_cast<AbortedTaskRecord*>(parameter);
  record->blockedWait = record->waitable->wait(kDurationForever);
  // The status is not checked here; the test's last expectation shows the release took effect.
  record->waitable->release();
  record->readyWait = record->waitable->wait(kDurationImmediate);
  return noErr;
}

TEST_P(WaitTest, TerminatedTaskLeavesItsWaitAndLaterWaitsFailAtOnce) {
  AbortedTaskRecord record{waitable.get()};
  MPTaskID task = nullptr;
  ASSERT_EQ(MPCreateTask(waitTwice, &record, 0, nullptr, nullptr, nullptr, 0, &task), noErr);
  // Waiting for the block ensures termination reaches the task inside its first wait, not before
  // it.
  EXPECT_TRUE(mp::waitForBlockedWaits(1)) << "the task to block";
  ASSERT_EQ(MPTerminateTask(task, noErr), noErr);
  // MPTerminateTask has waited for the task: its record is complete.
  EXPECT_EQ(record.blockedWait, kMPTaskAbortedErr);
  EXPECT_EQ(record.readyWait, kMPTaskAbortedErr);
  // The release made by the task is still there for others.
  EXPECT_EQ(waitable->wait(kDurationImmediate), noErr);
}

// Runs every WaitTest once per WaitKind, with the kind's name as the suffix, for example
// ReleaseWakesBlockedWaiter/Queue.
INSTANTIATE_TEST_SUITE_P(
    QueuesAndSemaphores, WaitTest,
    ::testing::Values(WaitKind{"Queue", [] { return std::unique_ptr<Waitable>(new QueueWaitable); }},
                      WaitKind{"Semaphore", [] { return std::unique_ptr<Waitable>(new SemaphoreWaitable); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
