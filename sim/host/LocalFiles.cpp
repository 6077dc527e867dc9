#include "LocalFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "ShownText.h"
#include "platform/files/KeptAccess.h"
#include "platform/files/NamedPlaces.h"
#include "platform/files/ReachedName.h"

namespace sim::host {
namespace {

using platform::files::inSharedStickyFolder;
using platform::files::kNameKeptRemoved;
using platform::files::ReachedName;
using platform::files::Use;

constexpr const char* kNameCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_.-";
constexpr unsigned kMostNumberedNames = 9999;
// What a download whose name comes later is made for.
constexpr const char kUnnamedDownload[] = "download";

// "IMG_0001.JPG", 2 -> "IMG_0001-2.JPG".
std::string numberedName(const std::string& path, unsigned number) {
  std::size_t slash = path.rfind('/');
  std::size_t dot = path.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) dot = path.size();
  return path.substr(0, dot) + "-" + std::to_string(number) + path.substr(dot);
}

// What a file that is not a regular one is, in words.
const char* kindOfFile(const struct stat& info) {
  if (S_ISDIR(info.st_mode)) return "a folder";
  if (S_ISFIFO(info.st_mode)) return "a FIFO";
  if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) return "a device";
  if (S_ISSOCK(info.st_mode)) return "a socket";
  if (S_ISLNK(info.st_mode)) return "a symbolic link";
  return "not a regular file";
}

// Whether the file `info` describes may be replaced by a target taken
// `taken`: a regular file, or for Taken::replaceName also a symbolic link.
bool replaceable(const struct stat& info, Taken taken) {
  return S_ISREG(info.st_mode) || (taken == Taken::replaceName && S_ISLNK(info.st_mode));
}

// Whether a target replaces the entry `info` describes by a file of its
// own at its name (a regular file, a link), rather than writing into it.
bool replacedByName(const struct stat& info) { return S_ISREG(info.st_mode) || S_ISLNK(info.st_mode); }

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

LocalTarget::LocalTarget(std::string path, Taken taken) : path_(std::move(path)), taken_(taken) {}

LocalTarget::~LocalTarget() {
  if (direct_ >= 0) ::close(direct_);
  if (heldFolder_ >= 0) ::close(heldFolder_);
}

bool LocalTarget::open(std::string* reason) {
  ReachedName reached;
  // A tour's picture replaces a link at its name; anything else follows it.
  int error = reached.reachLast(path_, taken_ != Taken::replaceName);
  if (error == 0 && reached.lastFollowed() && !reached.found()) error = ENOENT;
  if (error == EISDIR) {
    *reason = shownText(path_) + " is a folder";
    return false;
  }
  if (error != 0) {
    *reason = unreachedText(path_, reached, error, "cannot write ");
    return false;
  }
  name_ = reached.name();
  if (!reached.found()) return openBeside(reached.folder(), reason);
  // Looked at, never opened: a FIFO's open would wait for a reader.
  const struct stat& there = reached.info();
  if (taken_ == Taken::replaceName && !replaceable(there, taken_)) {
    *reason =
        "cannot write " + shownText(path_) + ": it is " + kindOfFile(there) + ", not a regular file; left as it is";
    return false;
  }
  if (S_ISDIR(there.st_mode)) {
    *reason = shownText(path_) + " is a folder";
    return false;
  }
  // A file or a link is replaced, a device or a FIFO written into: another
  // user's in a sticky folder is neither, whoever runs this (root too).
  if (!reached.may(replacedByName(there) ? Use::kReplace : Use::kWrite)) {
    *reason = othersFileText(there);
    return false;
  }
  // The link a tour's picture replaces is not used: nothing of it is kept.
  if (S_ISLNK(there.st_mode)) return openBeside(reached.folder(), reason);
  if (!S_ISREG(there.st_mode)) return openDirect(reached, reason);
  if (taken_ == Taken::refuse) {
    *reason = shownText(path_) + " exists (--force replaces it)";
    return false;
  }
  // A regular file keeps its mode and owner, as any replacement does; one
  // whose access the new file cannot be given is left as it is.
  if (!makeFile(reached.folder(), reason)) return false;
  if (platform::files::keepAccessOf(file_.fd(), there) == 0) return true;
  *reason = accessNotKeptText(there);
  return false;
}

bool LocalTarget::openInFolder(std::string* reason) {
  ReachedName reached;
  if (int error = reached.reachFolder(path_)) {
    *reason = error == ENOTDIR && reached.found() ? "cannot save in " + shownText(path_) + ": it is not a folder"
                                                  : unreachedText(path_, reached, error, "cannot save in ");
    return false;
  }
  folder_ = path_;
  name_ = kUnnamedDownload;
  return makeFile(reached.folder(), reason);
}

void LocalTarget::name(const std::string& name) {
  path_ = folder_.back() == '/' ? folder_ + name : folder_ + "/" + name;
  name_ = name;
  ReachedName replaced;
  if (taken_ == Taken::replaceOrNumbered && lookAtName(replaced) && S_ISREG(replaced.info().st_mode) &&
      replaced.may(Use::kReplace)) {
    if (platform::files::keepAccessOf(file_.fd(), replaced.info()) == 0) return;
    // The shot is not thrown away: it takes a numbered name as a file of
    // this user's own (moveIntoPlace).
    notReplaced_ = accessNotKeptText(replaced.info());
  }
  giveOwnAccess();
}

std::string unreachedText(const std::string& path, const ReachedName& reached, int error, const char* what) {
  if (error == ELOOP && !reached.refusedLink().empty()) {
    return what + shownText(path) + ": the symbolic link " + shownText(reached.refusedLink()) + " is another user's" +
           inSharedStickyFolder("links", "followed");
  }
  if (reached.lastFollowed()) {
    return failureText(what + shownText(path) + ": it is a symbolic link whose file cannot be reached", error);
  }
  return failureText(what + shownText(path), error);
}

std::string LocalTarget::accessNotKeptText(const struct stat& kept) const {
  struct stat made {};
  ::fstat(file_.fd(), &made);
  const std::string what = "cannot replace " + shownText(path_) + ": ";
  const std::string group = std::to_string(kept.st_gid);
  switch (platform::files::whoIsLetIn(made, kept)) {
    case platform::files::LetIn::kNewGroup:
      return what + "it is open to its group (" + group +
             ") but not to others, and a new file of this user's cannot be given that group (it would be open to "
             "this user's group instead); left as it is";
    case platform::files::LetIn::kKeptGroup:
      return what + "it keeps its group (" + group +
             ") out of what others may do, and a new file of this user's cannot be given that group (its members "
             "would be let in as others); left as it is";
    default:
      return what +
             "a new file there cannot be given its permission bits, and would let in users it keeps out; left as "
             "it is";
  }
}

std::string LocalTarget::notReplacedText(const struct stat* entry, int error, const char* what) const {
  struct stat folder {};
  const uid_t user = ::geteuid();
  if (entry != nullptr && error == EPERM && file_.look(".", &folder) == 0 && (folder.st_mode & S_ISVTX) != 0 &&
      entry->st_uid != user && folder.st_uid != user) {
    return "cannot replace " + shownText(path_) + ": it is " +
           (S_ISREG(entry->st_mode) ? "a file" : kindOfFile(*entry)) +
           " of another user in a sticky folder, where only its owner and the folder's owner may replace it";
  }
  return failureText(what + shownText(path_), error);
}

std::string LocalTarget::othersFileText(const struct stat& info) const {
  const bool replaced = replacedByName(info);
  return (replaced ? "cannot replace " : "cannot write ") + shownText(path_) + ": it is " +
         (S_ISREG(info.st_mode) ? "a file" : kindOfFile(info)) + " of another user" +
         inSharedStickyFolder(S_ISLNK(info.st_mode) ? "links" : "files", replaced ? "replaced" : "written into");
}

bool LocalTarget::lookAtName(ReachedName& now) const {
  return now.reachIn(heldFolder_, name_, false) == 0 && now.found();
}

bool LocalTarget::openDirect(const ReachedName& reached, std::string* reason) {
  // A device or a FIFO takes the data itself, as it comes; the name stays
  // what it is. Opening a FIFO waits for its reader. What is opened is
  // what was looked at, through the entry held since: one removed from its
  // name meanwhile is not used.
  direct_ = reached.open(O_WRONLY);
  if (direct_ >= 0) return true;
  *reason = errno == ESTALE
                ? "cannot write " + shownText(path_) + ": another file was put at its name as it was opened; left as it is"
                : failureText("cannot write " + shownText(path_), errno);
  return false;
}

bool LocalTarget::openBeside(int folder, std::string* reason) {
  if (!makeFile(folder, reason)) return false;
  ::fchmod(file_.fd(), platform::files::newFileMode());
  return true;
}

bool LocalTarget::makeFile(int folder, std::string* reason) {
  heldFolder_ = ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
  if (heldFolder_ < 0) {
    *reason = failureText("cannot write " + shownText(path_), errno);
    return false;
  }
  if (int error = file_.make(folder, name_)) {
    *reason = failureText("cannot write " + shownText(path_), error);
    return false;
  }
  struct stat made {};
  ::fstat(file_.fd(), &made);
  ownUser_ = made.st_uid;
  ownGroup_ = made.st_gid;
  return true;
}

void LocalTarget::giveOwnAccess() {
  (void)::fchown(file_.fd(), ownUser_, ownGroup_);
  ::fchmod(file_.fd(), platform::files::newFileMode());
}

bool LocalTarget::takeOwnAccess(std::string* reason) {
  giveOwnAccess();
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
  // An image that could not be given the access of the file at its name
  // (name) is a file of this user's own, which replaces nothing.
  if (!notReplaced_.empty()) return takeFreeName(reason);
  // Only what may be replaced is, what came to the name during the
  // download too; a capture's image then takes a numbered name.
  ReachedName there;
  const bool free = !lookAtName(there);
  const struct stat& now = there.info();
  const bool others = !free && !there.may(Use::kReplace);
  if (free || (replaceable(now, taken_) && !others)) {
    int error = file_.takeNameOver(name_);
    if (error == 0) return true;
    const std::string why = notReplacedText(free ? nullptr : &now, error,
                                            taken_ == Taken::replaceOrNumbered ? "cannot replace " : "cannot write ");
    if (taken_ != Taken::replaceOrNumbered) {
      *reason = why;
      return false;
    }
    // A regular file this user may not replace (an immutable one, another
    // user's in a sticky folder): the shot is not thrown away.
    notReplaced_ = why;
  } else if (taken_ != Taken::replaceOrNumbered) {
    *reason = others ? othersFileText(now) + " (it came there during the download)"
                     : shownText(path_) + " is no longer a regular file: not replaced";
    return false;
  } else if (others) {
    notReplaced_ = othersFileText(now);
  }
  // A new file of its own: nothing of the file it did not replace.
  return takeOwnAccess(reason) && takeFreeName(reason);
}

// The wanted name when it is free, else (Taken::refuse aside) the first
// free numbered one.
bool LocalTarget::takeFreeName(std::string* reason) {
  const std::string wantedPath = path_, wantedName = name_;
  int error = 0;
  for (unsigned number = 1; number <= kMostNumberedNames; ++number) {
    error = file_.takeNewName(name_);
    if (error != EEXIST) break;
    // Free when the download began (open refuses a name taken then): what
    // is there now is another program's, whatever --force would do to it.
    if (taken_ == Taken::refuse) {
      *reason = shownText(path_) + " was taken by another file during the download; that file is left as it is";
      return false;
    }
    path_ = numberedName(wantedPath, number);
    name_ = numberedName(wantedName, number);
  }
  if (error == 0) return true;
  *reason = error == kNameKeptRemoved
                ? "cannot write " + shownText(path_) +
                      ": another program removed the name again and again as this run reserved it for the file"
                : failureText("cannot write " + shownText(path_), error);
  return false;
}

}  // namespace sim::host
