// One counting semaphore with a maximum, waiters, and deletion that wakes
// them. Shared by the semaphore table and by every call in progress on it.
#pragma once

#include <memory>

#include "Multiprocessing.h"
#include "platform/Clock.h"
#include "platform/Monitor.h"

namespace platform::mp {

class Semaphore {
 public:
  // 0 < maximum, initial <= maximum: the caller has checked.
  Semaphore(MPSemaphoreCount maximum, MPSemaphoreCount initial) : maximum_(maximum), count_(initial) {}

  OSStatus signal();
  // Takes one from the count, waiting until `deadline` for it to be above 0.
  OSStatus wait(clock::Nanoseconds deadline);
  // Wakes every waiter with kMPDeletedErr.
  void markDeleted();

 private:
  const MPSemaphoreCount maximum_;
  std::shared_ptr<Monitor> monitor_ = std::make_shared<Monitor>();
  // Guarded by monitor_->mutex().
  MPSemaphoreCount count_;
  bool deleted_ = false;
};

}  // namespace platform::mp
