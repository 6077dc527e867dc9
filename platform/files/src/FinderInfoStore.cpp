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
#include "platform/files/FileLocations.h"
#include "platform/files/PendingFile.h"
#include "platform/files/PosixErrors.h"
#include "platform/files/PosixPath.h"
#include "platform/files/ReachedName.h"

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

// Errors by which a file system says it keeps no extended attributes (here).
bool refusesAttributes(int error) { return error == ENOTSUP || error == EPERM; }

// Whether `file` only holds its file (O_PATH), which the attribute calls on a
// descriptor do not take.
bool onlyHolds(int file) {
  const int flags = ::fcntl(file, F_GETFL);
  return flags >= 0 && (flags & O_PATH) != 0;
}

// The entry `name` in `folder`, held as `file`, opened to read when it is a
// regular file or a folder and is still the very one held: -1 otherwise. A
// FIFO or a device is never opened, as its open could wait or act.
int openHeld(int folder, const std::string& name, int file) {
  struct stat held {};
  if (::fstat(file, &held) != 0 || !(S_ISREG(held.st_mode) || S_ISDIR(held.st_mode))) return -1;
  const int fd = ::openat(folder, name.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat opened {};
  if (::fstat(fd, &opened) == 0 && sameFile(opened, held)) return fd;
  ::close(fd);
  return -1;
}

// `onDescriptor`'s answer for a descriptor of `file` the attribute calls
// take: `file` itself, or, where it only holds its file, that file opened
// through its folder (so that no /proc is needed). A file that cannot be so
// opened (a FIFO, a device, a link, one this user may not read) is reached
// through the path the kernel resolves by `file` alone: `onPath`'s answer
// (ENOTSUP where there is no such path).
template <typename OnDescriptor, typename OnPath>
ssize_t withAttributesOf(int folder, const std::string& name, int file, OnDescriptor onDescriptor, OnPath onPath) {
  if (!onlyHolds(file)) return onDescriptor(file);
  const int opened = openHeld(folder, name, file);
  if (opened < 0) {
    const ssize_t answer = onPath(descriptorPath(file));
    // No path leads to it where /proc is not mounted (a container, a
    // chroot): its record is kept beside it, as where the file system
    // keeps no attributes, rather than the file said to be missing.
    if (answer < 0 && errno == ENOENT) errno = ENOTSUP;
    return answer;
  }
  const ssize_t answer = onDescriptor(opened);
  const int error = errno;
  ::close(opened);
  errno = error;
  return answer;
}

bool readAttribute(int folder, const std::string& name, int file, Record& record) {
  if (!gExtendedAttributesAvailable.load()) return false;
  const ssize_t got = withAttributesOf(
      folder, name, file, [&](int fd) { return ::fgetxattr(fd, kFinderInfoAttribute, record.data(), record.size()); },
      [&](const std::string& path) {
        return ::getxattr(path.c_str(), kFinderInfoAttribute, record.data(), record.size());
      });
  return got == ssize_t(record.size());
}

int writeAttribute(int folder, const std::string& name, int file, const Record& record) {
  return int(withAttributesOf(
      folder, name, file,
      [&](int fd) { return ssize_t(::fsetxattr(fd, kFinderInfoAttribute, record.data(), record.size(), 0)); },
      [&](const std::string& path) {
        return ssize_t(::setxattr(path.c_str(), kFinderInfoAttribute, record.data(), record.size(), 0));
      }));
}

// The sidecar folder in `folder`, held (O_PATH), when it is a folder (no
// link) that the named rule lets this user write in there; -1 otherwise,
// with errno ENOENT when nothing is there, EACCES when something else is.
int openSidecarFolder(int folder) {
  ReachedName sidecar(PlaceRule::kNamed);
  int error = sidecar.reachIn(folder, kSidecarFolderName, false);
  if (error == 0 && !sidecar.found()) error = ENOENT;
  if (error == 0 && (!S_ISDIR(sidecar.info().st_mode) || !sidecar.may(Use::kWrite))) error = EACCES;
  const int fd = error == 0 ? ::fcntl(sidecar.entry(), F_DUPFD_CLOEXEC, 0) : -1;
  if (error != 0) errno = error;
  return fd;
}

bool readSidecar(int folder, const std::string& name, Record& record) {
  const int sidecar = openSidecarFolder(folder);
  if (sidecar < 0) return false;
  const int fd = ::openat(sidecar, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  ::close(sidecar);
  if (fd < 0) return false;
  struct stat info {};
  // One byte more than a record, to tell a record from a longer file.
  std::array<UInt8, kFinderInfoRecordBytes + 1> buffer{};
  const bool isRecord = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
                        ::pread(fd, buffer.data(), buffer.size(), 0) == ssize_t(record.size());
  ::close(fd);
  if (isRecord) std::copy_n(buffer.begin(), record.size(), record.begin());
  return isRecord;
}

// The record `name` in the sidecar folder, open to write: made anew
// (O_EXCL), or the one there when it is a regular file of this user's that
// the named rule lets this user write into, opened through the entry looked
// at. A link, FIFO or another user's file there is not written (EACCES),
// nor, in a sticky sidecar folder others may write in, a file with more
// than one name (EPERM).
int openRecordToWrite(int sidecar, const std::string& name) {
  const int fd = ::openat(sidecar, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd >= 0 || errno != EEXIST) return fd;
  ReachedName record(PlaceRule::kNamed);
  int error = record.reachIn(sidecar, name, false);
  if (error == 0 && (!record.found() || !S_ISREG(record.info().st_mode) || record.info().st_uid != ::geteuid())) {
    error = EACCES;
  }
  if (error == 0) return record.open(O_WRONLY);
  errno = error;
  return -1;
}

OSErr writeSidecar(int folder, const std::string& name, const Record& record) {
  int sidecar = openSidecarFolder(folder);
  if (sidecar < 0 && errno == ENOENT) {
    if (::mkdirat(folder, kSidecarFolderName, 0777) != 0 && errno != EEXIST) return osErrFromErrno(errno);
    sidecar = openSidecarFolder(folder);
  }
  if (sidecar < 0) return osErrFromErrno(errno);
  const int fd = openRecordToWrite(sidecar, name);
  const int openError = errno;
  ::close(sidecar);
  if (fd < 0) return osErrFromErrno(openError);
  const ssize_t put = ::pwrite(fd, record.data(), record.size(), 0);
  int error = put < 0 ? errno : 0;
  // A longer record left by anything else ends after the new one.
  if (put == ssize_t(record.size()) && ::ftruncate(fd, off_t(record.size())) != 0) error = errno;
  ::close(fd);
  if (error != 0) return osErrFromErrno(error);
  return put == ssize_t(record.size()) ? OSErr(noErr) : OSErr(dskFulErr);
}

}  // namespace

FinderTypes readFinderTypesAt(int folder, const std::string& name, int file) {
  Record record{};
  if (readAttribute(folder, name, file, record) || readSidecar(folder, name, record)) return decode(record);
  return {};
}

OSErr writeFinderTypesAt(int folder, const std::string& name, int file, const FinderTypes& types) {
  const Record record = encode(types);
  if (gExtendedAttributesAvailable.load()) {
    if (writeAttribute(folder, name, file, record) == 0) return noErr;
    if (!refusesAttributes(errno)) return osErrFromErrno(errno);
  }
  return writeSidecar(folder, name, record);
}

void moveFinderTypesAt(int folder, const std::string& from, const std::string& to) {
  const int sidecar = openSidecarFolder(folder);
  if (sidecar < 0) return;
  // Most files have no record: then there is nothing to move.
  ::renameat(sidecar, from.c_str(), sidecar, to.c_str());
  ::close(sidecar);
}

void removeFinderTypesAt(int folder, const std::string& name) {
  const int sidecar = openSidecarFolder(folder);
  if (sidecar < 0) return;
  const bool removed = ::unlinkat(sidecar, name.c_str(), 0) == 0;
  ::close(sidecar);
  // Gone once empty, so that the folder itself can be deleted.
  if (removed) ::unlinkat(folder, kSidecarFolderName, AT_REMOVEDIR);
}

FinderTypes readFinderTypes(const std::string& path) {
  ReachedName reached(PlaceRule::kNamed);
  if (reachItem(path, true, reached) != noErr || !reached.found()) return {};
  return readFinderTypesAt(reached.folder(), reached.name(), reached.entry());
}

int writeFinderTypesAttribute(int fd, const FinderTypes& types) {
  if (!gExtendedAttributesAvailable.load()) return ENOTSUP;
  const Record record = encode(types);
  if (::fsetxattr(fd, kFinderInfoAttribute, record.data(), record.size(), 0) == 0) return 0;
  return refusesAttributes(errno) ? ENOTSUP : errno;
}

void setExtendedAttributesAvailableForTests(bool available) { gExtendedAttributesAvailable.store(available); }

}  // namespace platform::files
