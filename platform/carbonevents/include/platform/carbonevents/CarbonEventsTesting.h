// Test hooks of the Carbon Event Manager.
#pragma once

#include <cstddef>

namespace platform::carbonevents {

// Timers installed and not removed.
std::size_t installedTimerCount();

// Removes every handler and timer and forgets the modal loops' records.
void resetForTests();

}  // namespace platform::carbonevents
