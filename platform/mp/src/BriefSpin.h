// A hand-off between two threads costs two cross-core sleeps and wake-ups
// when each side blocks at once; when the partner answers within a few tens of
// microseconds (a command task and its poster, a parked task thread and the
// next task), looking for the answer briefly before blocking lets both stay
// awake. The look is bounded, happens only on the way into a wait that would
// block, and never while idle: a waiter whose partner does not answer within
// the limit blocks as before.
//
// It pays only while the partner runs on another CPU. On a machine too busy to
// run the partner in time, or when the partner waits for this very CPU, the
// looks fail: after a look that failed, a thread's next
// kWaitsWithoutLookAfterAFailure waits block at once, so that a busy machine
// is not given spinning on top. A thread looks even when its own hand-off
// just woke a sleeping partner: skipping the look then would lock two
// partners into waking each other from sleeps for good once either had slept.
#pragma once

#include <chrono>

namespace platform::mp {

// How long a waiter looks before it blocks.
constexpr std::chrono::microseconds kBriefSpinLimit{50};
constexpr unsigned kWaitsWithoutLookAfterAFailure = 16;

// Whether spinning can pay: the process may run on more than one CPU, so the
// partner can answer while this thread looks.
bool spinningCanPay();

// Whether this wait may look (false while waits after a failed look block at
// once); a look's outcome is told with lookEnded.
bool mayLook();
void lookEnded(bool found);

// One pause of a spin loop, easing the CPU for its sibling hardware thread.
void spinPause();

// Calls ready() until it is true (true) or kBriefSpinLimit has passed
// (false); false at once when spinning cannot pay.
template <class Ready>
bool spinBriefly(Ready ready) {
  if (!spinningCanPay() || !mayLook()) return false;
  constexpr unsigned kChecksPerClockRead = 16;
  const auto limit = std::chrono::steady_clock::now() + kBriefSpinLimit;
  for (unsigned round = 1;; ++round) {
    if (ready()) {
      lookEnded(true);
      return true;
    }
    spinPause();
    if (round % kChecksPerClockRead == 0 && std::chrono::steady_clock::now() >= limit) {
      lookEnded(false);
      return false;
    }
  }
}

}  // namespace platform::mp
