/*
 * Holds the per-thread back-off and the one-time CPU check that spinBriefly consults before it
 * looks, and the pause instruction its loop uses.
 */
#include "BriefSpin.h"

#include <sched.h>

#include <thread>

namespace platform::mp {
namespace {

// The number of coming waits on this thread that skip the look; lookEnded sets it.
thread_local unsigned gWaitsWithoutLook = 0;

}  // namespace

bool spinningCanPay() {
  // The CPUs the process was started on (taskset, cgroups); read once.
  static const bool canPay = [] {
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    // When the affinity cannot be read, the hardware thread count decides instead.
    if (sched_getaffinity(0, sizeof(cpus), &cpus) != 0) return std::thread::hardware_concurrency() > 1;
    return CPU_COUNT(&cpus) > 1;
  }();
  return canPay;
}

bool mayLook() {
  if (gWaitsWithoutLook == 0) return true;
  --gWaitsWithoutLook;
  return false;
}

// A found answer lets the next wait look; a failed look makes the next 16 block at once.
void lookEnded(bool found) { gWaitsWithoutLook = found ? 0 : kWaitsWithoutLookAfterAFailure; }

void spinPause() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#elif defined(__aarch64__)
  asm volatile("yield");
#endif
}

}  // namespace platform::mp
