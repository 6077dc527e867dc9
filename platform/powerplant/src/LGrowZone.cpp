#include "LGrowZone.h"

#include <cstdlib>
#include <mutex>
#include <new>

namespace {

// Set once, under the once flag; read by the new-handler of any thread.
LGrowZone* sGrowZone = nullptr;
std::once_flag sInstalled;
std::mutex sReserveMutex;

}  // namespace

LGrowZone::LGrowZone(std::size_t reserveBytes) : mReserveSize(reserveBytes), mReserve(std::malloc(reserveBytes)) {}

LGrowZone& LGrowZone::Install(std::size_t reserveBytes) {
  std::call_once(sInstalled, [reserveBytes] {
    sGrowZone = new LGrowZone(reserveBytes);
    std::set_new_handler(&LGrowZone::OnAllocationFailure);
  });
  return *sGrowZone;
}

LGrowZone* LGrowZone::GetGrowZone() { return sGrowZone; }

bool LGrowZone::RefillReserve() {
  std::lock_guard<std::mutex> lock(sReserveMutex);
  if (mReserve == nullptr) mReserve = std::malloc(mReserveSize);
  return mReserve != nullptr;
}

// The first failure gives the reserve back and the allocation is tried
// again; with no reserve left, it fails.
void LGrowZone::OnAllocationFailure() {
  std::lock_guard<std::mutex> lock(sReserveMutex);
  if (sGrowZone == nullptr || sGrowZone->mReserve == nullptr) throw std::bad_alloc();
  std::free(sGrowZone->mReserve);
  sGrowZone->mReserve = nullptr;
}
