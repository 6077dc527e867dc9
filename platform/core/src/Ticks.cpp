#include <limits>
#include <mutex>

#include "OSUtils.h"
#include "platform/Clock.h"
#include "platform/Monitor.h"

using namespace platform;

UInt32 TickCount() { return UInt32(clock::nowTicks()); }

void Delay(unsigned long numTicks, unsigned long* finalTicks) {
  std::uint64_t start = clock::nowTicks();
  std::uint64_t target = numTicks > std::numeric_limits<std::uint64_t>::max() - start
                             ? std::numeric_limits<std::uint64_t>::max()
                             : start + numTicks;
  // Nothing notifies this Monitor: only the clock reaching the deadline (or
  // manual time being advanced to it) ends the wait.
  Monitor monitor;
  std::unique_lock lock(monitor.mutex());
  monitor.waitUntil(lock, clock::startOfTick(target), [] { return false; });
  lock.unlock();
  if (finalTicks) *finalTicks = TickCount();
}
