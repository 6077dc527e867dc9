// Queue and semaphore waits whose deadline is a fixed instant of the platform
// clock rather than a Duration from now. A caller whose deadline is already a
// point in time (a tick count reached) uses these, so that time passing
// between reading the clock and starting the wait cannot move the deadline.
// Results as MPWaitOnQueue and MPWaitOnSemaphore give them.
#pragma once

#include "Multiprocessing.h"
#include "platform/Clock.h"

namespace platform::mp {

OSStatus waitOnQueueUntil(MPQueueID queue, void** param1, void** param2, void** param3, clock::Nanoseconds deadline);
OSStatus waitOnSemaphoreUntil(MPSemaphoreID semaphore, clock::Nanoseconds deadline);

}  // namespace platform::mp
