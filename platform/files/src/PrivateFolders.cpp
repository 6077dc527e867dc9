#include "platform/files/PrivateFolders.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "MacErrors.h"
#include "platform/files/PosixErrors.h"

namespace platform::files {
namespace {

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// Whether the folder open on `fd` is the user's alone: owned by the user,
// with no access for group or others.
bool isPrivateDescriptor(int fd) {
  struct stat info {};
  return ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() &&
         (info.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

// A name given with a parent: a link at its place is ELOOP or ENOTDIR, which
// means a planted item, not a missing one.
OSErr openFailure(int error) {
  if (error == ENOENT) return fnfErr;
  return error == ELOOP || error == ENOTDIR ? OSErr(permErr) : osErrFromErrno(error);
}

}  // namespace

int openHoldingFolder(const std::string& path, OSErr& err) {
  int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    err = osErrFromErrno(errno);
    return -1;
  }
  struct stat info {};
  bool ownedSafely = ::fstat(fd, &info) == 0 && (info.st_uid == ::geteuid() || info.st_uid == 0);
  bool othersMayRename = (info.st_mode & (S_IWGRP | S_IWOTH)) != 0 && (info.st_mode & S_ISVTX) == 0;
  if (!ownedSafely || othersMayRename) {
    ::close(fd);
    err = permErr;
    return -1;
  }
  return fd;
}

int openPrivateFolder(int parentFd, const std::string& name, bool make, OSErr& err) {
  if (make && ::mkdirat(parentFd, name.c_str(), S_IRWXU) != 0 && errno != EEXIST) {
    err = osErrFromErrno(errno);
    return -1;
  }
  int fd = ::openat(parentFd, name.c_str(), kFolderFlags);
  if (fd < 0) {
    err = openFailure(errno);
    return -1;
  }
  if (!isPrivateDescriptor(fd)) {
    ::close(fd);
    err = permErr;
    return -1;
  }
  return fd;
}

bool isPrivateFolder(const std::string& path) {
  int fd = ::open(path.c_str(), kFolderFlags);
  bool privateFolder = fd >= 0 && isPrivateDescriptor(fd);
  if (fd >= 0) ::close(fd);
  return privateFolder;
}

int openOwnFolder(const std::string& path, OSErr& err) {
  int fd = ::open(path.c_str(), kFolderFlags);
  if (fd < 0) {
    err = openFailure(errno);
    return -1;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || info.st_uid != ::geteuid() || (info.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
    ::close(fd);
    err = permErr;
    return -1;
  }
  return fd;
}

std::vector<std::string> namesInFolder(int folderFd) {
  std::vector<std::string> names;
  int listFd = ::dup(folderFd);
  if (listFd < 0) return names;
  DIR* listing = ::fdopendir(listFd);
  if (listing == nullptr) {
    ::close(listFd);
    return names;
  }
  // The copy shares the descriptor's position: list from the start.
  ::rewinddir(listing);
  while (const dirent* entry = ::readdir(listing)) {
    std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(std::move(name));
  }
  ::closedir(listing);
  return names;
}

void removeFolderAt(int parentFd, const std::string& name) {
  int fd = ::openat(parentFd, name.c_str(), kFolderFlags);
  if (fd < 0) {
    // A link or a file at the folder's place goes itself.
    if (errno == ELOOP || errno == ENOTDIR) ::unlinkat(parentFd, name.c_str(), 0);
    return;
  }
  for (const std::string& entry : namesInFolder(fd)) {
    if (::unlinkat(fd, entry.c_str(), 0) != 0 && (errno == EISDIR || errno == EPERM)) removeFolderAt(fd, entry);
  }
  ::close(fd);
  ::unlinkat(parentFd, name.c_str(), AT_REMOVEDIR);
}

}  // namespace platform::files
