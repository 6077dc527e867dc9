#include "BriefSpin.h"

#include <sched.h>

#include <thread>

namespace platform::mp {

bool spinningCanPay() {
  // The CPUs the process was started on (taskset, cgroups); read once.
  static const bool canPay = [] {
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    if (sched_getaffinity(0, sizeof(cpus), &cpus) != 0) return std::thread::hardware_concurrency() > 1;
    return CPU_COUNT(&cpus) > 1;
  }();
  return canPay;
}

void spinPause() { sched_yield(); }

}  // namespace platform::mp
