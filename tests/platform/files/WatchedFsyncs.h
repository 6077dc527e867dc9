// Every fsync of the test program passes through here (the program's own
// definition comes before the C library's), so that a test can see what is
// flushed, and when, and make a flush fail as a disk failing its write-back
// would.
#pragma once

#include <functional>
#include <string>

namespace platform::files::testing {

// Called at each fsync with the path its descriptor has at that moment:
// answers the error the call fails with, or 0 to flush as usual.
using FsyncWatch = std::function<int(const std::string& path)>;

// Watches every fsync while it lives (one at a time).
class WatchedFsyncs {
 public:
  explicit WatchedFsyncs(FsyncWatch watch);
  ~WatchedFsyncs();
  WatchedFsyncs(const WatchedFsyncs&) = delete;
  WatchedFsyncs& operator=(const WatchedFsyncs&) = delete;
};

}  // namespace platform::files::testing
