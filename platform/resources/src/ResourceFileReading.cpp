#include "ResourceFileReading.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "MacErrors.h"
#include "platform/files/LoadFolder.h"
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

int openResourceFileToRead(const std::filesystem::path& path, OSErr& err) {
  err = fnfErr;
  if (path.empty() || !path.has_filename()) return -1;
  std::error_code failure;
  const std::filesystem::path absolute = std::filesystem::absolute(path, failure);
  if (failure) {
    err = platform::files::osErrFromErrno(failure.value());
    return -1;
  }
  const std::string name = absolute.filename().string();
  const files::HeldLoadFolder folder(absolute.parent_path().string());
  std::string reason;
  return folder.openFile(name, err, reason);
}

OSErr readResourceFile(const std::filesystem::path& path, std::vector<Resource>& resources) {
  OSErr err = noErr;
  FileDescriptor file(openResourceFileToRead(path, err));
  if (file.get() < 0) return err;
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
