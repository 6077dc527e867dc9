// The event loop of a modal window of Navigation Services.
#pragma once

#include <functional>

#include "Controls.h"
#include "Navigation.h"

namespace platform::navigation {

// Takes events (Apple events stay queued) until `handle` answers true.
// Update events of `window` redraw its controls; those of other windows go to
// `eventProc`, or are answered empty without one (so they do not come back).
// Between events the window's controls idle (the caret blinks).
void modalLoop(WindowRef window, NavEventUPP eventProc, void* callBackUD,
               const std::function<bool(EventRecord&)>& handle);

}  // namespace platform::navigation
