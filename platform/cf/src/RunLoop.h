// A thread's run loop: waits on a Monitor (deadlines from the platform clock)
// until there is work, then performs queued tasks and signalled sources.
//
// Threads: run() only on the owning thread; everything else from any thread.
// The loop retains the sources it holds.
#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "CoreFoundation/CFRunLoop.h"
#include "Object.h"
#include "platform/Monitor.h"

namespace platform::cf {

class RunLoopSource;

class RunLoop final : public Object {
 public:
  RunLoop();
  ~RunLoop() override;

  static RunLoop* from(CFTypeRef cf) { return objectAs<RunLoop>(cf, kRunLoopTypeID); }

  CFTypeID typeID() const override { return kRunLoopTypeID; }

  CFRunLoopRunResult run(clock::Nanoseconds duration, bool returnAfterSourceHandled);
  void stop();
  void wakeUp();

  // False when the loop's thread has ended.
  bool enqueue(std::function<void()> task);
  std::size_t queuedTasks();
  // The owning thread has ended: pending tasks are dropped, no more are taken.
  void endThread();

  void addSource(RunLoopSource* source);
  void removeSource(RunLoopSource* source);
  bool containsSource(RunLoopSource* source);
  // For an invalidated source that has already detached this loop.
  void forgetSource(RunLoopSource* source);

 private:
  // Performs queued tasks, then signalled sources; true when any ran. Stops
  // early after the first with `returnAfterFirst`, or when a stop is requested.
  bool performPending(bool returnAfterFirst);
  bool performTasks(bool returnAfterFirst);
  bool performSources(bool returnAfterFirst);
  bool stopRequested();
  // Takes `source` out of sources_; false when it was not there.
  bool eraseSource(RunLoopSource* source);

  Monitor monitor_;
  // Guarded by monitor_.mutex():
  std::deque<std::function<void()>> tasks_;
  std::vector<RunLoopSource*> sources_;  // by order
  bool stopRequested_ = false;
  bool wakeRequested_ = false;
  bool threadEnded_ = false;
};

}  // namespace platform::cf
