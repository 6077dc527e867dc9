// Test hooks of Multiprocessing Services.
#pragma once

namespace platform::mp {

// false makes MPIsFullyInitialized() answer false, as on a system without
// Multiprocessing Services.
void setAvailableForTests(bool available);

// Between tests: asks every task to terminate and waits for all of them,
// deletes every queue and semaphore (their waiters get kMPDeletedErr) and
// makes the services available again.
void resetForTests();

}  // namespace platform::mp
