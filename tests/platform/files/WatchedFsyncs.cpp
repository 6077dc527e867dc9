/*
 * Routes each fsync through the watch a living WatchedFsyncs installs: under the mutex, it names
 * the descriptor by its /proc link and fstat status, and a nonzero answer from the watch fails the
 * call with that errno.
 */
#include "WatchedFsyncs.h"

#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <mutex>

namespace platform::files::testing {
namespace {

std::mutex gFsyncWatchMutex;
FsyncWatch gFsyncWatch;

std::string pathOfDescriptor(int fd) {
  std::array<char, 4096> path{};
  const std::string link = "/proc/self/fd/" + std::to_string(fd);
  // At most one byte short of the buffer is read; a link that cannot be read gives an empty path
  // rather than an error.
  const ssize_t length = ::readlink(link.c_str(), path.data(), path.size() - 1);
  return length < 0 ? std::string() : std::string(path.data(), std::size_t(length));
}

}  // namespace

WatchedFsyncs::WatchedFsyncs(FsyncWatch watch) {
  std::lock_guard guard(gFsyncWatchMutex);
  gFsyncWatch = std::move(watch);
}

WatchedFsyncs::~WatchedFsyncs() {
  std::lock_guard guard(gFsyncWatchMutex);
  gFsyncWatch = nullptr;
}

}  // namespace platform::files::testing

extern "C" int fsync(int fd) {
  using namespace platform::files::testing;
  {
    std::lock_guard guard(gFsyncWatchMutex);
    if (gFsyncWatch) {
      FlushedFile flushed{pathOfDescriptor(fd), {}};
      ::fstat(fd, &flushed.status);
      if (const int error = gFsyncWatch(flushed); error != 0) {
        errno = error;
        return -1;
      }
    }
  }
  // Flushing through the raw system call keeps this definition, which replaces the library's
  // fsync, from calling itself.
  return int(::syscall(SYS_fsync, fd));
}
