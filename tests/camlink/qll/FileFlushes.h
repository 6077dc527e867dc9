// The host's flushes of its local files (fsync of a file and of its
// folder), watched: what the file was at each flush, and a folder's flush
// made to fail.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/files/PendingFile.h"

namespace qlltest {

class WatchedFlushes {
 public:
  // The file's mode and owner as one of its flushes put them on the disk.
  struct Flushed {
    mode_t mode;
    uid_t owner;
  };

  // `folderError`: the errno every flush of a folder fails with; 0 lets
  // them all be done.
  explicit WatchedFlushes(int folderError = 0) {
    platform::files::flushFilesWithForTests([this, folderError](int fd) {
      struct stat info {};
      ::fstat(fd, &info);
      if (S_ISDIR(info.st_mode) && folderError != 0) {
        errno = folderError;
        return -1;
      }
      if (S_ISREG(info.st_mode)) files.push_back({mode_t(info.st_mode & 07777), info.st_uid});
      return ::fsync(fd);
    });
  }
  ~WatchedFlushes() { platform::files::flushFilesWithForTests({}); }
  WatchedFlushes(const WatchedFlushes&) = delete;
  WatchedFlushes& operator=(const WatchedFlushes&) = delete;

  std::vector<Flushed> files;  // each flush of a file, in order
};

}  // namespace qlltest
