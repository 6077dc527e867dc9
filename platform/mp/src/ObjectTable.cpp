/*
 * Hands out every ObjectTable's keys from one atomic counter, beginning at 1.
 */
#include "ObjectTable.h"

#include <atomic>

namespace platform::mp {

std::uintptr_t nextObjectKey() {
  static std::atomic<std::uintptr_t> lastKey{0};
  return lastKey.fetch_add(1, std::memory_order_relaxed) + 1;
}

}  // namespace platform::mp
