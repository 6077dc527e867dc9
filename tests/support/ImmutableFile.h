// The file system's immutable attribute (chattr +i: no writing, renaming or
// deleting for anyone, root included), for tests that need a file nobody
// may replace.
#pragma once

#include <string>

namespace testsupport {

// Sets or clears the immutable attribute of `path`: false where the file
// system or this user cannot (it takes root, or the capability).
bool setImmutable(const std::string& path, bool immutable);

}  // namespace testsupport
