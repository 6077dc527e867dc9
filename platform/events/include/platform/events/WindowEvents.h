// How the Window Manager hands its activate and update events to the Event
// Manager, which sits below it and so cannot ask it directly.
#pragma once

#include "Events.h"

namespace platform::events {

struct WindowEventSource {
  // The pending deactivate or activate event, if any; `take` consumes it.
  bool (*activate)(EventRecord* event, bool take);
  // An update event for the frontmost visible window whose update region is
  // not empty, if any. Update events are not consumed: BeginUpdate and
  // EndUpdate empty the region.
  bool (*update)(EventRecord* event);
};

// The Window Manager installs its source once, when it makes its first window.
void setWindowEventSource(const WindowEventSource* source);

}  // namespace platform::events
