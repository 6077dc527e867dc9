// Free space of the volume as the File Manager sees it. The real file system
// decides, except in tests, which can give the volume a budget of free bytes
// to see how callers meet a full disk: every byte written through FSWrite
// takes from the budget (overwritten bytes too), and a write that meets its
// end stores what still fitted and answers dskFulErr, as a full disk does.
#pragma once

#include <cstdint>

#include "MacTypes.h"

namespace platform::files {

constexpr std::int64_t kNoFreeSpaceLimit = -1;

// Tests: `bytes` free from now on; kNoFreeSpaceLimit (the default, and the
// state after resetForTests) leaves it to the file system.
void setFreeSpaceForTests(std::int64_t bytes);

// How many of `wanted` bytes may be written now; they are taken from the
// budget. A write that stores fewer gives the rest back.
SInt32 claimFreeSpace(SInt32 wanted);
void returnFreeSpace(SInt32 unused);

}  // namespace platform::files
