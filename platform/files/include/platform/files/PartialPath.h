// Item names and partial paths given with a folder.
//
// A name without a colon is one item of the folder. A name that starts with a
// colon is a partial path: ":a:b" is b inside a; each further colon of a run
// climbs one level (":a::b" is b beside a, "::b" is b beside the folder). A
// colon anywhere else would make a full path from a volume name: refused, as is
// any path that climbs above the folder it was given with, so that a name
// built from camera or host data always stays inside its folder.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "MacTypes.h"

namespace platform::files {

// True for a name one item may have: 1 to kMaxNameLength bytes, no ':', '/'
// or NUL, and neither "." nor "..".
bool isValidItemName(std::string_view name);

// The steps of a name, in order: an item name to descend into, or an empty
// string to climb one level. No steps for an empty name or ":" (the folder
// itself). bdNamErr for a malformed name or one that leaves the folder.
OSErr parsePartialPath(std::string_view name, std::vector<std::string>& steps);

}  // namespace platform::files
