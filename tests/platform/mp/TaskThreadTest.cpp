// The threads under the tasks: a thread whose task has ended parks and runs
// the next task, with nothing of the last task's thread state left; only a
// few park, and not for ever.
#include <atomic>
#include <thread>
#include <vector>

#include "MPTestSupport.h"
#include "MacMemory.h"
#include "platform/ThreadState.h"
#include "platform/mp/MPTesting.h"

namespace {

using namespace platform;

class TaskThreadTest : public mptest::MPTest {
 protected:
  void SetUp() override { ASSERT_EQ(MPCreateQueue(&terminations), noErr); }

  // Creates a task and waits for its termination message.
  void runTask(TaskProc entry, void* parameter) {
    MPTaskID task = nullptr;
    ASSERT_EQ(MPCreateTask(entry, parameter, 0, terminations, nullptr, nullptr, 0, &task), noErr);
    ASSERT_EQ(MPWaitOnQueue(terminations, nullptr, nullptr, nullptr, kDurationForever), noErr);
  }

  MPQueueID terminations = nullptr;
};

// What a task saw of its thread, and what it left there.
struct ThreadVisit {
  std::thread::id thread;
  MPTaskID task = nullptr;
  OSErr memErrorAtStart = noErr;
};

std::atomic<int> stateEnds{0};

OSStatus visitThread(void* parameter) {
  auto* visit = static_cast<ThreadVisit*>(parameter);
  visit->thread = std::this_thread::get_id();
  visit->task = MPCurrentTaskID();
  visit->memErrorAtStart = MemError();
  // Leaves thread state behind: an error in MemError, and a registration
  // that the state's end must run.
  NewPtr(-1);
  atThreadStateEnd([] { ++stateEnds; });
  return noErr;
}

TEST_F(TaskThreadTest, NextTaskRunsOnTheParkedThreadWithItsStateEnded) {
  stateEnds = 0;
  ThreadVisit first;
  runTask(visitThread, &first);
  EXPECT_EQ(stateEnds, 1) << "the state ends before the termination message";
  ASSERT_TRUE(mp::waitForTaskThreads({1, 0})) << "the thread did not park";

  ThreadVisit second;
  runTask(visitThread, &second);
  EXPECT_EQ(second.thread, first.thread);
  EXPECT_NE(second.task, first.task);
  EXPECT_EQ(second.memErrorAtStart, noErr);
  EXPECT_EQ(stateEnds, 2);
  ASSERT_TRUE(mp::waitForTaskThreads({1, 0}));
}

struct GatedTask {
  MPQueueID gate = nullptr;
  OSStatus waitStatus = kMPTimeoutErr;
};

OSStatus waitAtGate(void* parameter) {
  auto* record = static_cast<GatedTask*>(parameter);
  record->waitStatus = MPWaitOnQueue(record->gate, nullptr, nullptr, nullptr, kDurationForever);
  return noErr;
}

TEST_F(TaskThreadTest, OnlyAFewThreadsParkWhenManyTasksEnd) {
  constexpr std::size_t kTasks = mp::kMaxParkedTaskThreads + 2;
  std::vector<GatedTask> records(kTasks);
  for (auto& record : records) {
    ASSERT_EQ(MPCreateQueue(&record.gate), noErr);
    MPTaskID task = nullptr;
    ASSERT_EQ(MPCreateTask(waitAtGate, &record, 0, terminations, nullptr, nullptr, 0, &task), noErr);
  }
  ASSERT_TRUE(mp::waitForTaskThreads({0, kTasks})) << "each waiting task has a thread";
  for (auto& record : records) ASSERT_EQ(MPNotifyQueue(record.gate, nullptr, nullptr, nullptr), noErr);
  for (std::size_t i = 0; i < kTasks; ++i)
    ASSERT_EQ(MPWaitOnQueue(terminations, nullptr, nullptr, nullptr, kDurationForever), noErr);
  for (auto& record : records) EXPECT_EQ(record.waitStatus, noErr);
  EXPECT_TRUE(mp::waitForTaskThreads({mp::kMaxParkedTaskThreads, 0}));
}

OSStatus doNothing(void*) { return noErr; }

TEST_F(TaskThreadTest, ParkedThreadEndsAfterItsIdleLifetime) {
  mp::setTaskThreadIdleLifetime(std::chrono::milliseconds(1));
  runTask(doNothing, nullptr);
  EXPECT_TRUE(mp::waitForTaskThreads({0, 0}));
}

TEST_F(TaskThreadTest, ResetEndsTheParkedThreads) {
  runTask(doNothing, nullptr);
  ASSERT_TRUE(mp::waitForTaskThreads({1, 0}));
  mp::resetForTests();
  EXPECT_TRUE(mp::waitForTaskThreads({0, 0}, std::chrono::milliseconds(0)));
}

}  // namespace
