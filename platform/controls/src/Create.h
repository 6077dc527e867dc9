// Making controls of each kind, shared by NewControl and the creation calls.
#pragma once

#include <memory>

#include "Control.h"

namespace platform::controls {

// The behaviour of classic definition `procID`, for control `c` (its window,
// bounds and title already set); sets the control's range and value from
// `initial` as the kind reads it. nullptr for a procID no kind answers.
std::unique_ptr<Behaviour> behaviourFor(SInt16 procID, Control& c, const Initial& initial);

// A control of definition `procID` with the given fields, installed; for the
// creation calls. paramErr for a missing window or output.
OSStatus create(WindowRef window, const Rect* bounds, SInt16 procID, CFStringRef title, SInt32 value, SInt32 minimum,
                SInt32 maximum, ControlRef* outControl);

}  // namespace platform::controls
