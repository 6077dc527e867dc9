// The process's grow zone: a reserve of memory given back when an
// allocation fails, so that the application can warn and close things
// before memory runs out for good. There is one per process: installing it
// again keeps the first (and its reserve size).
#pragma once

#include <atomic>
#include <cstddef>

class LGrowZone {
 public:
  // The grow zone, installed with `reserveBytes` the first time.
  static LGrowZone& Install(std::size_t reserveBytes);
  // NULL before the first Install.
  static LGrowZone* GetGrowZone();

  std::size_t GetReserveSize() const { return mReserveSize; }
  // The reserve was given back.
  bool MemoryIsLow() const { return mReserve.load() == nullptr; }
  // Takes the reserve again after memory was freed; false when it cannot.
  bool RefillReserve();

 private:
  explicit LGrowZone(std::size_t reserveBytes);
  static void OnAllocationFailure();

  std::size_t mReserveSize;
  std::atomic<void*> mReserve{nullptr};
};
