#include <condition_variable>
#include <mutex>

#include "platform/mp/MPTesting.h"
#include "platform/mp/Termination.h"

namespace platform::mp {
namespace {

// A plain condition variable: a test waits for the count in real time, also
// while the platform clock stands still.
struct BlockedWaits {
  std::mutex mutex;
  std::condition_variable changed;
  std::size_t count = 0;  // guarded by mutex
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
  std::lock_guard guard(waits.mutex);
  ++waits.count;
  waits.changed.notify_all();
}

BlockedWait::~BlockedWait() {
  auto& waits = blockedWaits();
  std::lock_guard guard(waits.mutex);
  --waits.count;
}

bool waitForBlockedWaits(std::size_t count, std::chrono::milliseconds timeout) {
  auto& waits = blockedWaits();
  std::unique_lock lock(waits.mutex);
  return waits.changed.wait_for(lock, timeout, [&] { return waits.count >= count; });
}

}  // namespace platform::mp
