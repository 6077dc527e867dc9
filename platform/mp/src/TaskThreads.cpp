#include "TaskThreads.h"

#include <system_error>

#include "BriefSpin.h"

namespace platform::mp {

bool TaskThreads::run(std::function<void()> job) {
  joinEnded();
  std::unique_lock lock(mutex_);
  if (!parked_.empty()) {
    Worker* worker = parked_.back();
    parked_.pop_back();
    worker->parked = false;
    worker->job = std::move(job);
    worker->hasJob.store(true, std::memory_order_release);
    countsChanged_.notify_all();
    std::shared_ptr<std::condition_variable> wake = worker->wake;
    lock.unlock();
    // After the mutex is free, so that the worker woken does not block on it.
    wake->notify_one();
    return true;
  }
  auto worker = workers_.emplace(workers_.end());
  worker->job = std::move(job);
  try {
    worker->thread = std::thread([this, worker] { serve(worker); });
  } catch (const std::system_error&) {
    workers_.erase(worker);
    return false;
  }
  countsChanged_.notify_all();
  return true;
}

thread_local TaskThreads::Worker* TaskThreads::callingWorker_ = nullptr;

void TaskThreads::serve(Workers::iterator self) {
  callingWorker_ = &*self;
  std::unique_lock lock(mutex_);
  do {
    std::function<void()> job = std::move(self->job);
    self->job = nullptr;
    self->hasJob.store(false, std::memory_order_relaxed);
    lock.unlock();
    job();
    job = nullptr;  // what the job holds goes before the thread parks
    lock.lock();
  } while (park(lock, *self));
  ended_.splice(ended_.end(), workers_, self);
  countsChanged_.notify_all();
}

void TaskThreads::offerCallingThread() {
  std::lock_guard guard(mutex_);
  offer(*callingWorker_);
}

bool TaskThreads::offer(Worker& worker) {
  if (worker.parked) return true;
  if (ending_ || parked_.size() >= kMaxParkedTaskThreads) return false;
  parked_.push_back(&worker);
  worker.parked = true;
  countsChanged_.notify_all();
  return true;
}

bool TaskThreads::park(std::unique_lock<std::mutex>& lock, Worker& self) {
  // A worker offered early may have its next job already.
  if (!self.job && !offer(self)) return false;
  // The caller that the ended task woke usually starts the next task at once:
  // a brief look for it spares both threads a sleep and a wake-up.
  if (!self.job) {
    lock.unlock();
    spinBriefly([&self] { return self.hasJob.load(std::memory_order_acquire); });
    lock.lock();
  }
  // Real time: how long an idle thread is kept has nothing to do with the
  // platform clock, and a parked thread is not a blocked wait of a task.
  auto deadline = std::chrono::steady_clock::now() + idleLifetime_;
  bool woken = self.wake->wait_until(lock, deadline, [&self] { return self.job || self.leave; });
  if (!woken) {
    std::erase(parked_, &self);
    self.parked = false;
  }
  return bool(self.job);
}

void TaskThreads::endAll() {
  {
    std::unique_lock lock(mutex_);
    ending_ = true;
    for (Worker* worker : parked_) {
      worker->parked = false;
      worker->leave = true;
      worker->wake->notify_one();
    }
    parked_.clear();
    countsChanged_.wait(lock, [this] { return workers_.empty(); });
    ending_ = false;
  }
  joinEnded();
}

void TaskThreads::joinEnded() {
  Workers ended;
  {
    std::lock_guard guard(mutex_);
    ended.swap(ended_);
  }
  for (Worker& worker : ended) worker.thread.join();
}

TaskThreadCounts TaskThreads::counts() const { return {parked_.size(), workers_.size() - parked_.size()}; }

bool TaskThreads::waitForCounts(TaskThreadCounts expected, std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  return countsChanged_.wait_for(lock, timeout, [&] { return counts() == expected; });
}

void TaskThreads::setIdleLifetime(std::chrono::milliseconds lifetime) {
  std::lock_guard guard(mutex_);
  idleLifetime_ = lifetime;
}

}  // namespace platform::mp
