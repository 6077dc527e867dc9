// What a reflex camera's card allows, as a real card does: a file is written
// from offset 0 anew (never a mix of new and old bytes), names are unique
// within a folder, folders are created under existing ones and removed only
// when empty, paths are no longer than a card's file system holds, and the
// card never holds more than its capacity. Each refusal answers a status of
// its own and leaves the card as it was.
#pragma once

#include <cstddef>
#include <string>

#include "sim/ReflexWorld.h"

namespace sim::reflex {

// The volume's space fields count kilobytes.
constexpr UInt32 kSpaceUnitBytes = 1024;
// The longest path a card holds, its volume's name and the backslash after
// it included ("A:\DCIM\100REFLX\IMG_0001.JPG").
constexpr std::size_t kMostCardPathChars = 255;

// A block of an upload: offset 0 starts the file anew.
dsERRORCODE writeFileBlock(Volume& volume, const std::string& file, UInt32 offset, const void* data, UInt32 length);
dsERRORCODE deleteFile(Volume& volume, const std::string& file);
dsERRORCODE makeFolder(Volume& volume, const std::string& folder);
dsERRORCODE removeFolder(Volume& volume, const std::string& folder);

}  // namespace sim::reflex
