// What the catalogue and the calls that make specs and references see of an
// item: reached through descriptors by the rule of a place the person names
// (ReachedName.h, PlaceRule::kNamed), a symbolic link followed only where
// that rule lets it, never through the path. So nothing is shown through a
// link the calls that open, change or type files would refuse.
#pragma once

#include <sys/stat.h>

#include <string>

#include "MacTypes.h"
#include "platform/files/FinderInfoStore.h"

namespace platform::files {

class ReachedName;

struct ItemLook {
  struct stat info {};
  FinderTypes types;  // of a file, when asked for
};

// The item at `path` (absolute and normal), a link there followed by the
// rule when `followLast` (else the link itself is the item): noErr; fnfErr
// when nothing is there (a link leading nowhere too); permErr for a link on
// the way, or one followed at the name, that the rule does not follow;
// dirNFErr for a folder on the way that is missing or none.
OSErr lookAtItem(const std::string& path, bool followLast, bool withTypes, ItemLook& look);
// The item `name` of the folder held as `folder`, whose path is
// `folderPath`: looked at through that descriptor without following a
// link; a link there is followed as lookAtItem follows one (one that
// leads nowhere is looked at itself, a file of no type); fnfErr only when
// nothing is at the name.
OSErr lookAtItemIn(int folder, const std::string& folderPath, const std::string& name, ItemLook& look);
// Reaches the folder at `path` by the rule, held in `reached`: noErr;
// dirNFErr where no folder is there; permErr for a link the rule does not
// follow on the way, or a folder that may not be read.
OSErr reachFolderToLook(const std::string& path, ReachedName& reached);

}  // namespace platform::files
