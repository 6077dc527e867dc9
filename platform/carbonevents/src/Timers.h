// The main event loop's timers.
#pragma once

#include "platform/Clock.h"

namespace platform::carbonevents {

// When the earliest timer is due (clock::kForever with none).
clock::Nanoseconds nextTimerDeadline();
// Calls every timer that is due, once each, earliest first.
void fireDueTimers();

void resetTimers();

}  // namespace platform::carbonevents
