// Platform hooks of the Resource Manager: opening resource files by
// path, the system file's contents, and the reset between tests.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "MacTypes.h"
#include "platform/resources/ResourceContainer.h"

namespace platform::resources {

// The system file's reference number.
constexpr SInt16 kSystemFileRefNum = 0;

// Opens the resource file at `path` as FSpOpenResFile does. Resource files
// are loaded as code is: read only from a folder held to the load rule
// (platform/files/LoadFolder.h), through its descriptor; permErr otherwise.
SInt16 openResourceFile(const std::filesystem::path& path);
// The same for a file that is opened and closed again and again (a bundle's
// resource map): its resources are kept decoded after the first opening and
// the file is read again only once it has changed on disk.
SInt16 openKeptResourceFile(const std::filesystem::path& path);
// Why this thread's last opening of a resource file by its path (the two
// above, FSpOpenResFile, a bundle's resource map) failed: a sentence naming
// the file and why ("nothing is loaded from F: F is not a plain file",
// "F is damaged: it is not a well-formed resource file"). Empty after an
// opening that succeeded, or one that found the file decoded already.
std::string resourceFileFailure();
// Puts `resources` on the chain as a resource file read whole would be, for
// tests and benchmarks that make their resources in memory.
SInt16 openResourcesForTests(std::vector<Resource> resources);

// The platform's own resources: 'itl0' 0 with the defaults of Itl0Record
// (12-hour clock, month/day/year), matching the date and time text of the
// platform core.
std::vector<Resource> defaultSystemResources();
// Replaces the system file's resources (disposing of its loaded handles), for
// tests that need another region's formats.
void setSystemResources(std::vector<Resource> resources);

// Resource files open above the system file.
std::size_t openResourceFiles();

// Closes every file, forgets the kept ones, restores the default system
// resources, makes the system file current and ResError() noErr.
void resetForTests();
// Kept files read from disk since the last reset (first openings and changes).
std::size_t keptResourceFileReads();

}  // namespace platform::resources
