// For areas above the Window Manager that keep things per window (a window's
// controls): they learn here when a window goes away.
#pragma once

#include "MacWindows.h"

namespace platform::windows {

// Called with each window just before it is disposed of (DisposeWindow, and
// every window at the Window Manager's reset), while it is still whole.
using DisposalObserver = void (*)(WindowRef window);
// Adding the same observer again changes nothing.
void addDisposalObserver(DisposalObserver observer);

}  // namespace platform::windows
