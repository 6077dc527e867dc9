// A count that busy paths move with one atomic operation and that a test can
// wait on (how many threads are blocked, for instance). Only while a test
// waits does a change take a lock, to wake it.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>

namespace platform {

class WaitableCount {
 public:
  void increment();
  void decrement();
  std::size_t value() const { return count_.load(); }

  // Blocks until the count is at least `count` or until `timeout` of real
  // time has passed; true when the count got there.
  bool waitForAtLeast(std::size_t count, std::chrono::milliseconds timeout);

 private:
  // Sequentially consistent, both: a change either sees a waiter that has
  // announced itself, or that waiter sees the change before it sleeps.
  std::atomic<std::size_t> count_{0};
  std::atomic<std::size_t> waiters_{0};
  std::mutex mutex_;
  std::condition_variable changed_;
};

}  // namespace platform
