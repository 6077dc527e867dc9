// Test hooks of the display.
#pragma once

#include <chrono>

namespace platform::display {

// Blocks (up to `timeout`, real time) until the backend shows every picture
// presented so far; true at once for the headless backend.
bool waitForPicturesShown(std::chrono::milliseconds timeout = std::chrono::seconds(10));

// The display is lost, as when the X11 backend's server goes away
// (onDisplayLost's handler called on this thread).
void loseDisplayForTests();

}  // namespace platform::display
