// Finder type and creator of files, kept beside the data: in the extended
// attribute kFinderInfoAttribute (8 bytes, big-endian type then creator) or,
// where the file system refuses extended attributes, in a sidecar file of the
// same 8 bytes: <folder>/kSidecarFolderName/<name>. An item with neither, or
// with a record that is not 8 bytes, has type 0 and creator 0.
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

FinderTypes readFinderTypes(const std::string& path);
OSErr writeFinderTypes(const std::string& path, const FinderTypes& types);
// The sidecar (if any) follows a file that is renamed or deleted; the
// extended attribute goes with the file by itself.
void moveFinderTypes(const std::string& from, const std::string& to);
void removeFinderTypes(const std::string& path);
// Gives the file open as `fd` the type and creator in its extended
// attribute: 0, ENOTSUP where the file system keeps no extended attributes
// there (or tests say so: a sidecar under the file's name then keeps
// them), or errno.
int writeFinderTypesAttribute(int fd, const FinderTypes& types);

// Tests: behave as on a file system without extended attributes (false), or
// as the file system does (true, the default and the state after reset).
void setExtendedAttributesAvailableForTests(bool available);

}  // namespace platform::files
