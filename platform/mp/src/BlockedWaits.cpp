#include "platform/WaitableCount.h"
#include "platform/mp/MPTesting.h"
#include "platform/mp/Termination.h"

namespace platform::mp {
namespace {

// Never destroyed: tasks still ended by the Registry's destructor at exit
// count their waits here, whatever the order of static destruction. A test
// waits for the count in real time, also while the platform clock stands
// still.
WaitableCount& blockedWaits() {
  static WaitableCount& waits = *new WaitableCount;
  return waits;
}

}  // namespace

BlockedWait::BlockedWait() { blockedWaits().increment(); }

BlockedWait::~BlockedWait() { blockedWaits().decrement(); }

bool waitForBlockedWaits(std::size_t count, std::chrono::milliseconds timeout) {
  return blockedWaits().waitForAtLeast(count, timeout);
}

}  // namespace platform::mp
