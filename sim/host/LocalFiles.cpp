#include "LocalFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "ShownText.h"
#include "platform/files/KeptAccess.h"

namespace sim::host {
namespace {

constexpr const char* kNameCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_.-";
constexpr unsigned kMostNumberedNames = 9999;
// What a download whose name comes later is made for.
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
  if (direct_ >= 0) ::close(direct_);
}

bool LocalTarget::open(std::string* reason) {
  if (taken_ == Taken::replaceName) {
    // Looked at, never opened: a FIFO's open would wait for a reader.
    struct stat there {};
    bool found = ::lstat(path_.c_str(), &there) == 0;
    if (found && !replaceable(there, taken_)) {
      *reason =
          "cannot write " + shownText(path_) + ": it is " + kindOfFile(there) + ", not a regular file; left as it is";
      return false;
    }
    if (!found || !S_ISREG(there.st_mode)) return openBeside(reason);
    // A regular file keeps its mode and owner, as any replacement does.
    if (!makeFile(folderOf(path_), baseOf(path_), reason)) return false;
    (void)platform::files::keepAccessOf(file_.fd(), there);
    return true;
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
    direct_ = ::open(path_.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (direct_ < 0) *reason = failureText("cannot write " + shownText(path_), errno);
    return direct_ >= 0;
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
  if (!makeFile(folderOf(replaced_), baseOf(replaced_), reason)) return false;
  (void)platform::files::keepAccessOf(file_.fd(), reached);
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
  return makeFile(folder_, kUnnamedDownload, reason);
}

void LocalTarget::name(const std::string& name) {
  path_ = replaced_ = folder_.back() == '/' ? folder_ + name : folder_ + "/" + name;
  struct stat replaced {};
  if (taken_ == Taken::replaceOrNumbered && file_.look(name, &replaced) == 0 && S_ISREG(replaced.st_mode)) {
    (void)platform::files::keepAccessOf(file_.fd(), replaced);
  } else {
    ::fchmod(file_.fd(), creationMode());
  }
}

bool LocalTarget::openBeside(std::string* reason) {
  if (!makeFile(folderOf(path_), baseOf(path_), reason)) return false;
  ::fchmod(file_.fd(), creationMode());
  return true;
}

bool LocalTarget::makeFile(const std::string& folder, const std::string& name, std::string* reason) {
  if (int error = file_.make(folder, name)) {
    *reason = failureText("cannot write " + shownText(path_), error);
    return false;
  }
  struct stat made {};
  ::fstat(file_.fd(), &made);
  ownUser_ = made.st_uid;
  ownGroup_ = made.st_gid;
  return true;
}

bool LocalTarget::takeOwnAccess(std::string* reason) {
  (void)::fchown(file_.fd(), ownUser_, ownGroup_);
  ::fchmod(file_.fd(), creationMode());
  // After a crash the name it takes has the mode and owner said, not the
  // replaced file's that were flushed with the data.
  return flush(reason);
}

bool LocalTarget::flush(std::string* reason) {
  int error = file_.flush();
  if (error != 0) *reason = failureText("writing " + shownText(path_), error);
  return error == 0;
}

bool LocalTarget::commit(std::string* reason) {
  if (direct_ >= 0) {
    int closed = ::close(direct_);
    direct_ = -1;
    if (closed == 0) return true;
    *reason = failureText("writing " + shownText(path_), errno);
    return false;
  }
  // On the disk before it takes the name: after a crash the name holds the
  // whole file or what it held before, never a file not yet written.
  if (!flush(reason)) return false;
  if (!moveIntoPlace(reason)) return false;
  named_ = true;
  if (int error = file_.finish()) {
    *reason = failureText(shownText(path_) + " has its name, but its folder could not be written to the disk", error);
    return false;
  }
  return true;
}

bool LocalTarget::moveIntoPlace(std::string* reason) {
  if (taken_ == Taken::refuse || taken_ == Taken::numbered) return takeFreeName(reason);
  // Only what may be replaced is, what came to the name during the
  // download too; a capture's image then takes a numbered name.
  struct stat now {};
  if (file_.look(baseOf(replaced_), &now) != 0 || replaceable(now, taken_)) {
    int error = file_.takeNameOver(baseOf(replaced_));
    if (error == 0) return true;
    if (taken_ != Taken::replaceOrNumbered) {
      *reason = failureText("cannot write " + shownText(path_), error);
      return false;
    }
    // A regular file this user may not replace (another user's in a
    // sticky folder, an immutable one): the shot is not thrown away.
    notReplaced_ = failureText("cannot replace " + shownText(path_), error);
  } else if (taken_ != Taken::replaceOrNumbered) {
    *reason = shownText(replaced_) + " is no longer a regular file: not replaced";
    return false;
  }
  // A new file of its own: nothing of the file it did not replace.
  return takeOwnAccess(reason) && takeFreeName(reason);
}

// The wanted name when it is free, else (Taken::refuse aside) the first
// free numbered one.
bool LocalTarget::takeFreeName(std::string* reason) {
  std::string wanted = path_;
  int error = 0;
  for (unsigned number = 1; number <= kMostNumberedNames; ++number) {
    error = file_.takeNewName(baseOf(path_));
    if (error != EEXIST) break;
    if (taken_ == Taken::refuse) {
      *reason = shownText(path_) + " exists (--force replaces it)";
      return false;
    }
    path_ = numberedName(wanted, number);
  }
  if (error == 0) return true;
  *reason = failureText("cannot write " + shownText(path_), error);
  return false;
}

}  // namespace sim::host
