/*
 * Converts Multiprocessing Services timeouts to clock deadlines, and wait outcomes to statuses.
 */
#include "Waiting.h"

namespace platform::mp {
namespace {

constexpr clock::Nanoseconds kNanosecondsPerMicrosecond = 1000;

}  // namespace

clock::Nanoseconds deadlineAfter(Duration timeout) {
  if (timeout == kDurationForever) return clock::kForever;
  // A positive timeout counts milliseconds and a negative one counts microseconds. For example, 20
  // gives 20,000,000 ns and -500 gives 500,000 ns.
  if (timeout >= 0) return clock::deadlineAfter(clock::Nanoseconds(timeout) * clock::kNanosecondsPerMillisecond);
  // Widened before negating: -INT32_MIN does not fit a Duration.
  return clock::deadlineAfter(clock::Nanoseconds(-std::int64_t(timeout)) * kNanosecondsPerMicrosecond);
}

OSStatus statusOfUnsuccessfulWait(WaitResult result) {
  return result == WaitResult::terminated ? kMPTaskAbortedErr : OSErr(kMPTimeoutErr);
}

}  // namespace platform::mp
