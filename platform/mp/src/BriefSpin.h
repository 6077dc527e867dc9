// A hand-off between two threads costs two cross-core sleeps and wake-ups
// when each side blocks at once; when the partner answers within a few tens of
// microseconds (a command task and its poster, a parked task thread and the
// next task), looking for the answer briefly before blocking lets both stay
// awake. The spin is bounded, happens only on the way into a wait that would
// block, and never while idle: a waiter whose partner does not answer within
// the limit blocks as before.
#pragma once

#include <chrono>

namespace platform::mp {

// How long a waiter looks before it blocks.
constexpr std::chrono::microseconds kBriefSpinLimit{50};

// Whether spinning can pay: the process may run on more than one CPU, so the
// partner can answer while this thread looks.
bool spinningCanPay();

// One pause of a spin loop. It lets any other thread ready on this CPU run:
// the partner, just woken, may be queued on this very CPU, and a pause that
// kept the CPU would make it wait out the whole spin.
void spinPause();

// Calls ready() until it is true (true) or kBriefSpinLimit has passed
// (false); false at once on a single CPU.
template <class Ready>
bool spinBriefly(Ready ready) {
  if (!spinningCanPay()) return false;
  constexpr unsigned kChecksPerClockRead = 4;
  const auto limit = std::chrono::steady_clock::now() + kBriefSpinLimit;
  for (unsigned round = 1;; ++round) {
    if (ready()) return true;
    spinPause();
    if (round % kChecksPerClockRead == 0 && std::chrono::steady_clock::now() >= limit) return false;
  }
}

}  // namespace platform::mp
