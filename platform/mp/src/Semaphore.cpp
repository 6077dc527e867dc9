#include "Semaphore.h"

#include "Waiting.h"

namespace platform::mp {

OSStatus Semaphore::signal() {
  {
    std::lock_guard guard(monitor_->mutex());
    if (deleted_) return kMPDeletedErr;
    if (count_ == maximum_) return kMPInsufficientResourcesErr;
    ++count_;
  }
  // All waiters: one that was asked to terminate leaves without the count.
  // After the mutex is free, so that a waiter woken does not block on it.
  monitor_->notifyAll();
  return noErr;
}

OSStatus Semaphore::wait(clock::Nanoseconds deadline) {
  std::unique_lock lock(monitor_->mutex());
  WaitResult result = waitUnlessTerminated(monitor_, lock, deadline, [&] { return deleted_ || count_ > 0; });
  if (result != WaitResult::ready) return statusOfUnsuccessfulWait(result);
  if (deleted_) return kMPDeletedErr;
  --count_;
  return noErr;
}

void Semaphore::markDeleted() {
  std::lock_guard guard(monitor_->mutex());
  deleted_ = true;
  monitor_->notifyAll();
}

}  // namespace platform::mp
