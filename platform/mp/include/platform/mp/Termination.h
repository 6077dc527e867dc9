// How a blocking call of any platform area takes part in MPTerminateTask.
//
// A task asked to terminate must not stay blocked: its waits return at once
// with an error, and a wait already in progress is woken. A blocking call built
// on a Monitor does both with waitUnlessTerminated(), or by hand:
// check currentTaskTerminationRequested() in its wait predicate and keep a
// TerminationWakeup on its Monitor (and a BlockedWait) for the duration of
// the wait.
//
// Lock order: MPTerminateTask notifies a registered Monitor under that
// Monitor's mutex and holds no other lock of this area while doing so, so a
// TerminationWakeup may be made and destroyed with or without the Monitor's
// mutex held.
#pragma once

#include <memory>
#include <mutex>

#include "platform/Clock.h"
#include "platform/Monitor.h"

namespace platform::mp {

class Task;

// True when the calling thread is a task that MPTerminateTask has asked to end;
// false on threads that MPCreateTask did not start.
bool currentTaskTerminationRequested();

// While it lives, a request to terminate the calling task notifies `monitor`.
// Does nothing on threads that are not tasks. The terminating thread may still
// be notifying just after this object is gone; the shared ownership keeps the
// Monitor alive until it is done.
class TerminationWakeup {
 public:
  explicit TerminationWakeup(std::shared_ptr<Monitor> monitor);
  ~TerminationWakeup();
  TerminationWakeup(const TerminationWakeup&) = delete;
  TerminationWakeup& operator=(const TerminationWakeup&) = delete;

 private:
  Task* task_;
  std::shared_ptr<Monitor> monitor_;
};

// Counts the calling thread as blocked in a wait while it lives, so that a
// test can act once a waiter is blocked (platform/mp/MPTesting.h). Make it
// while holding the Monitor's mutex that the wait releases.
class BlockedWait {
 public:
  BlockedWait();
  ~BlockedWait();
  BlockedWait(const BlockedWait&) = delete;
  BlockedWait& operator=(const BlockedWait&) = delete;
};

enum class WaitResult { ready, timedOut, terminated };

// Monitor::waitUntil for a wait that a terminated task must leave. `lock` holds
// monitor->mutex(). A task already asked to end gets `terminated` at once,
// even when ready() holds.
template <class Ready>
WaitResult waitUnlessTerminated(const std::shared_ptr<Monitor>& monitor, std::unique_lock<std::mutex>& lock,
                                clock::Nanoseconds deadline, Ready ready) {
  if (currentTaskTerminationRequested()) return WaitResult::terminated;
  if (ready()) return WaitResult::ready;
  if (clock::now() >= deadline) return WaitResult::timedOut;
  TerminationWakeup wakeup(monitor);
  BlockedWait blocked;
  bool isReady = monitor->waitUntil(lock, deadline, [&] { return currentTaskTerminationRequested() || ready(); });
  if (currentTaskTerminationRequested()) return WaitResult::terminated;
  return isReady ? WaitResult::ready : WaitResult::timedOut;
}

}  // namespace platform::mp
