// Test hooks of the Event Manager.
#pragma once

#include <cstddef>

namespace platform::events {

// Events waiting in the queue.
std::size_t queuedEventCount();

// Empties the queue and the accepted high-level event, puts the mouse at
// (0, 0) with the button up, and removes the input source. The presenter and
// the Window Manager's source stay.
void resetForTests();

}  // namespace platform::events
