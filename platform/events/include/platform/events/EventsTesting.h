// Test hooks of the Event Manager.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace platform::events {

// Events waiting in the queue.
std::size_t queuedEventCount();
// Events posted and mouse moves made since the process started.
std::uint64_t postedInputCount();

// Empties the queue and the accepted high-level event, puts the mouse at
// (0, 0) with the button up, and removes the input source. The presenter, the
// fallback input source and the Window Manager's source stay.
void resetForTests();

// The input source while none is set (setInputSource), for a test program's
// guard against code that waits for input nobody gives. An empty function
// removes it.
void setFallbackInputSource(std::function<void()> source);

}  // namespace platform::events
