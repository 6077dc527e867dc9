#include "TaskTable.h"

#include <new>
#include <system_error>
#include <vector>

#include "ObjectTable.h"

namespace platform::mp {

TaskTable::~TaskTable() { endAll(); }

OSStatus TaskTable::create(TaskProc entryPoint, void* parameter, MPQueueID notifyQueue, void* terminationParameter1,
                           void* terminationParameter2, MPTaskID& task) {
  joinRetired();
  try {
    std::uintptr_t key = nextObjectKey();
    auto id = reinterpret_cast<MPTaskID>(key);
    auto record =
        std::make_shared<Task>(id, entryPoint, parameter, notifyQueue, terminationParameter1, terminationParameter2);
    // Under the lock: the thread retires itself through the same lock, so it
    // cannot leave the table before it is in it.
    std::lock_guard guard(mutex_);
    Entry& entry = live_[key];
    entry.task = record;
    try {
      entry.thread = std::thread([this, record] {
        OSStatus status = record->run();
        retire(record->id());
        record->end(status);
      });
    } catch (const std::system_error&) {
      live_.erase(key);
      return kMPInsufficientResourcesErr;
    }
    task = id;
    return noErr;
  } catch (const std::bad_alloc&) {
    return kMPInsufficientResourcesErr;
  }
}

std::shared_ptr<Task> TaskTable::find(MPTaskID task) const {
  std::lock_guard guard(mutex_);
  auto it = live_.find(reinterpret_cast<std::uintptr_t>(task));
  return it == live_.end() ? nullptr : it->second.task;
}

std::size_t TaskTable::running() const {
  std::lock_guard guard(mutex_);
  return live_.size();
}

void TaskTable::retire(MPTaskID task) {
  std::lock_guard guard(mutex_);
  retired_.insert(live_.extract(reinterpret_cast<std::uintptr_t>(task)));
}

void TaskTable::joinRetired() {
  std::map<std::uintptr_t, Entry> ended;
  {
    std::lock_guard guard(mutex_);
    ended.swap(retired_);
  }
  for (auto& [key, entry] : ended) entry.thread.join();
}

void TaskTable::endAll() {
  for (;;) {
    std::vector<std::shared_ptr<Task>> tasks;
    {
      std::lock_guard guard(mutex_);
      for (auto& [key, entry] : live_) tasks.push_back(entry.task);
    }
    if (tasks.empty()) break;
    for (auto& task : tasks) task->requestTermination(noErr);
    for (auto& task : tasks) task->waitUntilEnded();
  }
  joinRetired();
}

}  // namespace platform::mp
