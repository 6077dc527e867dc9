#include "platform/WaitableCount.h"
#include "platform/mp/MPTesting.h"
#include "platform/mp/Termination.h"

namespace platform::mp {
namespace {

// Never destroyed: tasks still ended by the Registry's destructor at exit
// count their waits here, whatever the order of static destruction.
WaitableCount& blockedWaits() {
  static WaitableCount& waits = *new WaitableCount;
  return waits;
}

}  // namespace

BlockedWait::BlockedWait() { blockedWaits().increment(); }

BlockedWait::~BlockedWait() { blockedWaits().decrement(); }

void waitForBlockedWaits(std::size_t count) { blockedWaits().waitForAtLeast(count); }

}  // namespace platform::mp
