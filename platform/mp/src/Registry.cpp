/*
 * Holds the one process-wide Registry and the test hooks that read or reset it. resetForTests ends
 * every task before deleting every queue and semaphore, which wakes their waiters, then restores
 * availability and the idle lifetime of task threads.
 */
#include "Registry.h"

#include "platform/mp/MPTesting.h"

namespace platform::mp {

// The clock keeps a registry of Monitors; making it first makes it outlive
// the Monitors held here.
Registry::Registry() { clock::now(); }

Registry& registry() {
  // A function-local static is built on the first call, even when several threads race to make it.
  // It is destroyed at exit, in reverse order of construction, after the clock state that its
  // constructor created first.
  static Registry state;
  return state;
}

void setAvailableForTests(bool available) { registry().available.store(available); }

void resetForTests() {
  Registry& state = registry();
  // Tasks end first, so that none is left to create or use queues and semaphores after the tables
  // are emptied.
  state.tasks.endAll();
  for (auto& queue : state.queues.removeAll()) queue->markDeleted();
  for (auto& semaphore : state.semaphores.removeAll()) semaphore->markDeleted();
  state.available.store(true);
  state.tasks.threads().setIdleLifetime(TaskThreads::kIdleLifetime);
}

bool waitForTaskThreads(TaskThreadCounts counts, std::chrono::milliseconds timeout) {
  return registry().tasks.threads().waitForCounts(counts, timeout);
}

void setTaskThreadIdleLifetime(std::chrono::milliseconds lifetime) {
  registry().tasks.threads().setIdleLifetime(lifetime);
}

std::size_t waitersOn(MPQueueID queue) {
  auto object = registry().queues.find(queue);
  // An unknown or deleted ID gives 0, the same as a live queue with no waiters.
  return object ? object->waiters() : 0;
}

std::size_t runningTasks() { return registry().tasks.running(); }

std::size_t queuedMessages() {
  std::size_t count = 0;
  // The queues are read one after another, so the total is not taken at a single instant.
  for (const auto& queue : registry().queues.all()) count += queue->pending();
  return count;
}

std::size_t liveQueues() { return registry().queues.all().size(); }
std::size_t liveSemaphores() { return registry().semaphores.all().size(); }

}  // namespace platform::mp

Boolean MPIsFullyInitialized() { return platform::mp::registry().available.load(); }
