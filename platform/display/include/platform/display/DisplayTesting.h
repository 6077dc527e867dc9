// Test hooks of the display.
#pragma once

#include <chrono>

namespace platform::display {

// Blocks (up to `timeout`, real time) until the backend shows every picture
// presented so far; true at once for the headless backend.
bool waitForPicturesShown(std::chrono::milliseconds timeout = std::chrono::seconds(10));

}  // namespace platform::display
