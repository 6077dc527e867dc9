#include "platform/mp/Termination.h"

#include "Task.h"

namespace platform::mp {

bool currentTaskTerminationRequested() {
  Task* task = Task::current();
  return task != nullptr && task->terminationRequested();
}

TerminationWakeup::TerminationWakeup(std::shared_ptr<Monitor> monitor)
    : task_(Task::current()), monitor_(std::move(monitor)) {
  if (task_ != nullptr) task_->addWakeup(monitor_);
}

// The task outlives this object: both live on the task's own thread.
TerminationWakeup::~TerminationWakeup() {
  if (task_ != nullptr) task_->removeWakeup(monitor_.get());
}

}  // namespace platform::mp
