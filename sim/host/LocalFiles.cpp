#include "LocalFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "ShownText.h"

namespace sim::host {
namespace {

constexpr const char* kNameCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_.-";
constexpr unsigned kMostNumberedNames = 9999;
constexpr const char kTemporarySuffix[] = ".part-XXXXXX";
// The temporary file of a download whose name comes later.
constexpr const char kUnnamedDownload[] = "download";

std::string folderOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

std::string baseOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// "IMG_0001.JPG", 2 -> "IMG_0001-2.JPG".
std::string numberedName(const std::string& path, unsigned number) {
  std::size_t slash = path.rfind('/');
  std::size_t dot = path.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) dot = path.size();
  return path.substr(0, dot) + "-" + std::to_string(number) + path.substr(dot);
}

bool exists(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

// Renames without replacing: false with errno EEXIST when `to` is taken.
bool renameNew(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system without the flag: a second link, then the first removed.
  if (::link(from.c_str(), to.c_str()) != 0) return false;
  ::unlink(from.c_str());
  return true;
}

// What a file that is not a regular one is, in words.
const char* kindOfFile(const struct stat& info) {
  if (S_ISDIR(info.st_mode)) return "a folder";
  if (S_ISFIFO(info.st_mode)) return "a FIFO";
  if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) return "a device";
  if (S_ISSOCK(info.st_mode)) return "a socket";
  return "not a regular file";
}

// Whether the file `info` describes may be replaced by a target taken
// `taken`: a regular file, or for Taken::replaceName also a symbolic link.
bool replaceable(const struct stat& info, Taken taken) {
  return S_ISREG(info.st_mode) || (taken == Taken::replaceName && S_ISLNK(info.st_mode));
}

mode_t creationMode() {
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// The longest name `folder`'s file system takes.
std::size_t longestName(const std::string& folder) {
  long longest = ::pathconf(folder.c_str(), _PC_NAME_MAX);
  return std::size_t(longest > 0 ? longest : NAME_MAX);
}

// The temporary file's pattern for `name` in `folder`, ".NAME.part-XXXXXX",
// with NAME cut short (at the start of a character) where the whole would
// be longer than the folder's file system takes a name: any name it takes
// can be downloaded to.
std::string temporaryPattern(const std::string& folder, const std::string& name) {
  std::size_t room = longestName(folder) - 1 - (sizeof kTemporarySuffix - 1);
  std::size_t kept = std::min(name.size(), room);
  while (kept > 0 && kept < name.size() && (static_cast<unsigned char>(name[kept]) & 0xC0) == 0x80) --kept;
  return folder + "/." + name.substr(0, kept) + kTemporarySuffix;
}

// What a file that replaces `replaced` takes of it, as a copy into it would
// keep them: its owner where this user may give it (the group alone
// otherwise), and its permission bits.
void takeAccessOf(int fd, const struct stat& replaced) {
  if (::fchown(fd, replaced.st_uid, replaced.st_gid) != 0) (void)::fchown(fd, uid_t(-1), replaced.st_gid);
  ::fchmod(fd, replaced.st_mode & 0777);
}

}  // namespace

std::string safeLocalName(const std::string& cameraPath) {
  std::string name = cameraPath.substr(cameraPath.find_last_of("\\/:") + 1);
  for (char& c : name) {
    if (std::strchr(kNameCharacters, c) == nullptr || c == '\0') c = '_';
  }
  name.erase(0, name.find_first_not_of('.'));
  return name;
}

bool writeWholeFile(const std::string& path, std::span<const std::uint8_t> bytes, std::string* reason) {
  LocalTarget target(path, Taken::replaceName);
  if (!target.open(reason)) return false;
  for (std::size_t done = 0; done < bytes.size();) {
    ssize_t put = ::write(target.fd(), bytes.data() + done, bytes.size() - done);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) {
      *reason = failureText("cannot write " + shownText(path), errno);
      return false;
    }
    done += std::size_t(put);
  }
  return target.commit(reason);
}

std::string failureText(const std::string& what, int error) { return what + ": " + std::strerror(error); }

LocalTarget::LocalTarget(std::string path, Taken taken) : path_(std::move(path)), taken_(taken), replaced_(path_) {}

LocalTarget::~LocalTarget() {
  if (fd_ >= 0) ::close(fd_);
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

bool LocalTarget::open(std::string* reason) {
  if (taken_ == Taken::replaceName) {
    // Looked at, never opened: a FIFO's open would wait for a reader.
    struct stat there {};
    if (::lstat(path_.c_str(), &there) == 0 && !replaceable(there, taken_)) {
      *reason =
          "cannot write " + shownText(path_) + ": it is " + kindOfFile(there) + ", not a regular file; left as it is";
      return false;
    }
    return openBeside(reason);
  }
  struct stat reached {};
  bool found = ::stat(path_.c_str(), &reached) == 0;
  int notFound = errno;
  if (found && S_ISDIR(reached.st_mode)) {
    *reason = shownText(path_) + " is a folder";
    return false;
  }
  if (!exists(path_)) return openBeside(reason);
  if (!found) {
    *reason = failureText("cannot write " + shownText(path_) + ": it is a symbolic link whose file cannot be reached",
                          notFound);
    return false;
  }
  if (!S_ISREG(reached.st_mode)) {
    // A device or a FIFO takes the data itself, as it comes; the name stays
    // what it is. Opening a FIFO waits for its reader.
    fd_ = ::open(path_.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd_ < 0) *reason = failureText("cannot write " + shownText(path_), errno);
    return fd_ >= 0;
  }
  if (taken_ == Taken::refuse) {
    *reason = shownText(path_) + " exists (--force replaces it)";
    return false;
  }
  // A symbolic link stays: the file it names is the one replaced.
  std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path_.c_str(), nullptr), &std::free);
  if (!resolved) {
    *reason = failureText("cannot write " + shownText(path_), errno);
    return false;
  }
  replaced_ = resolved.get();
  if (!openTemporary(folderOf(replaced_), baseOf(replaced_), reason)) return false;
  takeAccessOf(fd_, reached);
  return true;
}

bool LocalTarget::openInFolder(std::string* reason) {
  struct stat info {};
  if (::stat(path_.c_str(), &info) != 0) {
    *reason = failureText("cannot save in " + shownText(path_), errno);
    return false;
  }
  if (!S_ISDIR(info.st_mode)) {
    *reason = "cannot save in " + shownText(path_) + ": it is not a folder";
    return false;
  }
  folder_ = path_;
  return openTemporary(folder_, kUnnamedDownload, reason);
}

void LocalTarget::name(const std::string& name) {
  path_ = replaced_ = folder_.back() == '/' ? folder_ + name : folder_ + "/" + name;
  struct stat replaced {};
  if (taken_ == Taken::replaceOrNumbered && ::lstat(path_.c_str(), &replaced) == 0 && S_ISREG(replaced.st_mode)) {
    takeAccessOf(fd_, replaced);
  } else {
    ::fchmod(fd_, creationMode());
  }
}

bool LocalTarget::openBeside(std::string* reason) {
  if (!openTemporary(folderOf(path_), baseOf(path_), reason)) return false;
  ::fchmod(fd_, creationMode());
  return true;
}

bool LocalTarget::openTemporary(const std::string& folder, const std::string& name, std::string* reason) {
  // A name the file system will not take is refused before any data comes.
  if (name.size() > longestName(folder)) {
    *reason = failureText("cannot write " + shownText(path_), ENAMETOOLONG);
    return false;
  }
  std::string pattern = temporaryPattern(folder, name);
  std::vector<char> made(pattern.begin(), pattern.end());
  made.push_back('\0');
  fd_ = ::mkstemp(made.data());
  if (fd_ < 0) {
    *reason = failureText("cannot write " + shownText(path_), errno);
    return false;
  }
  temporary_ = made.data();
  return true;
}

bool LocalTarget::commit(std::string* reason) {
  int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) {
    *reason = failureText("writing " + shownText(path_), errno);
    return false;
  }
  if (temporary_.empty()) return true;  // written directly
  if (!moveIntoPlace(reason)) return false;
  temporary_.clear();
  return true;
}

bool LocalTarget::moveIntoPlace(std::string* reason) {
  if (taken_ == Taken::replace || taken_ == Taken::replaceOrNumbered || taken_ == Taken::replaceName) {
    // Only what may be replaced is, what came to the name during the
    // download too; a capture's image then takes a numbered name.
    struct stat now {};
    if (::lstat(replaced_.c_str(), &now) != 0 || replaceable(now, taken_)) {
      if (std::rename(temporary_.c_str(), replaced_.c_str()) == 0) return true;
      *reason = failureText("cannot write " + shownText(path_), errno);
      return false;
    }
    if (taken_ != Taken::replaceOrNumbered) {
      *reason = shownText(replaced_) + " is no longer a regular file: not replaced";
      return false;
    }
  }
  std::string wanted = path_;
  for (unsigned number = 1; number <= kMostNumberedNames; ++number) {
    if (renameNew(temporary_, path_)) return true;
    if (errno != EEXIST) break;
    if (taken_ == Taken::refuse) {
      *reason = shownText(path_) + " exists (--force replaces it)";
      return false;
    }
    path_ = numberedName(wanted, number);
  }
  *reason = failureText("cannot write " + shownText(path_), errno);
  return false;
}

}  // namespace sim::host
