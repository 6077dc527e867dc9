// Test hooks of the Window Manager.
#pragma once

namespace platform::windows {

// Disposes of every window, leaving no activate events pending, takes the
// window event source out of the Event Manager (the next window puts it
// back), and resets the areas below: the Event Manager and QuickDraw.
void resetForTests();

}  // namespace platform::windows
