// The volume list a driver's getVols writes (a u32 count, then entries
// packed back to back: two u16, two u32 and the zero-terminated name), read
// within the bytes the list was given, whatever the driver put there.
#pragma once

#include <cstddef>
#include <span>

#include "MacTypes.h"

namespace setui {

struct VolumeEntry {
  UInt16 hwType = 0;
  UInt16 removable = 0;
  UInt32 totalSpace = 0;
  UInt32 freeSpace = 0;
  char name[32] = {};  // zero-terminated; a longer name is cut
};

// Entry `index` (0 the first) of the list in `bytes`: all zero when the list
// counts no such entry or when the entry, or its name with its zero, does
// not lie wholly within the bytes.
VolumeEntry ReadVolumeEntry(std::span<const UInt8> bytes, std::size_t index);

}  // namespace setui
