#include "LGrowZone.h"

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <new>

namespace {

// Set once, under the once flag; read by the new-handler of any thread.
std::atomic<LGrowZone*> sGrowZone{nullptr};
std::once_flag sInstalled;
std::mutex sReserveMutex;

}  // namespace

LGrowZone::LGrowZone(std::size_t reserveBytes) : mReserveSize(reserveBytes), mReserve(std::malloc(reserveBytes)) {}

LGrowZone& LGrowZone::Install(std::size_t reserveBytes) {
  std::call_once(sInstalled, [reserveBytes] {
    sGrowZone = new LGrowZone(reserveBytes);
    std::set_new_handler(&LGrowZone::OnAllocationFailure);
  });
  return *sGrowZone.load();
}

LGrowZone* LGrowZone::GetGrowZone() { return sGrowZone.load(); }

bool LGrowZone::RefillReserve() {
  std::lock_guard<std::mutex> lock(sReserveMutex);
  if (mReserve.load() == nullptr) mReserve.store(std::malloc(mReserveSize));
  return mReserve.load() != nullptr;
}

// The first failure gives the reserve back and the allocation is tried
// again; with no reserve left, it fails.
void LGrowZone::OnAllocationFailure() {
  std::lock_guard<std::mutex> lock(sReserveMutex);
  LGrowZone* zone = sGrowZone.load();
  if (zone == nullptr || zone->mReserve.load() == nullptr) throw std::bad_alloc();
  std::free(zone->mReserve.exchange(nullptr));
}
