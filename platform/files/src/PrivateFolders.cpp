#include "platform/files/PrivateFolders.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "MacErrors.h"
#include "platform/files/PosixErrors.h"
#include "platform/files/ReachedName.h"

namespace platform::files {
namespace {

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
// A name given with a parent: a link at its place is ELOOP or ENOTDIR, which
// means a planted item, not a missing one.
OSErr openFailure(int error) {
  if (error == ENOENT) return fnfErr;
  return error == ELOOP || error == ENOTDIR ? OSErr(permErr) : osErrFromErrno(error);
}

}  // namespace

bool isPrivateDescriptor(int fd) {
  struct stat info {};
  return ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() &&
         (info.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

int openHoldingFolder(const std::string& path, OSErr& err) {
  ReachedName reached(PlaceRule::kPrivate);
  if (const int error = reached.reachFolder(path)) {
    // A folder or a link the rule does not pass is no missing folder.
    err = error == EACCES ? OSErr(permErr) : openFailure(error);
    return -1;
  }
  return reached.takeFolder();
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
  OSErr err = noErr;
  std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos || slash + 1 == path.size()) return false;
  int holdingFd = openHoldingFolder(slash == 0 ? "/" : path.substr(0, slash), err);
  if (holdingFd < 0) return false;
  int fd = openPrivateFolder(holdingFd, path.substr(slash + 1), false, err);
  ::close(holdingFd);
  if (fd >= 0) ::close(fd);
  return fd >= 0;
}

int makeFolderByPrivateRule(const std::string& path) {
  ReachedName holding(PlaceRule::kPrivate);
  if (const int error = holding.reachLast(path, true)) return error;
  if (holding.found()) return EEXIST;
  return ::mkdirat(holding.folder(), holding.name().c_str(), S_IRWXU) == 0 ? 0 : errno;
}

int openOwnFolder(const std::string& path, bool make, OSErr& err) {
  int fd = openHoldingFolder(path, err);
  if (fd < 0 && err == fnfErr && make) {
    const int error = makeFolderByPrivateRule(path);
    if (error != 0 && error != EEXIST) return -1;
    err = noErr;
    fd = openHoldingFolder(path, err);
  }
  if (fd < 0) return -1;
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
  // Closed on exec, as every descriptor here: a program another thread starts
  // meanwhile gets no copy.
  int listFd = ::fcntl(folderFd, F_DUPFD_CLOEXEC, 0);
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
