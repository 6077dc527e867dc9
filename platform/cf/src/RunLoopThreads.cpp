#include "RunLoopThreads.h"

#include <sys/types.h>
#include <unistd.h>

#include <mutex>
#include <unordered_map>
#include <utility>

#include "platform/RunLoopTasks.h"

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

// One per thread that has asked for its loop: ends that loop with the thread.
struct ThreadExit {
  ~ThreadExit() { endLoopOfThread(thread); }
  pid_t thread = gettid();
};

}  // namespace

RunLoop* currentRunLoop() {
  thread_local ThreadExit threadExit;
  return loopOfThread(threadExit.thread);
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
