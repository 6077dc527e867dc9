#include "platform/files/CatalogListing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <ctime>
#include <mutex>
#include <string_view>

#include "MacErrors.h"
#include "platform/files/FinderInfoStore.h"
#include "platform/files/PartialPath.h"
#include "platform/files/PosixErrors.h"

namespace platform::files {
namespace {

// What tells one state of a folder from another.
struct FolderState {
  dev_t device = 0;
  ino_t inode = 0;
  timespec modified{};
  timespec changed{};
  off_t size = 0;
  nlink_t links = 0;
};

bool operator==(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

bool operator==(const FolderState& a, const FolderState& b) {
  return a.device == b.device && a.inode == b.inode && a.modified == b.modified && a.changed == b.changed &&
         a.size == b.size && a.links == b.links;
}

FolderState stateOf(const struct stat& info) {
  return {info.st_dev, info.st_ino, info.st_mtim, info.st_ctim, info.st_size, info.st_nlink};
}

std::int64_t nanoseconds(const timespec& t) { return std::int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec; }

// Whether a change made after `readFrom` (the file system's clock when the
// folder was looked at) is sure to move the folder's times away from
// `state`'s: they lie before it by more than the file system's clock step.
// Times in whole seconds may come from a file system that keeps two-second
// steps; others in steps of a tick at most (a millisecond allows for it).
bool settledBefore(const FolderState& state, const timespec& readFrom) {
  const bool wholeSeconds = state.modified.tv_nsec == 0 && state.changed.tv_nsec == 0;
  const std::int64_t step = wholeSeconds ? 2'000'000'000 : 1'000'000;
  const std::int64_t latest = std::max(nanoseconds(state.modified), nanoseconds(state.changed));
  return latest + step < nanoseconds(readFrom);
}

// The listing kept: that of the last folder read, while it may be trusted.
struct KeptListing {
  std::mutex mutex;
  bool kept = false;
  FolderState state;
  std::vector<std::string> names;
};

KeptListing& keptListing() {
  static KeptListing listing;
  return listing;
}

}  // namespace

OSErr listFolder(int folder, std::vector<std::string>& names) {
  names.clear();
  const int fd = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? OSErr(dirNFErr) : osErrFromErrno(errno);
  DIR* items = ::fdopendir(fd);
  if (items == nullptr) {
    const int error = errno;
    ::close(fd);
    return osErrFromErrno(error);
  }
  errno = 0;
  while (const dirent* entry = ::readdir(items)) {
    std::string_view name(entry->d_name);
    if (isValidItemName(name) && name != kSidecarFolderName) names.emplace_back(name);
  }
  const int error = errno;
  ::closedir(items);
  if (error != 0) return osErrFromErrno(error);
  std::sort(names.begin(), names.end());
  return noErr;
}

OSErr listedItem(int folder, std::size_t index, bool fresh, std::string& name) {
  struct stat info {};
  if (::fstat(folder, &info) != 0) return osErrFromErrno(errno);
  const FolderState now = stateOf(info);
  KeptListing& kept = keptListing();
  std::lock_guard guard(kept.mutex);
  if (fresh || index <= 1 || !kept.kept || !(kept.state == now)) {
    timespec readFrom{};
    ::clock_gettime(CLOCK_REALTIME_COARSE, &readFrom);
    kept.kept = false;
    if (::fstat(folder, &info) != 0) return osErrFromErrno(errno);
    kept.state = stateOf(info);
    if (OSErr err = listFolder(folder, kept.names)) return err;
    kept.kept = settledBefore(kept.state, readFrom);
  }
  if (index == 0 || index > kept.names.size()) return fnfErr;
  name = kept.names[index - 1];
  return noErr;
}

}  // namespace platform::files
