// Waits whose deadline is a tick count: they end when TickCount() reaches the
// deadline, as the system's deadlines are stated, also in manual time. Each
// blocks on the platform clock; none polls.
#include <algorithm>

#include "platform/Clock.h"
#include "usb/USBRuntime.h"

namespace camlink {

namespace {

constexpr UInt64 kNanosecondsPerMicrosecond = 1000;
constexpr UInt64 kNanosecondsPerMillisecond = 1000000;
// Durations count microseconds as negative values down to this many.
constexpr UInt64 kLongestMicrosecondWait = 0x7FFFFFFF;
constexpr UInt64 kLongestMillisecondWait = kDurationForever - 1;

// The longest time-out that does not outlast the deadline; 0 once less than a
// microsecond is left.
Duration durationUntil(platform::clock::Nanoseconds deadline) {
  platform::clock::Nanoseconds now = platform::clock::now();
  if (now >= deadline) return 0;
  UInt64 left = deadline - now;
  UInt64 microseconds = left / kNanosecondsPerMicrosecond;
  if (microseconds <= kLongestMicrosecondWait) return -static_cast<Duration>(microseconds);
  return static_cast<Duration>(std::min(left / kNanosecondsPerMillisecond, kLongestMillisecondWait));
}

// One try at once, then blocking waits until the tick deadline.
template <class Wait>
OSStatus waitUntilTick(UInt64 ticks, Wait wait) {
  platform::clock::Nanoseconds deadline = platform::clock::startOfTick(platform::clock::nowTicks() + ticks);
  OSStatus status = wait(kDurationImmediate);
  while (status == kMPTimeoutErr) {
    Duration timeout = durationUntil(deadline);
    if (timeout == 0) break;
    status = wait(timeout);
  }
  return status;
}

}  // namespace

OSStatus waitOnSemaphoreForTicks(MPSemaphoreID semaphoreID, UInt64 ticks) {
  return waitUntilTick(ticks, [semaphoreID](Duration timeout) { return MPWaitOnSemaphore(semaphoreID, timeout); });
}

OSStatus waitOnQueueForTicks(MPQueueID queueID, UInt64 ticks, void** status) {
  return waitUntilTick(
      ticks, [queueID, status](Duration timeout) { return MPWaitOnQueue(queueID, nullptr, nullptr, status, timeout); });
}

}  // namespace camlink
