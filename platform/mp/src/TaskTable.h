// The live tasks, and the threads that run them.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

#include "Multiprocessing.h"
#include "Task.h"
#include "TaskThreads.h"

namespace platform::mp {

class TaskTable {
 public:
  TaskTable() = default;
  ~TaskTable() { endAll(); }
  TaskTable(const TaskTable&) = delete;
  TaskTable& operator=(const TaskTable&) = delete;

  // Runs a new task on a thread of the pool; the task is findable before its
  // entry point runs. kMPInsufficientResourcesErr when no thread can be had.
  OSStatus create(TaskProc entryPoint, void* parameter, MPQueueID notifyQueue, void* terminationParameter1,
                  void* terminationParameter2, MPTaskID& task);
  // nullptr once the task has ended.
  std::shared_ptr<Task> find(MPTaskID task) const;
  // Tasks whose entry point has not returned yet.
  std::size_t running() const;
  // Asks every task to terminate, waits until all have ended (also those that
  // they start meanwhile), then ends and joins the threads that ran them.
  void endAll();

  TaskThreads& threads() { return threads_; }

 private:
  // The task's own thread, after its entry point: the task's ID becomes invalid.
  void retire(MPTaskID task);

  mutable std::mutex mutex_;
  std::map<std::uintptr_t, std::shared_ptr<Task>> live_;
  // Declared last: destroyed first, once endAll() has ended every task.
  TaskThreads threads_;
};

}  // namespace platform::mp
