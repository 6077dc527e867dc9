// Test hooks of the Window Manager.
#pragma once

namespace platform::windows {

// Disposes of every window; no activate events are left pending.
void resetForTests();

}  // namespace platform::windows
