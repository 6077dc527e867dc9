// The process-wide state of Multiprocessing Services: the live queues,
// semaphores and tasks, and whether the services are available.
#pragma once

#include <atomic>

#include "Multiprocessing.h"
#include "ObjectTable.h"
#include "Queue.h"
#include "Semaphore.h"
#include "TaskTable.h"

namespace platform::mp {

struct Registry {
  Registry();

  ObjectTable<Queue, MPQueueID> queues;
  ObjectTable<Semaphore, MPSemaphoreID> semaphores;
  // Declared after the queues: destroyed first, it ends the tasks still
  // running, which post their termination messages to queues.
  TaskTable tasks;
  std::atomic<bool> available{true};
};

Registry& registry();

}  // namespace platform::mp
