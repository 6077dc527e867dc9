// The items of a folder as the catalogue shows them: sorted by name (bytes),
// without "." and "..", the Finder-information sidecar folder, and names that
// cannot be item names (too long, or holding ':').
#pragma once

#include <string>
#include <vector>

#include "MacTypes.h"

namespace platform::files {

OSErr listFolder(const std::string& path, std::vector<std::string>& names);

}  // namespace platform::files
