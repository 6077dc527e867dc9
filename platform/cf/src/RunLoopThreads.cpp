#include "RunLoopThreads.h"

#include <sys/types.h>
#include <unistd.h>

#include <mutex>
#include <unordered_map>
#include <utility>

#include "platform/RunLoopTasks.h"
#include "platform/ThreadState.h"

namespace platform::cf {

namespace {

// Loops by kernel thread ID; the main thread's ID is the process ID, which
// lets any thread find the main loop. The registry owns one reference to each.
struct Registry {
  std::mutex mutex;
  std::unordered_map<pid_t, RunLoop*> loops;
};

Registry& registry() {
  // Never destroyed: threads may end after static destructors have run.
  static auto* instance = new Registry;
  return *instance;
}

RunLoop* loopOfThread(pid_t thread) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  RunLoop*& loop = r.loops[thread];
  if (!loop) loop = new RunLoop;
  return loop;
}

// Ends the loop of `thread`, if it has one, and drops the registry's reference.
void endLoopOfThread(pid_t thread) {
  RunLoop* loop = nullptr;
  {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    const auto found = r.loops.find(thread);
    if (found == r.loops.end()) return;
    loop = found->second;
    r.loops.erase(found);
  }
  loop->endThread();
  loop->release();
}

// The calling thread's kernel ID, and whether its loop is to end with the
// thread's state: with the task that runs on it, or with the thread.
thread_local const pid_t callingThread = gettid();
thread_local bool loopEndsWithState = false;

void endLoopOfCallingThread() {
  loopEndsWithState = false;
  endLoopOfThread(callingThread);
}

}  // namespace

RunLoop* currentRunLoop() {
  if (!loopEndsWithState) {
    platform::atThreadStateEnd(endLoopOfCallingThread);
    loopEndsWithState = true;
  }
  return loopOfThread(callingThread);
}

RunLoop* mainRunLoop() { return loopOfThread(getpid()); }

bool performOnRunLoop(CFRunLoopRef loop, std::function<void()> task) {
  RunLoop* target = RunLoop::from(loop);
  return target && task && target->enqueue(std::move(task));
}

std::size_t queuedRunLoopTasks() {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  std::size_t count = 0;
  for (auto& [thread, loop] : r.loops) count += loop->queuedTasks();
  return count;
}

void resetRunLoops() {
  std::unordered_map<pid_t, RunLoop*> loops;
  {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    loops.swap(r.loops);
  }
  for (auto& [thread, loop] : loops) {
    loop->endThread();
    loop->release();
  }
}

}  // namespace platform::cf
