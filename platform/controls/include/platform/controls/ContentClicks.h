// A click in a window's content handed to the control under it, as the modal
// loops of dialogs, file dialogs and Carbon windows do.
#pragma once

#include "Controls.h"
#include "Events.h"

namespace platform::controls {

// `global` in the window's local coordinates (the current port is kept).
Point localPoint(WindowRef window, Point global);

// The control clicked and the part it was released in (kControlNoPart when
// released outside); nullptr when no control takes the click.
struct ContentClick {
  ControlRef control = nullptr;
  ControlPartCode part = kControlNoPart;
};
// Tracks the mouse-down `event` on the control under it.
ContentClick clickContent(WindowRef window, const EventRecord& event);

}  // namespace platform::controls
