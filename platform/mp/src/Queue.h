// One message queue: FIFO messages, waiters, and deletion that wakes them.
// Shared by the queue table and by every call in progress on it.
#pragma once

#include <atomic>
#include <memory>

#include "MessageRing.h"
#include "Multiprocessing.h"
#include "platform/Clock.h"
#include "platform/Monitor.h"

namespace platform::mp {

class Queue {
 public:
  OSStatus notify(const Message& message);
  // Takes the oldest message into `message`, waiting until `deadline`.
  OSStatus wait(clock::Nanoseconds deadline, Message& message);
  OSStatus setReserve(ItemCount count);
  // Drops pending messages and wakes every waiter with kMPDeletedErr.
  void markDeleted();
  // Messages waiting to be taken.
  std::size_t pending();
  // Threads inside wait().
  std::size_t waiters();

 private:
  std::shared_ptr<Monitor> monitor_ = std::make_shared<Monitor>();
  // Guarded by monitor_->mutex().
  MessageRing messages_;
  bool deleted_ = false;
  std::size_t waiters_ = 0;
  // Whether a waiter has something to look at under the mutex (a message, or
  // the deletion); read without the mutex by a waiter's brief spin.
  std::atomic<bool> worthLooking_{false};
};

}  // namespace platform::mp
