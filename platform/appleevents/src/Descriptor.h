// What a descriptor's data is behind its opaque AEDataStorage.
#pragma once

#include <vector>

#include "AppleEvents.h"

struct OpaqueAEDataStorageType {
  std::vector<UInt8> bytes;
  // Apple events only: their class and ID, and the target's descriptor.
  AEEventClass eventClass = 0;
  AEEventID eventID = 0;
  DescType targetType = typeNull;
  std::vector<UInt8> targetBytes;
  // Lists only: their items, in order.
  struct Item {
    DescType type;
    std::vector<UInt8> bytes;
  };
  std::vector<Item> items;
};
