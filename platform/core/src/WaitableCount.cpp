#include "platform/WaitableCount.h"

namespace platform {

void WaitableCount::increment() {
  count_.fetch_add(1);
  if (waiters_.load() == 0) return;
  // Under the mutex: a waiter holds it from its announcement to its sleep.
  std::lock_guard guard(mutex_);
  changed_.notify_all();
}

// Nobody waits for a count to fall.
void WaitableCount::decrement() { count_.fetch_sub(1); }

bool WaitableCount::waitForAtLeast(std::size_t count, std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  waiters_.fetch_add(1);
  bool reached = changed_.wait_for(lock, timeout, [&] { return count_.load() >= count; });
  waiters_.fetch_sub(1);
  return reached;
}

}  // namespace platform
