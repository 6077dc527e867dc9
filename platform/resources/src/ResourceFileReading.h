// Reads a resource file from the file system and decodes it.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <vector>

#include "MacTypes.h"
#include "platform/resources/ResourceContainer.h"

namespace platform::resources {

// Closes the descriptor when it goes.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// Opens the resource file at `path` to read. A resource file is loaded as
// code is: from a folder held to the load rule (platform/files/LoadFolder.h),
// through its descriptor. -1 with `err`: fnfErr when it does not exist or is
// a folder, permErr when the rule refuses it, the system's error else. Each
// failure of these functions keeps why for resourceFileFailure
// (ResourceFiles.h).
int openResourceFileToRead(const std::filesystem::path& path, OSErr& err);
// noErr and the file's resources, the file opened as above; its status when
// it cannot be opened or read, mapReadErr when it is larger than a resource
// file can be or not a well-formed one.
OSErr readResourceFile(const std::filesystem::path& path, std::vector<Resource>& resources);
// The same for the file open on `fd`, read from where it stands; `path` is
// the name it was opened by, for the words of a failure.
OSErr readOpenResourceFile(int fd, const std::filesystem::path& path, std::vector<Resource>& resources);

}  // namespace platform::resources
