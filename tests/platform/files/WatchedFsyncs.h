// Every fsync of the test program passes through here (the program's own
// definition comes before the C library's), so that a test can see what is
// flushed, and when, and make a flush fail as a disk failing its write-back
// would.
#pragma once

#include <sys/stat.h>

#include <functional>
#include <string>

namespace platform::files::testing {

// What an fsync is asked to flush: the path its descriptor has at that
// moment (a file with no name has its folder's, "/#<inode> (deleted)"),
// and its status.
struct FlushedFile {
  std::string path;
  struct stat status;
};

// Called at each fsync: answers the error the call fails with, or 0 to
// flush as usual.
using FsyncWatch = std::function<int(const FlushedFile& flushed)>;

// Watches every fsync while it lives (one at a time).
class WatchedFsyncs {
 public:
  explicit WatchedFsyncs(FsyncWatch watch);
  ~WatchedFsyncs();
  WatchedFsyncs(const WatchedFsyncs&) = delete;
  WatchedFsyncs& operator=(const WatchedFsyncs&) = delete;
};

}  // namespace platform::files::testing
