#include "platform/Monitor.h"
#include "platform/mp/MPTesting.h"
#include "platform/mp/Termination.h"

namespace platform::mp {
namespace {

struct BlockedWaits {
  Monitor monitor;
  std::size_t count = 0;  // guarded by monitor.mutex()
};

// Never destroyed: tasks still ended by the Registry's destructor at exit
// count their waits here, whatever the order of static destruction.
BlockedWaits& blockedWaits() {
  static BlockedWaits& waits = *new BlockedWaits;
  return waits;
}

}  // namespace

BlockedWait::BlockedWait() {
  auto& waits = blockedWaits();
  std::lock_guard guard(waits.monitor.mutex());
  ++waits.count;
  waits.monitor.notifyAll();
}

BlockedWait::~BlockedWait() {
  auto& waits = blockedWaits();
  std::lock_guard guard(waits.monitor.mutex());
  --waits.count;
}

void waitForBlockedWaits(std::size_t count) {
  auto& waits = blockedWaits();
  std::unique_lock lock(waits.monitor.mutex());
  waits.monitor.wait(lock, [&] { return waits.count >= count; });
}

}  // namespace platform::mp
