#include <algorithm>

#include "usb/USBRuntime.h"

namespace camlink {

namespace {
constexpr OSStatus kNoSemaphore = -1;
constexpr UInt64 kMillisecondsPerSecond = 1000;
constexpr UInt64 kLongestWaitMs = kDurationForever - 1;
}  // namespace

Duration durationOfTicks(UInt32 ticks) {
  UInt64 ms = UInt64{ticks} * kMillisecondsPerSecond / kTicksPerSecond;
  return static_cast<Duration>(std::min(ms, kLongestWaitMs));
}

Duration durationOfSeconds(UInt32 seconds) {
  return static_cast<Duration>(std::min(UInt64{seconds} * kMillisecondsPerSecond, kLongestWaitMs));
}

OSStatus CreateSemaphore(MPSemaphoreID* semaphoreID) {
  if (!semaphoreID) return kNoSemaphore;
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
  return MPWaitOnSemaphore(semaphoreID, durationOfSeconds(wait_time));
}

}  // namespace camlink
