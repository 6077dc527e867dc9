// Test hooks of Multiprocessing Services.
#pragma once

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
// deletes every queue and semaphore (their waiters get kMPDeletedErr) and
// makes the services available again.
void resetForTests();

}  // namespace platform::mp
