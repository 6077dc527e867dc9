// The activate and update events the Window Manager hands the Event Manager.
#pragma once

namespace platform::windows {

// Installs the source with the Event Manager (once; later calls do nothing).
void installWindowEventSource();

}  // namespace platform::windows
