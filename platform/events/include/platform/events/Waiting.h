// Waiting for an event until an instant on the platform clock rather than for
// a number of ticks: for loops that also wait for timers of their own.
#pragma once

#include "Events.h"
#include "platform/Clock.h"

namespace platform::events {

// WaitNextEvent that blocks until `deadline` (0: not at all; clock::kForever:
// until an event arrives).
Boolean waitNextEventUntil(EventMask eventMask, EventRecord* theEvent, clock::Nanoseconds deadline);

}  // namespace platform::events
