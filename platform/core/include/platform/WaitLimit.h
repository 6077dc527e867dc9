// A limit on how long one thread's waits may still block, set from another
// thread: the means by which a program stops waiting on a peer that stopped
// answering (a camera that withholds its reply) when it is told to stop,
// without shortening any time-out of the code that waits.
//
// While a WaitLimit lives, the thread that made it may be limited: once
// impose(limit) was called, each of its Monitor waits that has a deadline
// ends, as though its deadline had passed, at the latest `limit` of real
// time after it began or after the limit was imposed, whichever is later.
// The first wait it ends shows that the peer stopped answering: from then on
// each later wait of the thread ends as soon as it would block. Waits without
// a deadline (for a task's end) are left alone, so that what code frees after
// a time-out is no longer in use. Manual time does not hold a limited wait.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>

namespace platform {

class WaitLimit {
 public:
  // For the calling thread, imposing nothing yet; one per thread at a time.
  WaitLimit();
  ~WaitLimit();
  WaitLimit(const WaitLimit&) = delete;
  WaitLimit& operator=(const WaitLimit&) = delete;

  // From any thread (not a signal handler); the first call counts. Wakes
  // the thread's wait under way.
  void impose(std::chrono::nanoseconds limit);
  // Whether a wait was ended by the limit.
  bool cutShort() const { return cut_.load(); }

  // For Monitor: the real time at which a wait of this thread that began at
  // `began` ends; time_point::max() when the limit is not imposed.
  std::chrono::steady_clock::time_point endOfWaitBegunAt(std::chrono::steady_clock::time_point began) const;
  void noteCut() { cut_.store(true); }

 private:
  std::atomic<bool> imposed_{false};
  std::atomic<std::int64_t> imposedAt_{0};  // steady-clock nanoseconds
  std::atomic<std::int64_t> limit_{0};      // nanoseconds
  std::atomic<bool> cut_{false};
};

// The limit of the calling thread, if it has one.
WaitLimit* currentWaitLimit();

}  // namespace platform
