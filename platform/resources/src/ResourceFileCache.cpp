/*
 * Keeps decoded resource files by path in one process-wide map under a mutex. cachedResourceFile
 * opens the file and reads its device, inode, size and modification time from the descriptor. When
 * they match the kept version, it hands back the shared sorted resources. Otherwise it reads from
 * the same descriptor, replaces the entry and counts the read.
 */
#include "ResourceFileCache.h"

#include <sys/stat.h>

#include <cerrno>
#include <map>
#include <mutex>
#include <string>

#include "ResourceFileReading.h"
#include "MacErrors.h"
#include "platform/files/PosixErrors.h"

namespace platform::resources {
namespace {

// What tells one version of a file from another without reading it.
struct FileVersion {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  // Nanoseconds are compared as well, so a same-size rewrite within one second is still noticed
  // where the filesystem records them.
  timespec modified{};

  bool operator==(const FileVersion& other) const {
    return device == other.device && inode == other.inode && size == other.size &&
           modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec;
  }
};

struct Kept {
  FileVersion version;
  OpenResourceFile::SortedResources resources;
};

struct Cache {
  std::mutex mutex;
  std::map<std::filesystem::path, Kept> files;  // guarded by mutex
  std::size_t reads = 0;                        // guarded by mutex
};

Cache& cache() {
  // A function-local static is constructed once, on first use.
  static Cache c;
  return c;
}

}  // namespace

OSErr cachedResourceFile(const std::filesystem::path& path, OpenResourceFile::SortedResources& resources) {
  OSErr err = noErr;
  const FileDescriptor file(openResourceFileToRead(path, err));
  if (file.get() < 0) return err;
  struct stat info {};
  // fstat on the opened descriptor makes the version describe exactly the file that is read below.
  if (::fstat(file.get(), &info) != 0) return platform::files::osErrFromErrno(errno);
  FileVersion version{info.st_dev, info.st_ino, info.st_size, info.st_mtim};
  Cache& c = cache();
  // The lock is held across the read, so all cache reads run one at a time.
  std::lock_guard guard(c.mutex);
  auto kept = c.files.find(path);
  if (kept != c.files.end() && kept->second.version == version) {
    resources = kept->second.resources;
    return noErr;
  }
  std::vector<Resource> read;
  // Counted before reading, so failed reads count as well.
  ++c.reads;
  if ((err = readOpenResourceFile(file.get(), path, read)) != noErr) {
    // After a failed read the path's entry is dropped.
    if (kept != c.files.end()) c.files.erase(kept);
    return err;
  }
  resources = sortedResources(std::move(read));
  // The cache and the caller share one pointer to the same read-only vector.
  c.files.insert_or_assign(path, Kept{version, resources});
  return noErr;
}

void forgetCachedResourceFiles() {
  Cache& c = cache();
  std::lock_guard guard(c.mutex);
  c.files.clear();
  c.reads = 0;
}

std::size_t cachedResourceFileReads() {
  Cache& c = cache();
  std::lock_guard guard(c.mutex);
  return c.reads;
}

}  // namespace platform::resources
