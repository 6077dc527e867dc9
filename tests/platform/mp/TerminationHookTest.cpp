// The hook through which blocking calls of other areas take part in
// MPTerminateTask: a wait on an area's own Monitor.
#include <memory>

#include "MPTestSupport.h"
#include "platform/Monitor.h"
#include "platform/mp/MPTesting.h"
#include "platform/mp/Termination.h"

namespace {

using namespace platform;

// Stands for another area's blocking call: waits on its own Monitor for a
// condition that never comes, up to a deadline.
struct ForeignWait {
  std::shared_ptr<Monitor> monitor = std::make_shared<Monitor>();
  clock::Nanoseconds deadline = clock::kForever;
  mp::WaitResult result = mp::WaitResult::ready;
  bool sawRequestInside = false;
};

OSStatus waitOnForeignMonitor(void* parameter) {
  auto* wait = static_cast<ForeignWait*>(parameter);
  std::unique_lock lock(wait->monitor->mutex());
  wait->result = mp::waitUnlessTerminated(wait->monitor, lock, wait->deadline, [] { return false; });
  wait->sawRequestInside = mp::currentTaskTerminationRequested();
  return noErr;
}

using TerminationHookTest = mptest::MPTest;

TEST_F(TerminationHookTest, TerminateTaskWakesWaitOnAnotherAreasMonitor) {
  ForeignWait wait;
  MPTaskID task = nullptr;
  ASSERT_EQ(MPCreateTask(waitOnForeignMonitor, &wait, 0, nullptr, nullptr, nullptr, 0, &task), noErr);
  EXPECT_TRUE(mp::waitForBlockedWaits(1)) << "the task to block";
  ASSERT_EQ(MPTerminateTask(task, noErr), noErr);
  EXPECT_EQ(wait.result, mp::WaitResult::terminated);
  EXPECT_TRUE(wait.sawRequestInside);
}

TEST_F(TerminationHookTest, WaitOutsideTasksTimesOutOnTheClock) {
  clock::useManualTime();
  ForeignWait wait;
  wait.deadline = clock::deadlineAfter(clock::kNanosecondsPerSecond);
  auto done = std::async(std::launch::async, [&] { return waitOnForeignMonitor(&wait); });
  EXPECT_TRUE(mp::waitForBlockedWaits(1)) << "the waiter to block";
  clock::advance(clock::kNanosecondsPerSecond);
  ASSERT_EQ(mptest::resultOf(done, "the wait to time out"), noErr);
  EXPECT_EQ(wait.result, mp::WaitResult::timedOut);
  EXPECT_FALSE(wait.sawRequestInside);
}

using AvailabilityTest = mptest::MPTest;

TEST_F(AvailabilityTest, ServicesCanBeMadeUnavailableUntilReset) {
  EXPECT_TRUE(MPIsFullyInitialized());
  mp::setAvailableForTests(false);
  EXPECT_FALSE(MPIsFullyInitialized());
  mp::resetForTests();
  EXPECT_TRUE(MPIsFullyInitialized());
}

}  // namespace
