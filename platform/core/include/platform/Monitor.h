// A mutex and condition variable whose timed waits honour the platform clock.
// Every blocking wait of the platform is built on a Monitor, so that manual
// time in tests moves every deadline and nothing ever polls.
// Monitors may be made and destroyed anywhere, also under another Monitor's
// mutex: the clock never holds its registry while it takes a Monitor's mutex.
// Several Monitors may share one mutex (sharingMutexOf): conditions guarded
// by one lock, each notification waking only the waiters of its condition.
#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "platform/Clock.h"

namespace platform {

class Monitor {
 public:
  Monitor();
  ~Monitor();
  Monitor(const Monitor&) = delete;
  Monitor& operator=(const Monitor&) = delete;

  // A Monitor with waiters of its own whose mutex is that of `owner`; it keeps
  // that mutex alive.
  static std::shared_ptr<Monitor> sharingMutexOf(Monitor& owner);

  std::mutex& mutex() { return *state_->mutex; }
  void notifyAll() { state_->cv.notify_all(); }
  void notifyOne() { state_->cv.notify_one(); }

  // Waits, with `lock` holding mutex(), until pred() is true or the clock
  // reaches `deadline` (a value of clock::now()). Returns pred()'s last value.
  // A wait ends early, as though its deadline had passed, when the thread's
  // WaitLimit (platform/WaitLimit.h) says so.
  template <class Predicate>
  bool waitUntil(std::unique_lock<std::mutex>& lock, clock::Nanoseconds deadline, Predicate pred) {
    std::chrono::steady_clock::time_point began{};
    while (!pred()) {
      if (clock::now() >= deadline || !waitOnce(lock, deadline, began)) return pred();
    }
    return true;
  }

  template <class Predicate>
  void wait(std::unique_lock<std::mutex>& lock, Predicate pred) {
    waitUntil(lock, clock::kForever, pred);
  }

  struct State {
    std::mutex ownMutex;
    std::mutex* mutex = &ownMutex;      // ownMutex, or that of the Monitor shared with
    std::shared_ptr<State> mutexOwner;  // the Monitor shared with
    std::condition_variable cv;
  };

 private:
  explicit Monitor(std::shared_ptr<State> mutexOwner);

  // One blocking step: until notified, or (in real mode) the deadline passes;
  // false, without blocking, once the thread's wait limit ends the wait that
  // began at `began` (set at the first step).
  bool waitOnce(std::unique_lock<std::mutex>& lock, clock::Nanoseconds deadline,
                std::chrono::steady_clock::time_point& began);

  std::shared_ptr<State> state_;
};

}  // namespace platform
