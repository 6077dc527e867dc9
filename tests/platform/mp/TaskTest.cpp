/*
 * Checks the life of Multiprocessing tasks: creation, MPCurrentTaskID, the termination message,
 * and MPTerminateTask against tasks that are blocked, busy, ended or terminating themselves. Each
 * task posts one termination message to the fixture's terminations queue. The message carries the
 * two parameters given to MPCreateTask and, third, the task's status: its entry's result, or the
 * status given to MPTerminateTask. Tests pass a record to the entry and read it back after the
 * message arrives or after MPTerminateTask returns, which the tests show happens only once the
 * task has ended.
 */
#include <array>
#include <atomic>

#include "MPTestSupport.h"
#include "platform/mp/MPTesting.h"

namespace {

using namespace platform;
using mptest::statusParameter;
using mptest::stillBlocked;
using mptest::tag;

class TaskTest : public mptest::MPTest {
 protected:
  // Every task in these tests reports to this queue; TearDown's reset deletes it.
  void SetUp() override { ASSERT_EQ(MPCreateQueue(&terminations), noErr); }

  struct Termination {
    OSStatus status;
    void* param1;
    void* param2;
    void* param3;
  };
  // The status is that of the wait, so a timeout reads kMPTimeoutErr with every parameter left
  // null by the zeroing of t.
  Termination nextTermination(Duration timeout = mptest::kExpectedWait) {
    Termination t{};
    t.status = MPWaitOnQueue(terminations, &t.param1, &t.param2, &t.param3, timeout);
    return t;
  }

  MPQueueID terminations = nullptr;
};

// Inverse of statusParameter: a status sent in as the task parameter comes back as the entry's
// result, sign included, since both sides go through intptr_t.
OSStatus returnParameterAsStatus(void* parameter) { return OSStatus(reinterpret_cast<std::intptr_t>(parameter)); }

TEST_F(TaskTest, TerminationMessageCarriesParametersAndResult) {
  // The negative status checks that -3 survives the trip into the pointer-sized third parameter
  // and back.
  constexpr std::array<OSStatus, 3> kResults = {noErr, 42, -3};
  for (OSStatus result : kResults) {
    MPTaskID task = nullptr;
    ASSERT_EQ(
        MPCreateTask(returnParameterAsStatus, statusParameter(result), 0, terminations, tag(11), tag(22), 0, &task),
        noErr);
    EXPECT_NE(task, nullptr);
    // Taken before the next round starts, so each round's message belongs to that round's task.
    Termination t = nextTermination();
    ASSERT_EQ(t.status, noErr);
    EXPECT_EQ(t.param1, tag(11));
    EXPECT_EQ(t.param2, tag(22));
    EXPECT_EQ(t.param3, statusParameter(result));
  }
}

struct IdentityRecord {
  // Written by the task and read only after its termination message has arrived.
  MPTaskID seenInside = nullptr;
};

OSStatus recordCurrentTask(void* parameter) {
  static_cast<IdentityRecord*>(parameter)->seenInside = MPCurrentTaskID();
  return noErr;
}

TEST_F(TaskTest, CurrentTaskIdIsTheCreatedTaskInsideAndNullOutside) {
  IdentityRecord record;
  MPTaskID task = nullptr;
  ASSERT_EQ(MPCreateTask(recordCurrentTask, &record, 0, terminations, nullptr, nullptr, 0, &task), noErr);
  ASSERT_EQ(nextTermination().status, noErr);
  EXPECT_EQ(record.seenInside, task);
  // The test thread runs no task, so it sees a null ID.
  EXPECT_EQ(MPCurrentTaskID(), nullptr);
}

TEST_F(TaskTest, EndedTaskIdIsInvalidOnceItsMessageArrived) {
  MPTaskID task = nullptr;
  ASSERT_EQ(MPCreateTask(returnParameterAsStatus, nullptr, 0, terminations, nullptr, nullptr, 0, &task), noErr);
  ASSERT_EQ(nextTermination().status, noErr);
  // Once the message has arrived the ID names nothing, so terminating it is refused.
  EXPECT_EQ(MPTerminateTask(task, noErr), kMPInvalidIDErr);
}

// A task that blocks on `gate` until it is aborted, then keeps working.
struct BlockedTaskRecord {
  MPQueueID gate = nullptr;
  OSStatus waitStatus = noErr;
  // Atomic because the task thread writes it and the test thread reads it.
  std::atomic<bool> finishedWork{false};
};

OSStatus blockOnGate(void* parameter) {
  auto* record = static_cast<BlockedTaskRecord*>(parameter);
  // Fails with kMPTaskAbortedErr when the task is terminated; the entry then carries on, and
  // finishedWork records that it got past the wait.
  record->waitStatus = MPWaitOnQueue(record->gate, nullptr, nullptr, nullptr, kDurationForever);
  record->finishedWork = true;
  // 99 marks a task that ended by returning, which the last test tells apart from a terminated
  // one.
  return 99;
}

TEST_F(TaskTest, TerminateTaskWakesBlockedTaskAndWaitsForItsEnd) {
  BlockedTaskRecord record;
  ASSERT_EQ(MPCreateQueue(&record.gate), noErr);
  MPTaskID task = nullptr;
  ASSERT_EQ(MPCreateTask(blockOnGate, &record, 0, terminations, tag(1), tag(2), 0, &task), noErr);
  // Without this wait the termination could come before the task blocks, and the aborted wait
  // would go untested.
  EXPECT_TRUE(mp::waitForBlockedWaits(1)) << "the task to block";

  // Returns only after the task has ended, so the record is complete when it is read below.
  ASSERT_EQ(MPTerminateTask(task, 7), noErr);
  EXPECT_EQ(record.waitStatus, kMPTaskAbortedErr);
  EXPECT_TRUE(record.finishedWork);

  // One message, with the status given to MPTerminateTask, not the entry's result.
  Termination t = nextTermination(kDurationImmediate);
  ASSERT_EQ(t.status, noErr);
  EXPECT_EQ(t.param1, tag(1));
  EXPECT_EQ(t.param2, tag(2));
  EXPECT_EQ(t.param3, statusParameter(7));
  // Exactly one message was posted, so a second immediate wait times out.
  EXPECT_EQ(nextTermination(kDurationImmediate).status, kMPTimeoutErr);
  EXPECT_EQ(MPTerminateTask(task, noErr), kMPInvalidIDErr);
}

OSStatus terminateSelfThenWait(void* parameter) {
  // Terminating itself returns to the task, which goes on; the status 5 replaces the entry's noErr
  // in the message.
  MPTerminateTask(MPCurrentTaskID(), 5);
  auto* record = static_cast<BlockedTaskRecord*>(parameter);
  record->waitStatus = MPWaitOnQueue(record->gate, nullptr, nullptr, nullptr, kDurationForever);
  return noErr;
}

TEST_F(TaskTest, TaskThatTerminatesItselfFailsItsNextWait) {
  BlockedTaskRecord record;
  ASSERT_EQ(MPCreateQueue(&record.gate), noErr);
  MPTaskID task = nullptr;
  ASSERT_EQ(MPCreateTask(terminateSelfThenWait, &record, 0, terminations, nullptr, nullptr, 0, &task), noErr);
  Termination t = nextTermination();
  ASSERT_EQ(t.status, noErr);
  EXPECT_EQ(t.param3, statusParameter(5));
  // The wait after the self-termination fails at once instead of blocking on the empty gate.
  EXPECT_EQ(record.waitStatus, kMPTaskAbortedErr);
}

// A task busy outside any Multiprocessing wait until the test lets it go.
struct BusyTaskRecord {
  MPSemaphoreID running = nullptr;
  // Fulfilled by the test to end the busy task.
  std::future<void> letGo;
};

OSStatus stayBusy(void* parameter) {
  auto* record = static_cast<BusyTaskRecord*>(parameter);
  // Tells the test that the task is running before it starts waiting outside Multiprocessing.
  MPSignalSemaphore(record->running);
  // Bounded, so that a test that never lets it go still ends.
  record->letGo.wait_for(testsupport::kWaitBound);
  return noErr;
}

TEST_F(TaskTest, TerminateTaskReturnsOnlyAfterTheTaskHasEnded) {
  std::promise<void> letGo;
  BusyTaskRecord record{nullptr, letGo.get_future()};
  ASSERT_EQ(MPCreateSemaphore(1, 0, &record.running), noErr);
  MPTaskID task = nullptr;
  ASSERT_EQ(MPCreateTask(stayBusy, &record, 0, terminations, nullptr, nullptr, 0, &task), noErr);
  // From here on the task is running and in no Multiprocessing wait.
  ASSERT_EQ(MPWaitOnSemaphore(record.running, mptest::kExpectedWait), noErr);

  // Run on another thread because the call is expected to block until the task ends.
  auto terminated = std::async(std::launch::async, [task] { return MPTerminateTask(task, 4); });
  // The task is busy outside any wait: the one blocked wait is the
  // terminator's, for the task's end.
  EXPECT_TRUE(mp::waitForBlockedWaits(1)) << "MPTerminateTask to wait for the task's end";
  // The call has not returned while the task is still busy.
  EXPECT_TRUE(stillBlocked(terminated));
  // Letting the task go ends it, and MPTerminateTask then returns.
  letGo.set_value();
  EXPECT_EQ(mptest::resultOf(terminated, "MPTerminateTask to return"), noErr);
  Termination t = nextTermination(kDurationImmediate);
  ASSERT_EQ(t.status, noErr);
  // The status is the 4 given to MPTerminateTask, not the entry's noErr.
  EXPECT_EQ(t.param3, statusParameter(4));
}

TEST_F(TaskTest, TaskWhoseQueueWasDeletedEndsQuietly) {
  BlockedTaskRecord record;
  ASSERT_EQ(MPCreateQueue(&record.gate), noErr);
  MPTaskID task = nullptr;
  ASSERT_EQ(MPCreateTask(blockOnGate, &record, 0, terminations, nullptr, nullptr, 0, &task), noErr);
  // Deleted before the task ends, so its termination message has no queue to go to.
  ASSERT_EQ(MPDeleteQueue(terminations), noErr);
  // Termination still succeeds, and the task still runs to its end.
  ASSERT_EQ(MPTerminateTask(task, 3), noErr);
  EXPECT_TRUE(record.finishedWork);
  // The deleted ID stays invalid: nothing recreated the queue.
  EXPECT_EQ(MPWaitOnQueue(terminations, nullptr, nullptr, nullptr, kDurationImmediate), kMPInvalidIDErr);
}

TEST_F(TaskTest, CreateTaskRefusesBadArguments) {
  MPTaskID task = nullptr;
  MPQueueID deleted = nullptr;
  ASSERT_EQ(MPCreateQueue(&deleted), noErr);
  ASSERT_EQ(MPDeleteQueue(deleted), noErr);
  // A null entry and a null result pointer are parameter errors; a deleted queue is an ID error.
  EXPECT_EQ(MPCreateTask(nullptr, nullptr, 0, terminations, nullptr, nullptr, 0, &task), paramErr);
  EXPECT_EQ(MPCreateTask(returnParameterAsStatus, nullptr, 0, terminations, nullptr, nullptr, 0, nullptr), paramErr);
  EXPECT_EQ(MPCreateTask(returnParameterAsStatus, nullptr, 0, deleted, nullptr, nullptr, 0, &task), kMPInvalidIDErr);
  // None of the refused creates wrote a task ID.
  EXPECT_EQ(task, nullptr);
  // No task was created, so no termination message was posted.
  EXPECT_EQ(nextTermination(kDurationImmediate).status, kMPTimeoutErr);
}

TEST_F(TaskTest, ResetEndsBlockedTasksAndDeletesEverything) {
  BlockedTaskRecord record;
  ASSERT_EQ(MPCreateQueue(&record.gate), noErr);
  MPTaskID task = nullptr;
  ASSERT_EQ(MPCreateTask(blockOnGate, &record, 0, terminations, nullptr, nullptr, 0, &task), noErr);
  // Aborts the task's blocked wait and invalidates the task and queue IDs checked below.
  mp::resetForTests();
  EXPECT_EQ(record.waitStatus, kMPTaskAbortedErr);
  EXPECT_EQ(MPTerminateTask(task, noErr), kMPInvalidIDErr);
  EXPECT_EQ(MPNotifyQueue(record.gate, nullptr, nullptr, nullptr), kMPInvalidIDErr);
  EXPECT_EQ(MPNotifyQueue(terminations, nullptr, nullptr, nullptr), kMPInvalidIDErr);
}

TEST_F(TaskTest, EveryTaskSendsExactlyOneTerminationMessage) {
  // Half the tasks are let go through their gate, the other half terminated,
  // racing with the releases; each ends once, whichever way.
  constexpr std::uintptr_t kTasks = 24;
  BlockedTaskRecord records[kTasks];
  MPTaskID tasks[kTasks] = {};
  for (std::uintptr_t i = 0; i < kTasks; ++i) {
    ASSERT_EQ(MPCreateQueue(&records[i].gate), noErr);
    // param1 carries the task's index, so each message can be matched to its task.
    ASSERT_EQ(MPCreateTask(blockOnGate, &records[i], 0, terminations, tag(i), nullptr, 0, &tasks[i]), noErr);
  }
  auto releases = std::async(std::launch::async, [&] {
    // Even tasks are let through their gate and end by returning 99.
    for (std::uintptr_t i = 0; i < kTasks; i += 2) MPNotifyQueue(records[i].gate, nullptr, nullptr, nullptr);
  });
  // Odd tasks are terminated with status 1 while the releases run on the other thread.
  for (std::uintptr_t i = 1; i < kTasks; i += 2) EXPECT_EQ(MPTerminateTask(tasks[i], 1), noErr);
  // Waits until every release has been posted before the messages are counted.
  releases.get();

  bool seen[kTasks] = {};
  for (std::uintptr_t n = 0; n < kTasks; ++n) {
    Termination t = nextTermination();
    ASSERT_EQ(t.status, noErr);
    auto i = reinterpret_cast<std::uintptr_t>(t.param1);
    ASSERT_LT(i, kTasks);
    EXPECT_FALSE(seen[i]) << "task " << i << " ended twice";
    seen[i] = true;
    // Index 5 is odd and was terminated, so its status is 1; index 4 was released, so it is 99.
    EXPECT_EQ(t.param3, i % 2 == 0 ? statusParameter(99) : statusParameter(1)) << "task " << i;
  }
  // 24 messages came for 24 tasks, and there are no more.
  EXPECT_EQ(nextTermination(kDurationImmediate).status, kMPTimeoutErr);
}

}  // namespace
