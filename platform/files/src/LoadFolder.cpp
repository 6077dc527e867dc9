#include "platform/files/LoadFolder.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <utility>

#include "MacErrors.h"
#include "platform/files/PosixErrors.h"
#include "platform/files/PosixPath.h"
#include "platform/files/PrivateFolders.h"

namespace platform::files {
namespace {

// As many links as the kernel follows in one path.
constexpr int kMostLinks = 40;

// A descriptor closed when it goes.
class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  void reset(int fd) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

std::string refused(const std::string& what, const std::string& fault) {
  return "nothing is loaded from " + what + ": " + fault;
}

std::string unread(const std::string& what, int error) { return "cannot read " + what + ": " + std::strerror(error); }

bool ownedSafely(const struct stat& info) { return info.st_uid == ::geteuid() || info.st_uid == 0; }

// What keeps the item at `place` from being loaded from, when anything does:
// an owner other than the user and the system, or write access for others.
// A folder on the way to it may let others write when it is sticky (as
// /tmp): no one else may rename or replace what the user or root put there.
std::string faultOf(const std::string& place, const struct stat& info, bool onTheWay = false) {
  if (!ownedSafely(info)) {
    return place + " is user " + std::to_string(info.st_uid) + "'s, neither this user's nor the system's";
  }
  const bool othersWrite = (info.st_mode & (S_IWGRP | S_IWOTH)) != 0;
  if (othersWrite && !(onTheWay && (info.st_mode & S_ISVTX) != 0)) {
    return place + " may be written by others than its owner";
  }
  return {};
}

// The path the kernel knows the folder open on `fd` by; `unknown` without /proc.
std::string kernelPathOf(int fd, const std::string& unknown) {
  char target[PATH_MAX];
  ssize_t length = ::readlink(descriptorPath(fd).c_str(), target, sizeof target);
  return length > 0 ? std::string(target, std::size_t(length)) : unknown;
}

// The fault of the folder open on `fd`, named `place`, or of a folder above
// it up to the root; empty when there is none, or when the climb failed
// (then `error` is the system's error). `onTheWay` when the folder is not
// the one loaded from but one on the way to it.
std::string faultUpFrom(int fd, const std::string& place, bool onTheWay, int& error) {
  Descriptor current(::fcntl(fd, F_DUPFD_CLOEXEC, 0));
  for (bool first = true; current.get() >= 0; first = false) {
    struct stat info {};
    Descriptor parent(::openat(current.get(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
    struct stat parentInfo {};
    if (::fstat(current.get(), &info) != 0 || parent.get() < 0 || ::fstat(parent.get(), &parentInfo) != 0) break;
    std::string fault =
        faultOf(first ? place : kernelPathOf(current.get(), "a folder above " + place), info, onTheWay || !first);
    if (!fault.empty()) return fault;
    if (parentInfo.st_dev == info.st_dev && parentInfo.st_ino == info.st_ino) return {};
    current.reset(parent.release());
  }
  error = errno;
  return {};
}

// Why openHoldingFolder refused `place`, the item `step` in the folder open
// on `parentFd`, which it took.
std::string whyNotHolding(int parentFd, const std::string& step, const std::string& place) {
  Descriptor item(::openat(parentFd, step.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
  struct stat info {};
  if (item.get() < 0 || ::fstat(item.get(), &info) != 0) return place + ": " + std::strerror(errno);
  if (S_ISLNK(info.st_mode)) {
    if (!ownedSafely(info)) return place + " is a link of user " + std::to_string(info.st_uid);
    return place + " is a link to a place refused, or one of too many links";
  }
  if (!S_ISDIR(info.st_mode)) return place + " is not a folder";
  std::string fault = faultOf(place, info);
  return fault.empty() ? place + " changed while it was looked at" : fault;
}

}  // namespace

int openLoadFolder(const std::string& path, OSErr& err, std::string& reason) {
  if (path.empty() || path[0] != '/') {
    err = permErr;
    reason = refused(path, "it is not an absolute path");
    return -1;
  }
  // Each folder the path names is held in turn, the walk checking the way
  // to it and the climb from it every folder above where it is.
  std::string place = "/";
  Descriptor held(openHoldingFolder(place, err));
  std::size_t start = 1;
  while (held.get() >= 0) {
    int error = 0;
    while (start < path.size() && path[start] == '/') ++start;
    const bool last = start >= path.size();
    if (std::string fault = faultUpFrom(held.get(), place, !last, error); !fault.empty() || error != 0) {
      err = error != 0 ? osErrFromErrno(error) : OSErr(permErr);
      reason = error != 0 ? unread(path, error) : refused(path, fault);
      return -1;
    }
    if (last) return held.release();
    std::size_t end = std::min(path.find('/', start), path.size());
    std::string step = path.substr(start, end - start);
    start = end;
    place = (place == "/" ? "" : place) + "/" + step;
    Descriptor next(openHoldingFolder(place, err));
    error = errno;
    if (next.get() < 0) {
      if (err == fnfErr) reason = refused(path, place + " does not exist");
      else if (err == permErr) reason = refused(path, whyNotHolding(held.get(), step, place));
      else reason = unread(path, error);
      return -1;
    }
    held.reset(next.release());
  }
  reason = unread(path, errno);
  return -1;
}

HeldLoadFolder::HeldLoadFolder(const std::string& path) : path_(path) {
  fd_ = openLoadFolder(path, status_, refusal_);
}

HeldLoadFolder::~HeldLoadFolder() {
  if (fd_ >= 0) ::close(fd_);
}

int HeldLoadFolder::openFile(const std::string& name, OSErr& err, std::string& reason) const {
  return openFollowing(name, 0, err, reason);
}

int HeldLoadFolder::openFollowing(const std::string& name, int links, OSErr& err, std::string& reason) const {
  if (!held()) {
    err = status_;
    reason = refusal_;
    return -1;
  }
  const std::string file = path_ + "/" + name;
  err = permErr;
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) {
    reason = refused(file, "it is not the name of a file in " + path_);
    return -1;
  }
  Descriptor fd(::openat(fd_, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (fd.get() < 0 && errno == ELOOP) {
    // A link is followed only when it is the user's or the system's, to a
    // file that passes the same checks in a folder held to the same rule:
    // then no one else can change where it leads.
    struct stat info {};
    char target[PATH_MAX];
    ssize_t length = ::readlinkat(fd_, name.c_str(), target, sizeof target);
    if (::fstatat(fd_, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 || length <= 0 ||
        length >= ssize_t(sizeof target) || !ownedSafely(info) || links >= kMostLinks) {
      reason = refused(file, "it is a link of another user, or one of too many links");
      return -1;
    }
    std::string leadsTo(target, std::size_t(length));
    if (leadsTo[0] != '/') leadsTo = path_ + "/" + leadsTo;
    const std::size_t slash = leadsTo.find_last_of('/');
    return HeldLoadFolder(slash == 0 ? "/" : leadsTo.substr(0, slash))
        .openFollowing(leadsTo.substr(slash + 1), links + 1, err, reason);
  }
  if (fd.get() < 0) {
    err = errno == ENOENT ? OSErr(fnfErr) : osErrFromErrno(errno);
    reason = errno == ENOENT ? refused(file, "it does not exist") : unread(file, errno);
    return -1;
  }
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) {
    err = osErrFromErrno(errno);
    reason = unread(file, errno);
    return -1;
  }
  std::string fault = S_ISREG(info.st_mode) ? faultOf(file, info) : file + " is not a plain file";
  if (!fault.empty()) {
    // A folder there is no file of that name.
    if (S_ISDIR(info.st_mode)) err = fnfErr;
    reason = refused(file, fault);
    return -1;
  }
  err = noErr;
  return fd.release();
}

std::string HeldLoadFolder::pathThrough(const std::string& name, std::string& reason) const {
  OSErr err = noErr;
  Descriptor file(openFile(name, err, reason));
  if (file.get() < 0) return {};
  // A link in it is left for the kernel to follow: openFile checked where it leads.
  struct stat opened {};
  if (::fstat(file.get(), &opened) != 0) {
    reason = unread(path_ + "/" + name, errno);
    return {};
  }
  const auto leadsToOpened = [&opened](const std::string& path) {
    struct stat reached {};
    return ::stat(path.c_str(), &reached) == 0 && opened.st_dev == reached.st_dev && opened.st_ino == reached.st_ino;
  };
  const std::string through = descriptorPath(fd_) + "/" + name;
  if (leadsToOpened(through)) return through;
  // Without /proc the held folder's own path serves: it and every folder
  // above it were found to be such that no one but their owners (the user
  // or the system) may rename or replace what they hold.
  const std::string plain = path_ + "/" + name;
  if (leadsToOpened(plain)) return plain;
  reason = refused(plain, "it changed while it was looked at");
  return {};
}

void* HeldLoadFolder::openLibrary(const std::string& name, std::string& error) const {
  const std::string through = pathThrough(name, error);
  if (through.empty()) return nullptr;
  void* handle = ::dlopen(through.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle) return handle;
  // The loader names the file by the path it was given; the person knows it
  // by its folder's.
  const char* message = ::dlerror();
  error = message ? message : "cannot load " + through;
  if (error.compare(0, through.size(), through) == 0) error.replace(0, through.size(), path_ + "/" + name);
  return nullptr;
}

bool HeldLoadFolder::names(std::vector<std::string>& names, std::string& reason) const {
  if (!held()) {
    reason = refusal_;
    return false;
  }
  Descriptor listed(::openat(fd_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (listed.get() < 0) {
    reason = unread(path_, errno);
    return false;
  }
  names = namesInFolder(listed.get());
  return true;
}

bool HeldLoadFolder::holdsFolder(const std::string& name) const {
  struct stat info {};
  return held() && ::fstatat(fd_, name.c_str(), &info, 0) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace platform::files
