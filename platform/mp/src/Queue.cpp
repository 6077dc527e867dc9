#include "Queue.h"

#include "BriefSpin.h"
#include "Waiting.h"

namespace platform::mp {

OSStatus Queue::notify(const Message& message) {
  {
    std::lock_guard guard(monitor_->mutex());
    if (deleted_) return kMPDeletedErr;
    if (!messages_.push(message)) return kMPInsufficientResourcesErr;
    worthLooking_.store(true, std::memory_order_release);
  }
  // All waiters: one that was asked to terminate leaves without the message.
  // After the mutex is free, so that a waiter woken does not block on it.
  monitor_->notifyAll();
  return noErr;
}

OSStatus Queue::wait(clock::Nanoseconds deadline, Message& message) {
  // A message that comes within moments is taken without a sleep and a
  // wake-up; a wait that may not block does not spin.
  if (!worthLooking_.load(std::memory_order_acquire) && deadline > clock::now()) {
    spinBriefly([this] {
      return worthLooking_.load(std::memory_order_acquire) || currentTaskTerminationRequested();
    });
  }
  std::unique_lock lock(monitor_->mutex());
  ++waiters_;
  WaitResult result = waitUnlessTerminated(monitor_, lock, deadline, [&] { return deleted_ || !messages_.empty(); });
  --waiters_;
  if (result != WaitResult::ready) return statusOfUnsuccessfulWait(result);
  if (deleted_) return kMPDeletedErr;
  message = messages_.pop();
  worthLooking_.store(!messages_.empty(), std::memory_order_relaxed);
  return noErr;
}

OSStatus Queue::setReserve(ItemCount count) {
  if (count > kMaxQueueReserveMessages) return kMPInsufficientResourcesErr;
  std::lock_guard guard(monitor_->mutex());
  if (deleted_) return kMPDeletedErr;
  if (!messages_.reserve(count)) return kMPInsufficientResourcesErr;
  return noErr;
}

void Queue::markDeleted() {
  std::lock_guard guard(monitor_->mutex());
  deleted_ = true;
  worthLooking_.store(true, std::memory_order_release);
  messages_ = MessageRing();
  monitor_->notifyAll();
}

std::size_t Queue::pending() {
  std::lock_guard guard(monitor_->mutex());
  return messages_.size();
}

std::size_t Queue::waiters() {
  std::lock_guard guard(monitor_->mutex());
  return waiters_;
}

}  // namespace platform::mp
