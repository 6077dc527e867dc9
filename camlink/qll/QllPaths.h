// The host's paths and path lists copied into the library's path buffer
// before they are handed on.
#pragma once

#include "MacTypes.h"
#include "QLErrors.h"

namespace camlink {

// *out = the copy of a zero-terminated path (PathList::kSingle) or of a list
// of paths ended by an empty one (PathList::kDoubleNull). kQLBadArgument for a
// NULL path, a path of 1024 characters or more, or a list that does not end
// within 1024 bytes; kQLResourcesUnavailable without the path buffer.
enum class PathForm { kSingle, kDoubleNull };
qlError CopyPath(const char* path, PathForm form, char** out);

}  // namespace camlink
