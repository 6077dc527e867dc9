// What every plug-in's tone-curve files share: the open dialog's filter
// (folders, files of type '.TCD', names ending in ".tcd" in any case) and
// the reading of a file's first bytes.
#pragma once

#include <cstddef>
#include <vector>

#include "Files.h"
#include "Navigation.h"

namespace setui {

Boolean TcdFileFilter(AEDesc* item, void* info, void* callBackUD, NavFilterModes filterMode);

// The file's first `limit` bytes (fewer when it is shorter): what follows
// is never used, however long the file. Throws the framework's exception
// when the data fork cannot be opened or read.
std::vector<UInt8> ReadFileHead(const FSSpec& file, std::size_t limit);

}  // namespace setui
