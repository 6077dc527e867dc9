// Test hooks of Multiprocessing Services.
#pragma once

#include <chrono>
#include <cstddef>

#include "Multiprocessing.h"

namespace platform::mp {

// false makes MPIsFullyInitialized() answer false, as on a system without
// Multiprocessing Services.
void setAvailableForTests(bool available);

// Blocks until at least `count` threads are blocked in a wait of
// Multiprocessing Services (or in any wait that counts itself with a
// BlockedWait), for at most `timeout` of real time; false when they were not.
// Anything done afterwards under the Monitor of such a wait - notifying,
// deleting, advancing the clock - reaches the blocked waiter.
[[nodiscard]] bool waitForBlockedWaits(std::size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(10));

// Threads inside MPWaitOnQueue (or waitOnQueueUntil) on `queue` now, their
// deadline taken; 0 for an ID that names no live queue.
std::size_t waitersOn(MPQueueID queue);

// Tasks whose entry point has not returned yet.
std::size_t runningTasks();
// Messages waiting on every live queue.
std::size_t queuedMessages();
// Queues and semaphores created and not yet deleted.
std::size_t liveQueues();
std::size_t liveSemaphores();

// Between tests: asks every task to terminate and waits for all of them,
// ends the threads that ran them, deletes every queue and semaphore (their
// waiters get kMPDeletedErr) and makes the services available again.
void resetForTests();

// The threads that run tasks: those parked until the next task comes, and
// those running a task (or just done with one).
struct TaskThreadCounts {
  std::size_t parked = 0;
  std::size_t running = 0;
  bool operator==(const TaskThreadCounts&) const = default;
};

// Waits, in real time up to `timeout`, until the task layer holds exactly
// `counts` threads; true when it does.
bool waitForTaskThreads(TaskThreadCounts counts, std::chrono::milliseconds timeout = std::chrono::seconds(10));

// How long a thread parks waiting for its next task before it ends, from its
// next park on. resetForTests() restores the default of 10 s.
void setTaskThreadIdleLifetime(std::chrono::milliseconds lifetime);

}  // namespace platform::mp
