// Resource files kept decoded between openings: a bundle's resource map that
// a library opens and closes around every call is read and decoded once, and
// again only when the file on disk changes (another file at the path, or the
// same file rewritten: its size or modification time differ).
#pragma once

#include <cstddef>
#include <filesystem>

#include "MacTypes.h"
#include "OpenResourceFile.h"

namespace platform::resources {

// noErr and the file's sorted resources, read now or kept from an earlier
// call; the statuses of readResourceFile otherwise.
OSErr cachedResourceFile(const std::filesystem::path& path, OpenResourceFile::SortedResources& resources);

// Forgets every kept file.
void forgetCachedResourceFiles();

// Files read (not served from the cache) since the last reset.
std::size_t cachedResourceFileReads();

}  // namespace platform::resources
