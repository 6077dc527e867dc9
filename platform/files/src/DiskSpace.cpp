/*
 * Keeps one process-wide free-space budget: claims take from it and returns add back through
 * compare-and-swap loops, and kNoFreeSpaceLimit means no limit at all.
 */
#include "platform/files/DiskSpace.h"

#include <algorithm>
#include <atomic>

namespace platform::files {
namespace {

std::atomic<std::int64_t> gFreeSpace{kNoFreeSpaceLimit};

}  // namespace

void setFreeSpaceForTests(std::int64_t bytes) { gFreeSpace.store(bytes < 0 ? kNoFreeSpaceLimit : bytes); }

SInt32 claimFreeSpace(SInt32 wanted) {
  std::int64_t free = gFreeSpace.load();
  while (true) {
    if (free == kNoFreeSpaceLimit) return wanted;
    // Grants at most what is left: with 100 free, a claim of 300 is granted 100 and leaves 0.
    std::int64_t granted = std::clamp<std::int64_t>(free, 0, wanted);
    if (gFreeSpace.compare_exchange_weak(free, free - granted)) return SInt32(granted);
  }
}

void returnFreeSpace(SInt32 unused) {
  std::int64_t free = gFreeSpace.load();
  while (free != kNoFreeSpaceLimit && unused > 0 && !gFreeSpace.compare_exchange_weak(free, free + unused)) {
  }
}

}  // namespace platform::files
