// The task calls of Multiprocessing Services.
#include <thread>

#include "Multiprocessing.h"
#include "Registry.h"

using platform::mp::registry;
using platform::mp::Task;

OSStatus MPCreateTask(TaskProc entryPoint, void* parameter, ByteCount /*stackSize*/, MPQueueID notifyQueue,
                      void* terminationParameter1, void* terminationParameter2, MPTaskOptions /*options*/,
                      MPTaskID* task) {
  if (entryPoint == nullptr || task == nullptr) return paramErr;
  if (notifyQueue != nullptr && !registry().queues.find(notifyQueue)) return kMPInvalidIDErr;
  return registry().tasks.create(entryPoint, parameter, notifyQueue, terminationParameter1, terminationParameter2,
                                 *task);
}

OSStatus MPTerminateTask(MPTaskID task, OSStatus terminationStatus) {
  auto target = registry().tasks.find(task);
  if (!target) return kMPInvalidIDErr;
  target->requestTermination(terminationStatus);
  // A task cannot wait for its own end; it finds out at its next wait.
  if (target.get() != Task::current()) target->waitUntilEnded();
  return noErr;
}

MPTaskID MPCurrentTaskID() {
  Task* task = Task::current();
  return task != nullptr ? task->id() : nullptr;
}

void MPYield() { std::this_thread::yield(); }
