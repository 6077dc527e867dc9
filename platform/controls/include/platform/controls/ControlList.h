// The controls of a window one after another, for a program that looks at
// a window as a person does (a tour drawing every window a button opens):
// the toolbox has no call that lists them.
#pragma once

#include <vector>

#include "Controls.h"

namespace platform::controls {

// In the order they were made; empty for a window without controls.
std::vector<ControlRef> listControls(WindowRef window);

}  // namespace platform::controls
