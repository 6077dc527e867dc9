// Finder type and creator of files, kept beside the data: in the extended
// attribute kFinderInfoAttribute (8 bytes, big-endian type then creator) or,
// where the file system refuses extended attributes, in a sidecar file of the
// same 8 bytes: <folder>/kSidecarFolderName/<name>. An item with neither, or
// with a record that is not 8 bytes, has type 0 and creator 0.
//
// The sidecar is reached through the file's folder, held by descriptor, as a
// place the person names (ReachedName.h, PlaceRule::kNamed): the sidecar
// folder is used only when it is a folder (no link) that the rule lets this
// user use in its folder, so that in a sticky folder others may write in,
// one another user made first is neither read (no type) nor written
// (permErr). A record is opened without following a link and without
// blocking, and read only when it is a regular file of 8 bytes; it is
// written into only when it is a regular file of this user's that the rule
// lets this user write into (in a sticky sidecar folder others may write
// in, none with more than one name), opened through the entry looked at,
// or made anew (O_EXCL), never truncated through a link.
#pragma once

#include <cstddef>
#include <string>

#include "MacTypes.h"

namespace platform::files {

constexpr char kFinderInfoAttribute[] = "user.platform.finderinfo";
constexpr char kSidecarFolderName[] = ".platform-finderinfo";
constexpr std::size_t kFinderInfoRecordBytes = 8;

struct FinderTypes {
  OSType type = 0;
  OSType creator = 0;
};

// The file named `name` in the folder open as `folder` (O_PATH is enough),
// which `file` is a descriptor of: open on it, or holding it with O_PATH.
// Its extended attribute is reached through `file` (one holding a regular
// file or a folder is opened through `folder` to read, and used only when
// it is still that very file, so /proc is not needed; anything else, or a
// file this user may not read, through /proc/self/fd/<file>), its sidecar
// through `folder`; neither is reached through its path.
FinderTypes readFinderTypesAt(int folder, const std::string& name, int file);
// noErr, or the error; permErr where the sidecar folder or record is one
// this user may not write into.
OSErr writeFinderTypesAt(int folder, const std::string& name, int file, const FinderTypes& types);
// The sidecar (if any) follows a file renamed in `folder` or deleted from it;
// the extended attribute goes with the file by itself.
void moveFinderTypesAt(int folder, const std::string& from, const std::string& to);
void removeFinderTypesAt(int folder, const std::string& name);

// The same for the file at `path`, reached by the named rule (a link there
// followed as that rule allows).
FinderTypes readFinderTypes(const std::string& path);
// Gives the file open as `fd` the type and creator in its extended
// attribute: 0, ENOTSUP where the file system keeps no extended attributes
// there (or tests say so: a sidecar under the file's name then keeps
// them), or errno.
int writeFinderTypesAttribute(int fd, const FinderTypes& types);

// Tests: behave as on a file system without extended attributes (false), or
// as the file system does (true, the default and the state after reset).
void setExtendedAttributesAvailableForTests(bool available);

}  // namespace platform::files
