// A click as panes receive it.
#pragma once

#include "Events.h"

struct SMouseDownEvent {
  EventRecord macEvent;
  Point whereLocal;  // in the window's port
  bool delaySelect = false;
};
