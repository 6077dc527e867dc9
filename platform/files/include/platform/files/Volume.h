// The one volume of the File Manager: the whole POSIX file system.
#pragma once

#include <cstddef>

#include "MacTypes.h"

namespace platform::files {

// The volume's reference number (vRefNum 0 means the default volume, the same one).
constexpr SInt16 kVolumeRefNum = -1;
// The root folder's name in specs and catalogue entries.
constexpr char kVolumeName[] = "Root";
// Longest item name, in bytes: the room of an FSSpec's Str63.
constexpr std::size_t kMaxNameLength = 63;

}  // namespace platform::files
