// A file locked for as long as the object lives: the platform's file
// manager, which asks the file system for write access when a file is
// opened for writing, then finds it refused. Clearing the file's write bits
// stops an ordinary user only; a process with root's privileges writes
// through them, so the file then also gets the file system's immutable
// attribute (no writing, renaming or deleting for anyone, as with a locked
// file). The test fails at once when the file stays writable.
#pragma once

#include <filesystem>

namespace setuitest {

class LockedFile {
 public:
  explicit LockedFile(std::filesystem::path path);
  ~LockedFile();
  LockedFile(const LockedFile&) = delete;
  LockedFile& operator=(const LockedFile&) = delete;

 private:
  std::filesystem::path path_;
  std::filesystem::perms saved_;
  bool immutable_ = false;
};

}  // namespace setuitest
