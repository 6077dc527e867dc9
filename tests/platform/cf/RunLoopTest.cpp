// Run loops: running, stopping, waking, sources signalled from other threads,
// tasks handed to a loop's thread, time-outs under manual time.
#include <sys/resource.h>

#include <chrono>
#include <deque>
#include <limits>
#include <thread>
#include <vector>

#include "CfTestSupport.h"
#include "Waits.h"
#include "platform/Clock.h"
#include "platform/RunLoopTasks.h"
#include "platform/ThreadState.h"

namespace {

using cftest::Owned;
namespace clock = platform::clock;

// Version-0 sources whose callbacks log what happened to them. The logs
// belong to the fixture: loops may hold sources until the fixture's reset.
class RunLoopTest : public cftest::CfTest {
 protected:
  // performs counts perform callbacks and performThread records the thread of the latest one.
  // stopOnPerform makes perform stop the current loop. scheduledOn and cancelledOn record the loop
  // passed to each schedule and cancel call. The two info counters count the context's retain and
  // release calls.
  struct SourceLog {
    int performs = 0;
    std::thread::id performThread;
    bool stopOnPerform = false;
    std::vector<CFRunLoopRef> scheduledOn;
    std::vector<CFRunLoopRef> cancelledOn;
    int infoRetains = 0;
    int infoReleases = 0;
  };

  // Retain and release receive info as const void*, and the other callbacks receive void*. Every
  // callback gets the same SourceLog pointer that makeSource stored.
  static SourceLog& logOf(const void* info) { return *static_cast<SourceLog*>(const_cast<void*>(info)); }

  // order sets the source's place among signalled sources, and lower orders perform first (see
  // SourcesPerformInTheirOrder). The callbacks are captureless lambdas, so they reach the log only
  // through info.
  Owned<CFRunLoopSourceRef> makeSource(SourceLog& log, CFIndex order = 0) {
    CFRunLoopSourceContext context = {};
    context.info = &log;
    // Retain returns info unchanged, so the source keeps pointing at the same log.
    context.retain = [](const void* info) {
      ++logOf(info).infoRetains;
      return info;
    };
    context.release = [](const void* info) { ++logOf(info).infoReleases; };
    context.schedule = [](void* info, CFRunLoopRef rl, CFStringRef) { logOf(info).scheduledOn.push_back(rl); };
    context.cancel = [](void* info, CFRunLoopRef rl, CFStringRef) { logOf(info).cancelledOn.push_back(rl); };
    context.perform = [](void* info) {
      SourceLog& log = logOf(info);
      ++log.performs;
      log.performThread = std::this_thread::get_id();
      if (log.stopOnPerform) CFRunLoopStop(CFRunLoopGetCurrent());
    };
    // The Owned holds the creating reference. A loop that the source is added to takes a reference
    // of its own.
    return Owned<CFRunLoopSourceRef>(CFRunLoopSourceCreate(nullptr, order, &context));
  }

  // A deque keeps earlier SourceLog references and info pointers valid as more logs are added,
  // which a reallocating vector would not.
  SourceLog& newLog() { return logs_.emplace_back(); }

  // A source on the current loop that is never signalled: keeps runs from finishing.
  void keepLoopBusy() {
    // The Owned here releases its reference when this function returns, but the loop's retain
    // keeps the source scheduled. Its log stays in logs_ until the fixture is destroyed.
    Owned<CFRunLoopSourceRef> idle = makeSource(newLog());
    CFRunLoopAddSource(CFRunLoopGetCurrent(), idle, kCFRunLoopDefaultMode);
  }

 private:
  // Members are destroyed only after TearDown's reset has run, so sources the loops still hold
  // never point at a freed log.
  std::deque<SourceLog> logs_;
};

TEST_F(RunLoopTest, RunWithNothingToWaitForFinishesAtOnce) {
  // The loop has no sources, so even a huge timeout finishes at once, and CFRunLoopRun also
  // returns instead of blocking.
  EXPECT_EQ(CFRunLoopRunInMode(kCFRunLoopDefaultMode, 1.0e10, false), kCFRunLoopRunFinished);
  CFRunLoopRun();
}

TEST_F(RunLoopTest, StopFromAnotherThreadEndsRun) {
  // Without this source the run would finish at once instead of waiting for the stop.
  keepLoopBusy();
  CFRunLoopRef loop = CFRunLoopGetCurrent();
  testsupport::Latch running;
  std::thread stopper([&] {
    EXPECT_TRUE(running.wait("the loop to run"));
    CFRunLoopStop(loop);
  });
  // The latch is opened by a task run on the loop, so the stopper calls CFRunLoopStop only after
  // the run has started.
  platform::cf::performOnRunLoop(loop, [&] { running.open(); });
  CFRunLoopRun();
  stopper.join();
  // The stop was consumed by the run it ended, so a later zero-second run times out instead of
  // reporting stopped.
  EXPECT_EQ(CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0, false), kCFRunLoopRunTimedOut);
}

// Returns user plus system CPU time of the calling thread only, in seconds, through the Linux
// RUSAGE_THREAD extension.
double threadCpuSeconds() {
  rusage usage = {};
  getrusage(RUSAGE_THREAD, &usage);
  return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

TEST_F(RunLoopTest, LongRunWaitsWithoutUsingTheProcessor) {
  keepLoopBusy();
  CFRunLoopRef loop = CFRunLoopGetCurrent();
  // Huge and infinite timeouts must still wait by blocking. A run that spins would use close to
  // the full 100 ms of CPU, well above the 0.05 s limit.
  for (CFTimeInterval seconds : {1.0e10, 1.0e300, std::numeric_limits<double>::infinity()}) {
    SCOPED_TRACE(seconds);
    std::thread stopper([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      CFRunLoopStop(loop);
    });
    const double cpuBefore = threadCpuSeconds();
    EXPECT_EQ(CFRunLoopRunInMode(kCFRunLoopDefaultMode, seconds, false), kCFRunLoopRunStopped);
    EXPECT_LT(threadCpuSeconds() - cpuBefore, 0.05);
    stopper.join();
  }
}

TEST_F(RunLoopTest, StopBeforeRunEndsTheNextRunAtOnce) {
  keepLoopBusy();
  // A stop issued while no run is in progress is remembered and ends the next run.
  CFRunLoopStop(CFRunLoopGetCurrent());
  EXPECT_EQ(CFRunLoopRunInMode(kCFRunLoopDefaultMode, 1.0e10, false), kCFRunLoopRunStopped);
  EXPECT_EQ(CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0, false), kCFRunLoopRunTimedOut);
}

TEST_F(RunLoopTest, SourceSignalledFromAnotherThreadPerformsOnLoopThread) {
  SourceLog& log = newLog();
  // The loop would otherwise keep running, because the source keeps it busy. The perform's stop is
  // what lets CFRunLoopRun return.
  log.stopOnPerform = true;
  Owned<CFRunLoopSourceRef> source = makeSource(log);
  CFRunLoopAddSource(CFRunLoopGetCurrent(), source, kCFRunLoopDefaultMode);
  // The signal may land before or after the run starts. Either way the perform must happen on this
  // thread.
  std::thread signaller([&] { CFRunLoopSourceSignal(source); });
  CFRunLoopRun();
  signaller.join();
  EXPECT_EQ(log.performs, 1);
  EXPECT_EQ(log.performThread, std::this_thread::get_id());
}

TEST_F(RunLoopTest, SignalsBeforeAPerformCoalesce) {
  SourceLog& log = newLog();
  Owned<CFRunLoopSourceRef> source = makeSource(log);
  CFRunLoopAddSource(CFRunLoopGetCurrent(), source, kCFRunLoopDefaultMode);
  // Three signals before any run collapse into one pending perform.
  for (int i = 0; i < 3; ++i) CFRunLoopSourceSignal(source);
  // returnAfterSourceHandled set to true makes the run return right after the one perform. The
  // zero-second run that follows then finds nothing pending.
  EXPECT_EQ(CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0, true), kCFRunLoopRunHandledSource);
  EXPECT_EQ(CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0, false), kCFRunLoopRunTimedOut);
  EXPECT_EQ(log.performs, 1);
}

TEST_F(RunLoopTest, SourcesPerformInTheirOrder) {
  // The array is static because the perform lambda cannot capture. It is cleared in case the test
  // runs more than once in one process.
  static std::vector<int> performed;
  performed.clear();
  auto make = [](int* tag, CFIndex order) {
    CFRunLoopSourceContext context = {};
    context.info = tag;
    context.perform = [](void* info) { performed.push_back(*static_cast<int*>(info)); };
    return Owned<CFRunLoopSourceRef>(CFRunLoopSourceCreate(nullptr, order, &context));
  };
  int late = 2, early = 1;
  Owned<CFRunLoopSourceRef> second = make(&late, 10);
  Owned<CFRunLoopSourceRef> first = make(&early, -5);
  // Both sources are added and signalled in the reverse of their orders, so the result {1, 2} can
  // only come from -5 sorting before 10.
  CFRunLoopAddSource(CFRunLoopGetCurrent(), second, kCFRunLoopDefaultMode);
  CFRunLoopAddSource(CFRunLoopGetCurrent(), first, kCFRunLoopDefaultMode);
  CFRunLoopSourceSignal(second);
  CFRunLoopSourceSignal(first);
  CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0, false);
  EXPECT_EQ(performed, std::vector<int>({1, 2}));
}

TEST_F(RunLoopTest, RunInModeTimesOutOnlyWhenManualTimeReachesDeadline) {
  // Under manual time the deadline is checked against a clock that moves only through
  // clock::advance.
  clock::useManualTime();
  keepLoopBusy();
  CFRunLoopRef loop = CFRunLoopGetCurrent();
  bool ranBeforeDeadline = false;
  testsupport::Latch running;
  std::thread timeKeeper([&] {
    EXPECT_TRUE(running.wait("the loop to run"));
    CFRunLoopWakeUp(loop);  // wakes the wait, does not end the run
    // At 4 s the 5 s deadline has not been reached, so the run must still take the task queued
    // next. Advancing to exactly 5 s then ends the run with a timed-out result.
    clock::advance(4 * clock::kNanosecondsPerSecond);
    platform::cf::performOnRunLoop(loop, [&] { ranBeforeDeadline = true; });
    clock::advance(clock::kNanosecondsPerSecond);
  });
  platform::cf::performOnRunLoop(loop, [&] { running.open(); });
  EXPECT_EQ(CFRunLoopRunInMode(kCFRunLoopDefaultMode, 5.0, false), kCFRunLoopRunTimedOut);
  timeKeeper.join();
  EXPECT_TRUE(ranBeforeDeadline);
}

TEST_F(RunLoopTest, ZeroSecondsMakesOnePassWithoutWaiting) {
  clock::useManualTime();
  keepLoopBusy();
  // Zero and negative timeouts each make one pass and return timed out. Under manual time, any
  // wait would hang, because nothing advances the clock.
  EXPECT_EQ(CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0, false), kCFRunLoopRunTimedOut);
  EXPECT_EQ(CFRunLoopRunInMode(kCFRunLoopDefaultMode, -1, false), kCFRunLoopRunTimedOut);
}

TEST_F(RunLoopTest, TasksRunInOrderOnTheLoopThread) {
  CFRunLoopRef loop = CFRunLoopGetCurrent();
  std::vector<int> order;
  std::vector<std::thread::id> threads;
  // The producer is joined before the loop runs, so all four tasks are already queued.
  // performOnRunLoop returns true for the loop of a live thread.
  std::thread producer([&] {
    for (int i = 0; i < 3; ++i) {
      EXPECT_TRUE(platform::cf::performOnRunLoop(loop, [&, i] {
        order.push_back(i);
        threads.push_back(std::this_thread::get_id());
      }));
    }
    // The stopping task is queued last, so CFRunLoopRun returns only after the three numbered
    // tasks.
    platform::cf::performOnRunLoop(loop, [] { CFRunLoopStop(CFRunLoopGetCurrent()); });
  });
  producer.join();
  CFRunLoopRun();
  EXPECT_EQ(order, std::vector<int>({0, 1, 2}));
  for (std::thread::id id : threads) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST_F(RunLoopTest, ReturnAfterSourceHandledReturnsAfterOneTask) {
  int done = 0;
  CFRunLoopRef loop = CFRunLoopGetCurrent();
  platform::cf::performOnRunLoop(loop, [&] { ++done; });
  platform::cf::performOnRunLoop(loop, [&] { ++done; });
  // With two tasks queued, each run with returnAfterSourceHandled takes exactly one of them. Once
  // both are drained, the third run finishes because the loop has no sources.
  EXPECT_EQ(CFRunLoopRunInMode(kCFRunLoopDefaultMode, 10, true), kCFRunLoopRunHandledSource);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(CFRunLoopRunInMode(kCFRunLoopDefaultMode, 10, true), kCFRunLoopRunHandledSource);
  EXPECT_EQ(done, 2);
  EXPECT_EQ(CFRunLoopRunInMode(kCFRunLoopDefaultMode, 10, true), kCFRunLoopRunFinished);
}

TEST_F(RunLoopTest, LoopOfEndedThreadStaysValidAndRefusesTasks) {
  CFRunLoopRef loop = nullptr;
  std::thread worker([&] {
    loop = CFRunLoopGetCurrent();
    CFRetain(loop);
  });
  worker.join();
  bool ran = false;
  // The worker's thread has ended, so the retained loop refuses tasks. Stop and WakeUp can still
  // be called on it, and the count of 1 leaves only this test's retain.
  EXPECT_FALSE(platform::cf::performOnRunLoop(loop, [&] { ran = true; }));
  CFRunLoopStop(loop);
  CFRunLoopWakeUp(loop);
  EXPECT_EQ(CFGetRetainCount(loop), 1);
  CFRelease(loop);
  EXPECT_FALSE(ran);
}

// The task layer ends a thread's state when the task on it returns, and runs
// the next task on the same thread: that task finds a loop of its own.
TEST_F(RunLoopTest, LoopEndsWithTheThreadStateAndTheNextIsNew) {
  CFRunLoopRef loops[2] = {};
  std::thread worker([&] {
    loops[0] = CFRunLoopGetCurrent();
    CFRetain(loops[0]);
    // Ending the thread state drops this thread's loop, so the next CFRunLoopGetCurrent creates a
    // new one. Both loops are retained so they can be compared after the join.
    platform::endThreadState();
    loops[1] = CFRunLoopGetCurrent();
    CFRetain(loops[1]);
  });
  worker.join();
  EXPECT_NE(loops[0], loops[1]);
  for (CFRunLoopRef loop : loops) {
    bool ran = false;
    EXPECT_FALSE(platform::cf::performOnRunLoop(loop, [&] { ran = true; }));
    EXPECT_EQ(CFGetRetainCount(loop), 1);
    CFRelease(loop);
    EXPECT_FALSE(ran);
  }
}

TEST_F(RunLoopTest, EachThreadHasItsOwnLoopAndSharesTheMainOne) {
  CFRunLoopRef mine = CFRunLoopGetCurrent();
  // The test thread serves as the main thread here, so its current loop is the main loop.
  EXPECT_EQ(CFRunLoopGetMain(), mine);
  CFRunLoopRef workerCurrent = nullptr;
  CFRunLoopRef workerMain = nullptr;
  std::thread worker([&] {
    workerCurrent = CFRunLoopGetCurrent();
    workerMain = CFRunLoopGetMain();
    // Repeated calls on one thread return the same loop.
    EXPECT_EQ(CFRunLoopGetCurrent(), workerCurrent);
  });
  worker.join();
  EXPECT_NE(workerCurrent, mine);
  EXPECT_EQ(workerMain, mine);
  EXPECT_EQ(CFGetTypeID(mine), CFRunLoopGetTypeID());
}

TEST_F(RunLoopTest, AddAndRemoveCallScheduleAndCancel) {
  SourceLog& log = newLog();
  Owned<CFRunLoopSourceRef> source = makeSource(log);
  CFRunLoopRef loop = CFRunLoopGetCurrent();
  CFRunLoopAddSource(loop, source, kCFRunLoopCommonModes);
  // The test expects the common modes to include the default mode: the second add neither
  // schedules again nor retains again, so the count is 2 (the Owned and the loop).
  CFRunLoopAddSource(loop, source, kCFRunLoopDefaultMode);
  EXPECT_EQ(log.scheduledOn, std::vector<CFRunLoopRef>({loop}));
  EXPECT_TRUE(CFRunLoopContainsSource(loop, source, kCFRunLoopDefaultMode));
  EXPECT_EQ(CFGetRetainCount(source), 2);

  // The source is signalled but removed before any run, so it never performs. The run then
  // finishes because no sources remain.
  CFRunLoopSourceSignal(source);
  CFRunLoopRemoveSource(loop, source, kCFRunLoopDefaultMode);
  EXPECT_EQ(log.cancelledOn, std::vector<CFRunLoopRef>({loop}));
  EXPECT_FALSE(CFRunLoopContainsSource(loop, source, kCFRunLoopDefaultMode));
  EXPECT_EQ(CFGetRetainCount(source), 1);
  EXPECT_EQ(CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0, false), kCFRunLoopRunFinished);
  EXPECT_EQ(log.performs, 0);
}

TEST_F(RunLoopTest, InvalidatedSourceLeavesEveryLoopForGood) {
  SourceLog& log = newLog();
  Owned<CFRunLoopSourceRef> source = makeSource(log);
  CFRunLoopRef loop = CFRunLoopGetCurrent();
  CFRunLoopAddSource(loop, source, kCFRunLoopDefaultMode);
  CFRunLoopSourceSignal(source);
  // Invalidation cancels the source on the loop that holds it. The later add at 531 is ignored.
  CFRunLoopSourceInvalidate(source);
  EXPECT_FALSE(CFRunLoopSourceIsValid(source));
  EXPECT_FALSE(CFRunLoopContainsSource(loop, source, kCFRunLoopDefaultMode));
  EXPECT_EQ(log.cancelledOn, std::vector<CFRunLoopRef>({loop}));
  CFRunLoopAddSource(loop, source, kCFRunLoopDefaultMode);
  EXPECT_FALSE(CFRunLoopContainsSource(loop, source, kCFRunLoopDefaultMode));
  EXPECT_EQ(CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0, false), kCFRunLoopRunFinished);
  EXPECT_EQ(log.performs, 0);
}

TEST_F(RunLoopTest, SourceHoldsItsInfoForItsLife) {
  SourceLog& log = newLog();
  {
    Owned<CFRunLoopSourceRef> source = makeSource(log);
    // Creating the source retains info once, and destroying it releases info once.
    EXPECT_EQ(log.infoRetains, 1);
    EXPECT_EQ(log.infoReleases, 0);
  }
  EXPECT_EQ(log.infoReleases, 1);
  CFRunLoopSourceContext version1 = {};
  version1.version = 1;
  // Only a version-0 context is accepted here. Version 1 gives nullptr.
  EXPECT_EQ(CFRunLoopSourceCreate(nullptr, 0, &version1), nullptr);
}

}  // namespace
