#include "Task.h"

#include <algorithm>
#include <cstdint>

#include "platform/ThreadState.h"
#include "platform/mp/Termination.h"

namespace platform::mp {
namespace {

thread_local Task* currentTask = nullptr;

}  // namespace

Task::Task(MPTaskID id, TaskProc entryPoint, void* parameter, MPQueueID notifyQueue, void* terminationParameter1,
           void* terminationParameter2)
    : id_(id),
      entryPoint_(entryPoint),
      parameter_(parameter),
      notifyQueue_(notifyQueue),
      terminationParameter1_(terminationParameter1),
      terminationParameter2_(terminationParameter2) {}

Task* Task::current() { return currentTask; }

OSStatus Task::run() {
  currentTask = this;
  OSStatus status = finalStatus(entryPoint_(parameter_));
  currentTask = nullptr;
  // The thread runs other tasks after this one.
  endThreadState();
  return status;
}

void Task::end(OSStatus status) {
  if (notifyQueue_ != nullptr) {
    // The status travels sign-extended in a pointer-sized parameter. A queue
    // deleted in the meantime just drops the message.
    MPNotifyQueue(notifyQueue_, terminationParameter1_, terminationParameter2_,
                  reinterpret_cast<void*>(std::intptr_t(status)));
  }
  {
    std::lock_guard guard(endMonitor_->mutex());
    ended_ = true;
  }
  endMonitor_->notifyAll();
}

OSStatus Task::finalStatus(OSStatus entryResult) {
  std::lock_guard guard(requestMutex_);
  entryReturned_ = true;
  return terminationRequested() ? requestedStatus_ : entryResult;
}

void Task::waitUntilEnded() {
  std::unique_lock lock(endMonitor_->mutex());
  waitUnlessTerminated(endMonitor_, lock, clock::kForever, [&] { return ended_; });
}

void Task::requestTermination(OSStatus status) {
  std::vector<std::shared_ptr<Monitor>> toWake;
  {
    std::lock_guard guard(requestMutex_);
    if (terminationRequested() || entryReturned_) return;
    requestedStatus_ = status;
    terminationRequested_.store(true, std::memory_order_release);
    toWake = wakeups_;
  }
  // Outside requestMutex_: a waiter may hold its Monitor's mutex while it
  // registers or unregisters. Taking the mutex orders this notification after
  // the waiter's last look at the flag.
  for (auto& monitor : toWake) {
    std::lock_guard guard(monitor->mutex());
    monitor->notifyAll();
  }
}

void Task::addWakeup(std::shared_ptr<Monitor> monitor) {
  std::lock_guard guard(requestMutex_);
  wakeups_.push_back(std::move(monitor));
}

void Task::removeWakeup(const Monitor* monitor) {
  std::lock_guard guard(requestMutex_);
  auto it = std::find_if(wakeups_.begin(), wakeups_.end(), [&](auto& entry) { return entry.get() == monitor; });
  if (it != wakeups_.end()) wakeups_.erase(it);
}

}  // namespace platform::mp
