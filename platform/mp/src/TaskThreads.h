// The OS threads that run tasks. A thread whose task has ended parks and
// waits for the next task, so that starting a task costs a wake-up rather
// than the making and joining of a thread. A parked thread ends when more than
// kMaxParkedTaskThreads would park, or after kIdleLifetime without a task; every
// thread that ends is joined (by the next run(), endAll() or the destructor).
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "Multiprocessing.h"
#include "platform/mp/MPTesting.h"

namespace platform::mp {

class TaskThreads {
 public:
  static constexpr std::chrono::seconds kIdleLifetime{10};

  TaskThreads() { parked_.reserve(kMaxParkedTaskThreads); }
  ~TaskThreads() { endAll(); }
  TaskThreads(const TaskThreads&) = delete;
  TaskThreads& operator=(const TaskThreads&) = delete;

  // Runs `job` on a parked thread, or on a new one when none is parked.
  // False when no thread could be made; may throw std::bad_alloc.
  bool run(std::function<void()> job);
  // From a job with only its last steps left (a task posting its termination
  // message): parks the calling thread already, so that the next job may be
  // handed to it, to start once this one returns. A caller that the last
  // steps wake then finds the thread parked and need not start another.
  void offerCallingThread();
  // Waits until every thread has finished its job, then ends and joins them
  // all. Jobs that never finish keep it waiting: end the tasks first.
  void endAll();

  // Test hooks; see MPTesting.h.
  bool waitForCounts(TaskThreadCounts counts, std::chrono::milliseconds timeout);
  void setIdleLifetime(std::chrono::milliseconds lifetime);

 private:
  struct Worker {
    std::thread thread;
    // Shared, so that run() may notify it after freeing the mutex, even when
    // the worker has run its job and ended meanwhile.
    std::shared_ptr<std::condition_variable> wake = std::make_shared<std::condition_variable>();
    std::function<void()> job;  // set while the worker has a job to start
    // Whether `job` is set; read without the mutex by the worker's brief spin
    // on its way to park.
    std::atomic<bool> hasJob{false};
    bool parked = false;        // in parked_
    bool leave = false;         // endAll() ends the worker while it is parked
  };
  using Workers = std::list<Worker>;

  void serve(Workers::iterator self);
  // Puts `worker` among the parked unless it is there already; false when it
  // is to end instead (the pool ends, or enough are parked).
  bool offer(Worker& worker);
  // Waits, parked, until a job comes (true) or the worker is to end (false).
  bool park(std::unique_lock<std::mutex>& lock, Worker& self);
  TaskThreadCounts counts() const;
  void joinEnded();

  // Guards everything below; a worker's condition variable waits on it.
  mutable std::mutex mutex_;
  std::condition_variable countsChanged_;
  // Lists, so that a worker moves from one to the other without memory.
  Workers workers_;              // running a job or parked
  Workers ended_;                // left serve(), or about to: to be joined
  std::vector<Worker*> parked_;  // the latest parked last; room for kMaxParkedTaskThreads
  bool ending_ = false;
  std::chrono::steady_clock::duration idleLifetime_ = kIdleLifetime;

  // The worker that the calling thread is, on the pool's threads.
  static thread_local Worker* callingWorker_;
};

}  // namespace platform::mp
