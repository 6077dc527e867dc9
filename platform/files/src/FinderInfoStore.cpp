#include "platform/files/FinderInfoStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>

#include "MacErrors.h"
#include "platform/ByteOrder.h"
#include "platform/files/PosixErrors.h"
#include "platform/files/PosixPath.h"

namespace platform::files {
namespace {

using Record = std::array<UInt8, kFinderInfoRecordBytes>;

std::atomic<bool> gExtendedAttributesAvailable{true};

Record encode(const FinderTypes& types) {
  Record record{};
  BigEndianWriter writer(record);
  writer.u32(types.type);
  writer.u32(types.creator);
  return record;
}

FinderTypes decode(const Record& record) {
  BigEndianReader reader(record);
  FinderTypes types;
  types.type = reader.u32();
  types.creator = reader.u32();
  return types;
}

std::string sidecarFolder(const std::string& path) { return joinPath(parentPath(path), kSidecarFolderName); }

std::string sidecarPath(const std::string& path) { return joinPath(sidecarFolder(path), leafOf(path)); }

// Errors by which a file system says it keeps no extended attributes (here).
bool refusesAttributes(int error) { return error == ENOTSUP || error == EPERM; }

bool readAttribute(const std::string& path, Record& record) {
  if (!gExtendedAttributesAvailable.load()) return false;
  ssize_t got = ::getxattr(path.c_str(), kFinderInfoAttribute, record.data(), record.size());
  return got == ssize_t(record.size());
}

bool readSidecar(const std::string& path, Record& record) {
  int fd = ::open(sidecarPath(path).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  // One byte more than a record, to tell a record from a longer file.
  std::array<UInt8, kFinderInfoRecordBytes + 1> buffer{};
  ssize_t got = ::pread(fd, buffer.data(), buffer.size(), 0);
  ::close(fd);
  if (got != ssize_t(record.size())) return false;
  std::copy_n(buffer.begin(), record.size(), record.begin());
  return true;
}

OSErr writeSidecar(const std::string& path, const Record& record) {
  std::string folder = sidecarFolder(path);
  if (::mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST) return osErrFromErrno(errno);
  int fd = ::open(sidecarPath(path).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return osErrFromErrno(errno);
  ssize_t put = ::pwrite(fd, record.data(), record.size(), 0);
  int error = put < 0 ? errno : 0;
  ::close(fd);
  if (put == ssize_t(record.size())) return noErr;
  return error ? osErrFromErrno(error) : OSErr(dskFulErr);
}

}  // namespace

FinderTypes readFinderTypes(const std::string& path) {
  Record record{};
  if (readAttribute(path, record) || readSidecar(path, record)) return decode(record);
  return {};
}

OSErr writeFinderTypes(const std::string& path, const FinderTypes& types) {
  Record record = encode(types);
  if (gExtendedAttributesAvailable.load()) {
    if (::setxattr(path.c_str(), kFinderInfoAttribute, record.data(), record.size(), 0) == 0) {
      return noErr;
    }
    if (!refusesAttributes(errno)) return osErrFromErrno(errno);
  }
  return writeSidecar(path, record);
}

void moveFinderTypes(const std::string& from, const std::string& to) {
  // Most files have no sidecar: then there is nothing to move.
  ::rename(sidecarPath(from).c_str(), sidecarPath(to).c_str());
}

void removeFinderTypes(const std::string& path) {
  if (::unlink(sidecarPath(path).c_str()) == 0) {
    // Gone once empty, so that the folder itself can be deleted.
    ::rmdir(sidecarFolder(path).c_str());
  }
}

int writeFinderTypesAttribute(int fd, const FinderTypes& types) {
  if (!gExtendedAttributesAvailable.load()) return ENOTSUP;
  const Record record = encode(types);
  if (::fsetxattr(fd, kFinderInfoAttribute, record.data(), record.size(), 0) == 0) return 0;
  return refusesAttributes(errno) ? ENOTSUP : errno;
}

void setExtendedAttributesAvailableForTests(bool available) { gExtendedAttributesAvailable.store(available); }

}  // namespace platform::files
