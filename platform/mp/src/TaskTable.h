// The live tasks and their threads.
//
// Every thread is joined: a task that ends moves its thread to the retired
// list, which the next MPCreateTask, endAll() or the table's destruction
// joins. A retired thread has left its entry point and only posts its
// termination message, so joining it never waits for long.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "Multiprocessing.h"
#include "Task.h"

namespace platform::mp {

class TaskTable {
 public:
  TaskTable() = default;
  ~TaskTable();
  TaskTable(const TaskTable&) = delete;
  TaskTable& operator=(const TaskTable&) = delete;

  // Starts a thread running a new task; the task is findable before its
  // entry point runs. kMPInsufficientResourcesErr when none can be made.
  OSStatus create(TaskProc entryPoint, void* parameter, MPQueueID notifyQueue, void* terminationParameter1,
                  void* terminationParameter2, MPTaskID& task);
  // nullptr once the task has ended.
  std::shared_ptr<Task> find(MPTaskID task) const;
  // Tasks whose entry point has not returned yet.
  std::size_t running() const;
  // Asks every task to terminate, waits until all have ended (also those that
  // they start meanwhile) and joins their threads.
  void endAll();

 private:
  struct Entry {
    std::shared_ptr<Task> task;
    std::thread thread;
  };

  // The task's own thread, after its entry point: the task's ID becomes invalid.
  void retire(MPTaskID task);
  void joinRetired();

  // Maps, so that retire() moves a node from one to the other and never needs
  // memory on the ending thread.
  mutable std::mutex mutex_;
  std::map<std::uintptr_t, Entry> live_;
  std::map<std::uintptr_t, Entry> retired_;
};

}  // namespace platform::mp
