// Reads a resource file from the POSIX file system and decodes it.
#pragma once

#include <filesystem>
#include <vector>

#include "MacTypes.h"
#include "platform/resources/ResourceContainer.h"

namespace platform::resources {

// noErr and the file's resources; the File Manager's status when the file
// cannot be read (fnfErr when it does not exist), mapReadErr when it is larger
// than a resource file can be or not a well-formed one.
OSErr readResourceFile(const std::filesystem::path& path, std::vector<Resource>& resources);

}  // namespace platform::resources
