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

class ReachedName;
enum class Use;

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
// Reaches the item at `path` through descriptors by the named rule
// (ReachedName.h, PlaceRule::kNamed), following a link there when
// `followLast`: `reached` then holds its folder and what is there (found()
// false when nothing is). A link on the way the rule does not follow gives
// permErr.
OSErr reachItem(const std::string& path, bool followLast, ReachedName& reached);
// The same for the item a spec names, whose path `path` becomes.
OSErr reachSpec(const FSSpec& spec, bool followLast, ReachedName& reached, std::string& path);
// permErr where the rule keeps this user from using what `reached` found
// so (ReachedName::refusalOf): in a sticky folder others may write in,
// another user's entry (not the folder owner's), or a file with more than
// one name to be written into.
OSErr requireMayChange(const ReachedName& reached, Use use);
// The item a reference names.
OSErr pathOfRef(const FSRef& ref, std::string& path);

}  // namespace platform::files
