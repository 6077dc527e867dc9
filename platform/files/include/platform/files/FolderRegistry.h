// Folder IDs: 32-bit numbers handed out for directory paths, stable for the
// life of the process (until reset). The root is always fsRtDirID; the
// pseudo-folder that holds it (the empty path) is fsRtParID.
//
// Thread-safe; one instance per process.
#pragma once

#include <mutex>
#include <string>
#include <unordered_map>

#include "MacTypes.h"

namespace platform::files {

class FolderRegistry {
 public:
  static FolderRegistry& instance();

  // The ID of an absolute, normal path (see PosixPath.h), given out on first
  // use. Whether the path is a directory is the caller's concern.
  SInt32 idFor(const std::string& path);
  // The path of an ID; false for an ID never given out.
  bool pathFor(SInt32 id, std::string& path) const;
  // A folder was renamed from `from` to `to`: its ID and those below it follow
  // it; IDs of folders that were at `to` before are forgotten.
  void moveFolder(const std::string& from, const std::string& to);
  // Forgets the IDs of the folder `path` and of those below it: they name
  // no folder any more, whatever is at the path later.
  void forgetFolder(const std::string& path);
  // The ID of the folder held open as `fd`, named by the path the kernel
  // resolves through that descriptor alone (PosixPath.h descriptorPath).
  // Its holder forgets it with forgetHeld before the descriptor closes, so
  // that the ID never names a folder opened later under the same number.
  SInt32 idForHeld(int fd);
  void forgetHeld(int fd);
  // Forgets every ID given out.
  void reset();

 private:
  FolderRegistry() = default;

  mutable std::mutex mutex_;
  std::unordered_map<std::string, SInt32> ids_;
  std::unordered_map<SInt32, std::string> paths_;
  SInt32 nextId_ = kFirstAssignedId;

  static constexpr SInt32 kFirstAssignedId = 16;
};

}  // namespace platform::files
