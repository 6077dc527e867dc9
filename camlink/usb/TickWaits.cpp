// Waits whose deadline is a tick count: they end when TickCount() reaches the
// deadline, as the system's deadlines are stated, also in manual time. Each
// is one blocking wait on the platform clock with that fixed deadline; none
// polls, and time passing before the wait starts cannot move the deadline.
#include "platform/Clock.h"
#include "platform/mp/Deadlines.h"
#include "usb/USBRuntime.h"

namespace camlink {

namespace {

platform::clock::Nanoseconds deadlineAfterTicks(UInt64 ticks) {
  return platform::clock::startOfTick(platform::clock::nowTicks() + ticks);
}

}  // namespace

OSStatus waitOnSemaphoreForTicks(MPSemaphoreID semaphoreID, UInt64 ticks) {
  return platform::mp::waitOnSemaphoreUntil(semaphoreID, deadlineAfterTicks(ticks));
}

OSStatus waitOnQueueForTicks(MPQueueID queueID, UInt64 ticks, void** status) {
  return platform::mp::waitOnQueueUntil(queueID, nullptr, nullptr, status, deadlineAfterTicks(ticks));
}

}  // namespace camlink
