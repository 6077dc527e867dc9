#include "ResourceFileReading.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "MacErrors.h"
#include "platform/files/PosixErrors.h"

namespace platform::resources {
namespace {

// Reads exactly bytes.size() bytes; the status of the first failure.
OSErr readAll(int fd, std::vector<UInt8>& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return platform::files::osErrFromErrno(errno);
    if (n == 0) return eofErr;  // the file shrank while being read
    done += std::size_t(n);
  }
  return noErr;
}

}  // namespace

OSErr readResourceFile(const std::filesystem::path& path, std::vector<Resource>& resources) {
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.get() < 0) return platform::files::osErrFromErrno(errno);
  return readOpenResourceFile(file.get(), resources);
}

OSErr readOpenResourceFile(int fd, std::vector<Resource>& resources) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) return platform::files::osErrFromErrno(errno);
  if (!S_ISREG(info.st_mode)) return fnfErr;
  if (std::uintmax_t(info.st_size) > kMaxResourceFileBytes) return mapReadErr;

  std::vector<UInt8> bytes(std::size_t(info.st_size));
  if (OSErr err = readAll(fd, bytes); err != noErr) return err;
  auto decoded = decodeResourceFile(bytes);
  if (!decoded) return mapReadErr;
  resources = std::move(*decoded);
  return noErr;
}

}  // namespace platform::resources
