// The compact camera's information window, which the library shows itself
// in place of a driver's settings plug-in. It runs modally on the host's
// thread.
#pragma once

#include "MacTypes.h"

namespace camlink {

// True when the user closed the window with OK, false when cancelled or when
// the camera's information could not be read.
Boolean DoCameraInfoWindowFromNib();

// For tests: removes the clock timer of a window that an exception took down
// before it closed (platform::resetForTests disposes of the window).
void ResetCameraInfoWindowForTests();

}  // namespace camlink
