#include "platform/files/ReachedName.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <deque>

#include "platform/files/PosixPath.h"

namespace platform::files {
namespace {

// The links one path may lead through, as many as the kernel follows.
constexpr int kMostLinksFollowed = 40;

// `text`'s names in order, the empty ones of a run of separators left out.
std::deque<std::string> namesOfPath(const std::string& text) {
  std::deque<std::string> names;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find('/', at);
    if (end == std::string::npos) end = text.size();
    if (end > at) names.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return names;
}

// Whether `text` can only name a folder: it ends in a separator, ".", or "..".
bool spelledAsFolder(const std::string& text) {
  if (!text.empty() && text.back() == '/') return true;
  const std::string last = text.substr(text.rfind('/') + 1);
  return last == "." || last == "..";
}

// The text of the symbolic link open (O_PATH) as `fd`: 0 or errno.
int linkText(int fd, std::string* text) {
  char buffer[PATH_MAX];
  ssize_t length = ::readlinkat(fd, "", buffer, sizeof buffer);
  if (length < 0) return errno;
  if (std::size_t(length) == sizeof buffer) return ENAMETOOLONG;
  text->assign(buffer, std::size_t(length));
  return text->empty() ? ENOENT : 0;
}

// Whether the folder open as `fd` is one of /proc's, whose links (a
// descriptor's, a process's working folder) lead to the very file held open:
// their text only says where that file was.
bool holdsOpenFilesLinks(int fd) {
  struct statfs info {};
  return ::fstatfs(fd, &info) == 0 && info.f_type == PROC_SUPER_MAGIC;
}

int openRoot() { return ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC); }

// Whether no one but the user and the system may rename or replace what the
// folder holds: owned by one of them, and writable by others only when
// sticky (as /tmp).
bool holdsSafely(const struct stat& info) {
  const bool ownedSafely = info.st_uid == ::geteuid() || info.st_uid == 0;
  const bool othersMayRename = (info.st_mode & (S_IWGRP | S_IWOTH)) != 0 && (info.st_mode & S_ISVTX) == 0;
  return S_ISDIR(info.st_mode) && ownedSafely && !othersMayRename;
}

// Whether the folder is sticky and others may write in it (as /tmp): anyone
// who may write there may put names in it, but rename or remove only their
// own.
bool othersPlantIn(const struct stat& folder) {
  return (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & (S_IWGRP | S_IWOTH)) != 0;
}

// Whether this user may follow, write into or replace the entry `entry`
// describes, which stands in the folder `folder` describes, by `rule`: the
// one place either rule's owners are decided, for root too.
bool mayUseIn(PlaceRule rule, const struct stat& folder, const struct stat& entry) {
  if (rule == PlaceRule::kPrivate) return entry.st_uid == ::geteuid() || entry.st_uid == 0;
  return !othersPlantIn(folder) || entry.st_uid == ::geteuid() || entry.st_uid == folder.st_uid;
}

bool sameInode(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Whether a file opened `flags` may change what it opens.
bool writes(int flags) { return (flags & O_ACCMODE) != O_RDONLY || (flags & O_TRUNC) != 0; }

std::function<void()>& onceReached() {
  static std::function<void()> act;
  return act;
}

}  // namespace

void actOnceReachedForTests(std::function<void()> act) { onceReached() = std::move(act); }

ReachedName::~ReachedName() { close(); }

void ReachedName::actIfNamed() const {
  if (rule_ == PlaceRule::kNamed && purpose_ == ReachFor::kUse && onceReached()) onceReached()();
}

void ReachedName::close() {
  if (folder_ >= 0) ::close(folder_);
  folder_ = -1;
  if (entry_ >= 0) ::close(entry_);
  entry_ = -1;
}

int ReachedName::takeFolder() {
  const int fd = folder_;
  folder_ = -1;
  return fd;
}

int ReachedName::reachLast(const std::string& path, bool followLast) {
  int error = reach(-1, path, followLast, false);
  actIfNamed();
  return error;
}

int ReachedName::reachFolder(const std::string& path) {
  int error = reach(-1, path, true, true);
  actIfNamed();
  return error;
}

int ReachedName::reachIn(int folder, const std::string& name, bool followLast) {
  const int start = ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
  if (start < 0) return errno;
  int error = reach(start, name, followLast, false);
  actIfNamed();
  return error;
}

Refusal ReachedName::refusalOf(Use use) const {
  if (!found_ || use == Use::kRead) return Refusal::kNone;
  if (!mayUseIn(rule_, folderInfo_, info_)) return Refusal::kOthersEntry;
  const bool linkedElsewhere = S_ISREG(info_.st_mode) && info_.st_nlink > 1;
  if (use == Use::kWrite && linkedElsewhere && othersPlantIn(folderInfo_)) return Refusal::kLinkedFile;
  return Refusal::kNone;
}

int ReachedName::open(int flags) const {
  if (!found_) {
    errno = ENOENT;
    return -1;
  }
  if (!may(writes(flags) ? Use::kWrite : Use::kRead)) {
    errno = EPERM;
    return -1;
  }
  // Removed since the look: no one finds it by a name any more (a FIFO's
  // open would wait for a reader for good).
  struct stat held {};
  if (::fstat(entry_, &held) != 0) return -1;
  if (held.st_nlink == 0) {
    errno = ESTALE;
    return -1;
  }
  return openHeld(flags);
}

int ReachedName::openHeld(int flags) const {
  // The kernel follows the held entry's link of /proc to its very inode.
  int fd = ::open(descriptorPath(entry_).c_str(), flags | O_CLOEXEC | O_NOCTTY);
  if (fd < 0 && errno == ENOENT) return openByNameHeld(flags);
  if (fd < 0) return -1;
  struct stat opened {};
  if (::fstat(fd, &opened) == 0 && sameInode(opened, info_)) return fd;
  // Something else mounted at /proc.
  ::close(fd);
  errno = ESTALE;
  return -1;
}

int ReachedName::openByNameHeld(int flags) const {
  // Only a FIFO or device looked at is waited for, as the caller asked.
  const bool mayWait = S_ISFIFO(info_.st_mode) || S_ISCHR(info_.st_mode) || S_ISBLK(info_.st_mode);
  const int looking = mayWait ? flags : flags | O_NONBLOCK;
  const int fd = ::openat(folder_, name_.c_str(), looking | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return -1;
  struct stat opened {};
  const bool looked = ::fstat(fd, &opened) == 0 && sameInode(opened, info_);
  if (looked && (looking == flags || ::fcntl(fd, F_SETFL, flags) == 0)) return fd;
  const int error = looked ? errno : ESTALE;
  ::close(fd);
  errno = error;
  return -1;
}

int ReachedName::accessToWrite() const {
  if (!found_ || !S_ISREG(info_.st_mode)) return ENOENT;
  const int fd = openHeld(O_WRONLY | O_NONBLOCK);
  if (fd < 0) return errno;
  ::close(fd);
  return 0;
}

int ReachedName::enter(int fd) {
  const int openError = fd < 0 ? errno : 0;
  if (folder_ >= 0) ::close(folder_);
  folder_ = fd;
  if (fd < 0) return openError;
  struct stat info {};
  if (rule_ == PlaceRule::kNamed || (::fstat(fd, &info) == 0 && holdsSafely(info))) return 0;
  ::close(folder_);
  folder_ = -1;
  return EACCES;
}

int ReachedName::reach(int start, const std::string& path, bool followLast, bool wantFolder) {
  close();
  name_.clear();
  found_ = false;
  lastFollowed_ = false;
  refusedLink_.clear();
  if (start < 0) {
    if (path.empty()) return ENOENT;
    // A private place is the same wherever the run starts.
    if (rule_ == PlaceRule::kPrivate && path[0] != '/') return EACCES;
    start = path[0] == '/' ? openRoot() : ::open(".", O_PATH | O_DIRECTORY | O_CLOEXEC);
  } else if (path.empty() || path[0] == '/') {
    // A name in the folder given, never one beside it.
    ::close(start);
    return EINVAL;
  }
  if (int error = enter(start)) return error;
  std::deque<std::string> ahead = namesOfPath(path);
  bool folderWanted = wantFolder || spelledAsFolder(path);
  int linksLeft = kMostLinksFollowed;
  while (!ahead.empty()) {
    const std::string name = std::move(ahead.front());
    ahead.pop_front();
    const bool last = ahead.empty();
    // The name itself, a link too: what is looked at below is what is used.
    int fd = ::openat(folder_, name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
      if (last && errno == ENOENT && !folderWanted) {
        name_ = name;
        return 0;
      }
      return errno;
    }
    struct stat info {};
    int error = ::fstat(fd, &info) == 0 ? 0 : errno;
    if (error == 0 && S_ISLNK(info.st_mode) && (!last || followLast || folderWanted)) {
      struct stat folderInfo {};
      if (::fstat(folder_, &folderInfo) != 0) {
        error = errno;
      } else if (!mayUseIn(rule_, folderInfo, info)) {
        refusedLink_ = name;
        error = ELOOP;
      } else if (--linksLeft < 0) {
        error = ELOOP;
      }
      if (error == 0 && holdsOpenFilesLinks(folder_)) {
        // The kernel follows it to the file held, which is then looked at.
        ::close(fd);
        fd = ::openat(folder_, name.c_str(), O_PATH | O_CLOEXEC);
        if (fd < 0) return errno;
        lastFollowed_ = last;
        error = ::fstat(fd, &info) == 0 ? 0 : errno;
      } else {
        std::string text;
        if (error == 0) error = linkText(fd, &text);
        ::close(fd);
        if (error != 0) return error;
        if (last) {
          lastFollowed_ = true;
          folderWanted = folderWanted || spelledAsFolder(text);
        }
        std::deque<std::string> names = namesOfPath(text);
        ahead.insert(ahead.begin(), names.begin(), names.end());
        if (text[0] == '/') {
          if (int entered = enter(openRoot())) return entered;
        }
        continue;
      }
    }
    if (error == 0 && S_ISDIR(info.st_mode) && (!last || folderWanted)) {
      if (int entered = enter(fd)) return entered;
      continue;
    }
    if (error != 0 || !last) {
      ::close(fd);
      return error != 0 ? error : ENOTDIR;
    }
    name_ = name;
    found_ = true;
    info_ = info;
    entry_ = fd;
    if (::fstat(folder_, &folderInfo_) != 0) return errno;
    return folderWanted ? ENOTDIR : 0;
  }
  // The path ends in the folder reached.
  return wantFolder ? 0 : EISDIR;
}

}  // namespace platform::files
