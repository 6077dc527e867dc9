// Events handed straight to a window under test, as the event loop would
// hand them.
#pragma once

#include "Events.h"
#include "LPane.h"

namespace setuitest {

EventRecord KeyDown(unsigned char character, UInt8 keyCode, EventModifiers modifiers = 0);
// A mouse-down at the centre of `pane` (global coordinates of its window).
EventRecord ClickAt(LPane& pane);

}  // namespace setuitest
