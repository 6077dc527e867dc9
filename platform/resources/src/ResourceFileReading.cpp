/*
 * Opens resource files through a held load folder, reads them whole and decodes them.
 * openResourceFileToRead makes the path absolute and opens the file through its folder.
 * readOpenResourceFile checks that it is a plain file within the size limit, reads every byte and
 * decodes. Each failure records a sentence in the thread-local tFailure through failed, which
 * resourceFileFailure returns; each opening clears it first.
 */
#include "ResourceFileReading.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include "MacErrors.h"
#include "platform/files/LoadFolder.h"
#include "platform/files/PosixErrors.h"
#include "platform/resources/ResourceFiles.h"

namespace platform::resources {
namespace {

// Why this thread's last opening of a resource file failed; empty after one
// that succeeded.
thread_local std::string tFailure;

// `err`, with why it happened kept for resourceFileFailure.
OSErr failed(OSErr err, std::string why) {
  // Overwrites, so only the latest failure's reason is kept.
  tFailure = std::move(why);
  return err;
}

std::string cannotRead(const std::filesystem::path& path, int error) {
  // Adds the system's text for the errno value.
  return "cannot read " + path.string() + ": " + std::strerror(error);
}

std::string damaged(const std::filesystem::path& path, const char* how) {
  return path.string() + " is damaged: " + how;
}

// Reads exactly bytes.size() bytes of the file `path` names; the status of
// the first failure.
OSErr readAll(int fd, const std::filesystem::path& path, std::vector<UInt8>& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
    // A read interrupted by a signal is retried.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return failed(platform::files::osErrFromErrno(errno), cannotRead(path, errno));
    // Getting zero bytes before the end means the file shrank after fstat sized the buffer.
    if (n == 0) return failed(eofErr, "cannot read " + path.string() + ": it shrank while being read");
    done += std::size_t(n);
  }
  return noErr;
}

}  // namespace

std::string resourceFileFailure() { return tFailure; }

int openResourceFileToRead(const std::filesystem::path& path, OSErr& err) {
  // Cleared first, so an opening that succeeds leaves it empty.
  tFailure.clear();
  // A path such as "dir/" has no filename and is refused here.
  if (path.empty() || !path.has_filename()) {
    err = failed(fnfErr, "no resource file was named");
    return -1;
  }
  std::error_code failure;
  // Making the path absolute lets parent_path name the real folder even for a bare name like
  // "a.rsrc".
  const std::filesystem::path absolute = std::filesystem::absolute(path, failure);
  if (failure) {
    err = failed(platform::files::osErrFromErrno(failure.value()), cannotRead(path, failure.value()));
    return -1;
  }
  const std::string name = absolute.filename().string();
  const files::HeldLoadFolder folder(absolute.parent_path().string());
  std::string reason;
  int fd = folder.openFile(name, err, reason);
  // A folder refused names only itself: the file is named too.
  if (fd < 0) failed(err, folder.held() ? reason : absolute.string() + " is not read: " + reason);
  return fd;
}

OSErr readResourceFile(const std::filesystem::path& path, std::vector<Resource>& resources) {
  OSErr err = noErr;
  FileDescriptor file(openResourceFileToRead(path, err));
  if (file.get() < 0) return err;
  return readOpenResourceFile(file.get(), path, resources);
}

OSErr readOpenResourceFile(int fd, const std::filesystem::path& path, std::vector<Resource>& resources) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) return failed(platform::files::osErrFromErrno(errno), cannotRead(path, errno));
  // Directories and devices are refused as fnfErr.
  if (!S_ISREG(info.st_mode)) return failed(fnfErr, path.string() + " is not a plain file");
  // The size is checked before a buffer of st_size bytes is allocated.
  if (std::uintmax_t(info.st_size) > kMaxResourceFileBytes) {
    return failed(mapReadErr, damaged(path, "it is larger than a resource file can be"));
  }

  std::vector<UInt8> bytes(std::size_t(info.st_size));
  if (OSErr err = readAll(fd, path, bytes); err != noErr) return err;
  auto decoded = decodeResourceFile(bytes);
  // The decoder's own reason is not asked for, so the message stays general.
  if (!decoded) return failed(mapReadErr, damaged(path, "it is not a well-formed resource file"));
  resources = std::move(*decoded);
  return noErr;
}

}  // namespace platform::resources
