// Where File Manager names lie on the POSIX file system. Other platform areas
// (resources, bundles, processes, Navigation Services) use these to reach the
// files that specs, folder IDs and references name.
//
// Paths are absolute and normal (see PosixPath.h). Errors are File Manager
// statuses: nsvErr for another volume, dirNFErr for an unknown or missing
// folder, bdNamErr for a malformed name (see PartialPath.h).
#pragma once

#include <string>
#include <string_view>

#include "Files.h"

namespace platform::files {

// The folder a volume and folder ID name (0 is the default folder for vRefNum
// 0, the root otherwise); it must exist.
OSErr pathOfFolder(SInt16 vRefNum, SInt32 dirID, std::string& path);
// The item a name or partial path names within a folder; every folder on the
// way must exist, the item itself need not. An empty name gives the folder.
// The result is "" for the pseudo-folder above the root.
OSErr pathOfItem(SInt16 vRefNum, SInt32 dirID, std::string_view name, std::string& path);
// The item a spec names; it need not exist.
OSErr pathOfSpec(const FSSpec& spec, std::string& path);
// The spec of an absolute path (existing or not); bdNamErr when its
// last component cannot be an item name.
OSErr specForPath(const std::string& path, FSSpec& spec);
// The item a reference names.
OSErr pathOfRef(const FSRef& ref, std::string& path);

}  // namespace platform::files
