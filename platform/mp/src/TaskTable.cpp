/*
 * Keeps the live tasks keyed by the integer value of their ID and hands each new task to the
 * thread pool as a job. That job runs the entry point, retires the ID, offers its thread back to
 * the pool, and then posts the termination message. As a result, find() already returns nullptr
 * while end() is still pending.
 */
#include "TaskTable.h"

#include <new>
#include <vector>

#include "ObjectTable.h"

namespace platform::mp {

OSStatus TaskTable::create(TaskProc entryPoint, void* parameter, MPQueueID notifyQueue, void* terminationParameter1,
                           void* terminationParameter2, MPTaskID& task) {
  std::uintptr_t key = nextObjectKey();
  auto id = reinterpret_cast<MPTaskID>(key);
  try {
    auto record =
        std::make_shared<Task>(id, entryPoint, parameter, notifyQueue, terminationParameter1, terminationParameter2);
    {
      // In the table before it runs: it retires itself from there.
      std::lock_guard guard(mutex_);
      // If the thread cannot be had, the record is erased again below.
      live_.emplace(key, record);
    }
    bool started = threads_.run([this, record] {
      OSStatus status = record->run();
      // The ID becomes invalid before the termination message is posted. The thread is parked
      // before end(), so a caller woken by that message finds a thread ready.
      retire(record->id());
      threads_.offerCallingThread();
      record->end(status);
    });
    if (started) {
      task = id;
      return noErr;
    }
  } catch (const std::bad_alloc&) {
  }
  // A failure here leaves `task` unwritten. Erasing the key is harmless if the entry was never
  // inserted.
  std::lock_guard guard(mutex_);
  live_.erase(key);
  return kMPInsufficientResourcesErr;
}

std::shared_ptr<Task> TaskTable::find(MPTaskID task) const {
  std::lock_guard guard(mutex_);
  auto it = live_.find(reinterpret_cast<std::uintptr_t>(task));
  return it == live_.end() ? nullptr : it->second;
}

std::size_t TaskTable::running() const {
  std::lock_guard guard(mutex_);
  return live_.size();
}

void TaskTable::retire(MPTaskID task) {
  std::lock_guard guard(mutex_);
  live_.erase(reinterpret_cast<std::uintptr_t>(task));
}

void TaskTable::endAll() {
  for (;;) {
    std::vector<std::shared_ptr<Task>> tasks;
    {
      std::lock_guard guard(mutex_);
      for (auto& [key, task] : live_) tasks.push_back(task);
    }
    // The loop repeats because tasks may start new tasks while they end. It stops only at an empty
    // snapshot, and only then are the threads ended.
    if (tasks.empty()) break;
    for (auto& task : tasks) task->requestTermination(noErr);
    for (auto& task : tasks) task->waitUntilEnded();
  }
  threads_.endAll();
}

}  // namespace platform::mp
