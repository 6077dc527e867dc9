// The platform's one reset for tests, and a count of what a test must not
// leave behind. Both reach every area of the platform.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace platform {

// Forgets every piece of process-wide platform state: runs the reset hooks
// of the code above (ResetHook.h), puts the clock back to
// real and machine time, with no forced allocation failure and no beep
// counted; puts the display back to headless, disposes of every window,
// empties the event queue and forgets Apple event handlers, the current port,
// the system script and the appearance client; unplugs every virtual device
// and empties the USB registry; forgets run loops and bundles; ends every
// task, deletes every queue and semaphore; closes every resource file and
// every open path, and forgets folder IDs and the file and resource settings.
// Call it after the system's own code has ended what it started (a run loop
// that still runs is not stopped).
void resetForTests();

// What lives now that a finished test must not leave behind: running tasks,
// plugged virtual devices, open paths and resource files, queued events
// (messages waiting on queues, tasks waiting on run loops, events in the
// event queue), and windows (dialogs and alerts too).
struct Leftovers {
  std::size_t runningTasks = 0;
  std::size_t pluggedDevices = 0;
  std::size_t openFiles = 0;
  std::size_t openResourceFiles = 0;
  std::size_t queuedMessages = 0;
  std::size_t queuedRunLoopTasks = 0;
  std::size_t queuedEvents = 0;
  std::size_t windows = 0;
};
Leftovers leftoversForTests();

// One line per kind that grew from `before` to `after`, such as
// "running tasks: 2 more than at the start (3 now)"; empty when none grew.
std::vector<std::string> grownLeftovers(const Leftovers& before, const Leftovers& after);

}  // namespace platform
