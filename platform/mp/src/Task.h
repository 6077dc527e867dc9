// One task: its entry point, its termination message, and the cooperative
// termination state that MPTerminateTask and the task's waits share.
// Owned jointly by the task table and by the task's own thread.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "Multiprocessing.h"
#include "platform/Monitor.h"

namespace platform::mp {

class Task {
 public:
  Task(MPTaskID id, TaskProc entryPoint, void* parameter, MPQueueID notifyQueue, void* terminationParameter1,
       void* terminationParameter2);

  MPTaskID id() const { return id_; }
  // The task whose thread is calling, or nullptr.
  static Task* current();

  // On the task's thread: runs the entry point, then ends the thread's state
  // (platform/ThreadState.h); returns the status of the termination message.
  OSStatus run();
  // On the task's thread, once its ID is no longer valid: posts the termination
  // message and lets waitUntilEnded() return.
  void end(OSStatus status);
  // Blocks until end() has run, or until the calling task is asked to terminate.
  void waitUntilEnded();

  // The first request's status is the one reported, unless the entry point
  // has returned already. Wakes every registered Monitor.
  void requestTermination(OSStatus status);
  bool terminationRequested() const { return terminationRequested_.load(std::memory_order_acquire); }

  void addWakeup(std::shared_ptr<Monitor> monitor);
  void removeWakeup(const Monitor* monitor);

 private:
  // The status of the termination message; after it, requests change nothing.
  OSStatus finalStatus(OSStatus entryResult);

  const MPTaskID id_;
  const TaskProc entryPoint_;
  void* const parameter_;
  const MPQueueID notifyQueue_;
  void* const terminationParameter1_;
  void* const terminationParameter2_;

  std::atomic<bool> terminationRequested_{false};
  // Guards the request's status, entryReturned_ and wakeups_. Never held
  // while a Monitor's mutex is taken.
  std::mutex requestMutex_;
  OSStatus requestedStatus_ = noErr;
  bool entryReturned_ = false;
  std::vector<std::shared_ptr<Monitor>> wakeups_;

  std::shared_ptr<Monitor> endMonitor_ = std::make_shared<Monitor>();
  bool ended_ = false;  // guarded by endMonitor_->mutex()
};

}  // namespace platform::mp
