#include "platform/files/PrivateFolders.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <deque>

#include "MacErrors.h"
#include "platform/files/PosixErrors.h"

namespace platform::files {
namespace {

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
// What the kernel allows in one path resolution.
constexpr int kMostLinksOnAPath = 40;

// A name given with a parent: a link at its place is ELOOP or ENOTDIR, which
// means a planted item, not a missing one.
OSErr openFailure(int error) {
  if (error == ENOENT) return fnfErr;
  return error == ELOOP || error == ENOTDIR ? OSErr(permErr) : osErrFromErrno(error);
}

// Whether an item is the user's own or the system's.
bool ownedSafely(const struct stat& info) { return info.st_uid == ::geteuid() || info.st_uid == 0; }

// Whether no one but the user and the system may rename or replace what the
// folder holds: owned by one of them, and writable by others only when
// sticky (as /tmp).
bool holdsSafely(const struct stat& info) {
  bool othersMayRename = (info.st_mode & (S_IWGRP | S_IWOTH)) != 0 && (info.st_mode & S_ISVTX) == 0;
  return S_ISDIR(info.st_mode) && ownedSafely(info) && !othersMayRename;
}

// The components of `path` in order ("" and "." left out).
void appendSteps(const std::string& path, std::deque<std::string>& steps, bool atFront) {
  std::deque<std::string> found;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    std::string step = path.substr(start, end - start);
    if (!step.empty() && step != ".") found.push_back(std::move(step));
    start = end + 1;
  }
  steps.insert(atFront ? steps.begin() : steps.end(), found.begin(), found.end());
}

// The folder `fd` when it holds safely; else closed, -1 and permErr.
int safeOrClosed(int fd, OSErr& err) {
  struct stat info {};
  if (::fstat(fd, &info) == 0 && holdsSafely(info)) return fd;
  ::close(fd);
  err = permErr;
  return -1;
}

// The target of the link open (O_PATH) on `linkFd`; empty when unreadable.
std::string linkTarget(int linkFd) {
  std::string target(PATH_MAX, '\0');
  ssize_t length = ::readlinkat(linkFd, "", target.data(), target.size());
  target.resize(length > 0 ? std::size_t(length) : 0);
  return target;
}

int openRoot(OSErr& err) {
  int fd = ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    err = osErrFromErrno(errno);
    return -1;
  }
  return safeOrClosed(fd, err);
}

}  // namespace

bool isPrivateDescriptor(int fd) {
  struct stat info {};
  return ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() &&
         (info.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

int openHoldingFolder(const std::string& path, OSErr& err) {
  if (path.empty() || path[0] != '/') {
    err = permErr;
    return -1;
  }
  std::deque<std::string> steps;
  appendSteps(path, steps, false);
  int fd = openRoot(err);
  for (int links = 0; fd >= 0 && !steps.empty();) {
    const std::string step = std::move(steps.front());
    steps.pop_front();
    int next = ::openat(fd, step.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    struct stat info {};
    if (next < 0 || ::fstat(next, &info) != 0) {
      err = next < 0 && errno == ENOENT ? OSErr(fnfErr) : osErrFromErrno(errno);
      if (next >= 0) ::close(next);
      ::close(fd);
      return -1;
    }
    if (!S_ISLNK(info.st_mode)) {
      ::close(fd);
      fd = safeOrClosed(next, err);
      continue;
    }
    // A link is followed only where it is the user's or the system's: in a
    // folder that holds safely, no one else could have put it there.
    std::string target = linkTarget(next);
    ::close(next);
    if (!ownedSafely(info) || ++links > kMostLinksOnAPath || target.empty()) {
      ::close(fd);
      err = permErr;
      return -1;
    }
    appendSteps(target, steps, true);
    if (target[0] == '/') {
      ::close(fd);
      fd = openRoot(err);
    }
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
