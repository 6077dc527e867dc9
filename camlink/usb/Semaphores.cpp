/*
 * Wraps Multiprocessing semaphores of maximum 1: each call answers -1 for a NULL semaphore or
 * address, and a wait's length in seconds is turned into ticks.
 */
#include "platform/Clock.h"
#include "usb/USBRuntime.h"

namespace camlink {

namespace {
constexpr OSStatus kNoSemaphore = -1;
}  // namespace

OSStatus CreateSemaphore(MPSemaphoreID* semaphoreID) {
  if (!semaphoreID) return kNoSemaphore;
  // An initial count of 1 makes the new semaphore signalled.
  return MPCreateSemaphore(1, 1, semaphoreID);
}

void DeleteSemaphore(MPSemaphoreID semaphoreID) {
  if (semaphoreID) MPDeleteSemaphore(semaphoreID);
}

OSStatus SetSemaphore(MPSemaphoreID semaphoreID) {
  if (!semaphoreID) return kNoSemaphore;
  return MPSignalSemaphore(semaphoreID);
}

OSStatus WaitSemaphore(MPSemaphoreID semaphoreID, UInt32 wait_time) {
  if (!semaphoreID) return kNoSemaphore;
  // The 64-bit product keeps large seconds from overflowing; 5 seconds become 300 ticks.
  return waitOnSemaphoreForTicks(semaphoreID, UInt64{wait_time} * platform::clock::kTicksPerSecond);
}

}  // namespace camlink
