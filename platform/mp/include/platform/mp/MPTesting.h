// Test hooks of Multiprocessing Services.
#pragma once

#include <chrono>
#include <cstddef>

namespace platform::mp {

// false makes MPIsFullyInitialized() answer false, as on a system without
// Multiprocessing Services.
void setAvailableForTests(bool available);

// Blocks until at least `count` threads are blocked in a wait of
// Multiprocessing Services (or in any wait that counts itself with a
// BlockedWait). Anything done afterwards under the Monitor of such a wait -
// notifying, deleting, advancing the clock - reaches the blocked waiter.
void waitForBlockedWaits(std::size_t count);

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
