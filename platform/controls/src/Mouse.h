// The mouse as the controls' tracking loops see it, and the focus they hand over.
#pragma once

#include "Control.h"

namespace platform::controls {

// The mouse in the local coordinates of the control's window.
Point mouseIn(const Control& c);
// A point of the control's window (local) on the screen.
Point globalOf(const Control& c, Point local);

// Moves the window's keyboard focus to `c` (nullptr: none), telling both
// controls; `byKeyboard` when a key or call moved it rather than a click.
void setFocus(WindowControls& list, Control* c, bool byKeyboard);

}  // namespace platform::controls
