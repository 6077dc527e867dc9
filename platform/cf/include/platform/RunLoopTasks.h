// Handing work to a run loop's thread: the way other platform areas (USB
// notifications, asynchronous completions) deliver callbacks where the
// system's code expects them, on the thread that runs the loop.
#pragma once

#include <cstddef>
#include <functional>

#include "CoreFoundation/CFRunLoop.h"

namespace platform::cf {

// Queues `task` to run on `loop`'s thread during one of its runs, after the
// tasks queued before it. Any thread. False (and `task` dropped) when the
// loop's thread has ended or an argument is missing. A queued task counts as
// a handled source for CFRunLoopRunInMode.
bool performOnRunLoop(CFRunLoopRef loop, std::function<void()> task);

// Tests: the tasks queued on every thread's loop and not run yet.
std::size_t queuedRunLoopTasks();

// Tests: forgets every thread's loop (pending tasks and sources are dropped);
// the next CFRunLoopGetCurrent makes a fresh one. Only while no loop runs.
void resetRunLoops();

}  // namespace platform::cf
