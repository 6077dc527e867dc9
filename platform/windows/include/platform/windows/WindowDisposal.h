// Areas above the Window Manager that keep records of their own per window
// (Carbon event targets, dialogs) forget them when the window goes.
#pragma once

#include "MacWindows.h"

namespace platform::windows {

// `observer` is called by DisposeWindow (and the Window Manager's reset) with
// each window just before it is freed. Installing the same function again
// does nothing.
void addDisposalObserver(void (*observer)(WindowRef window));

}  // namespace platform::windows
