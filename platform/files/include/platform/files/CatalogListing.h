// The items of a folder as the catalogue shows them: sorted by name (bytes),
// without "." and "..", the Finder-information sidecar folder, and names that
// cannot be item names (too long, or holding ':').
//
// A folder is read through the descriptor it was reached by, never through
// its path. The catalogue hands its items out one index at a time, and a
// caller lists a folder by asking for item 1, 2, 3, ...: so the sorted listing
// of the last folder asked about is kept, and read again only when a caller
// starts over at item 1 or the folder changed since (another folder, or its
// modification or change time moved). A listing read in the instant the
// folder last changed is not kept (a change in the same tick of the file
// system's clock would leave its times as they were). Thread-safe.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "MacTypes.h"

namespace platform::files {

// The items of the folder open as `folder` (O_PATH will do), read through a
// descriptor of its own opened there.
OSErr listFolder(int folder, std::vector<std::string>& names);

// The name of item `index` (from 1) of the folder open as `folder`: noErr,
// or fnfErr past the last item. `fresh` reads the folder again whatever was
// kept (an item of the listing found gone since).
OSErr listedItem(int folder, std::size_t index, bool fresh, std::string& name);

}  // namespace platform::files
