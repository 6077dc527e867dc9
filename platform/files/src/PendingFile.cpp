#include "platform/files/PendingFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <random>

#include "platform/files/HeldSignals.h"
#include "platform/files/PosixPath.h"
#include "platform/files/PrivateFolders.h"

namespace platform::files {
namespace {

constexpr const char kStandInSuffix[] = ".part-XXXXXX";
constexpr std::size_t kStandInRandomChars = 6;
constexpr const char kStandInCharacters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
// Tries at a free temporary name before the folder is taken to be full of
// them; tries at reserving a name whose reservation keeps being removed.
constexpr int kMostNameTries = 100;

std::function<int(const std::string&)>& unnamedFileOpener() {
  static std::function<int(const std::string&)> open;
  return open;
}

std::function<int(NamingCall)>& namingRefusal() {
  static std::function<int(NamingCall)> refusal;
  return refusal;
}

std::function<int(int)>& fileFlusher() {
  static std::function<int(int)> flush;
  return flush;
}

std::function<void(const std::string&)>& whileTemporarilyNamed() {
  static std::function<void(const std::string&)> look;
  return look;
}

// Whether a test has the file system refuse `call`: then false, with errno
// its answer.
bool makesCall(NamingCall call) {
  int refused = namingRefusal() ? namingRefusal()(call) : 0;
  if (refused != 0) errno = refused;
  return refused == 0;
}

int flushFile(int fd) { return fileFlusher() ? fileFlusher()(fd) : ::fsync(fd); }

int openUnnamed(int folder, const std::string& folderPath) {
  if (unnamedFileOpener()) return unnamedFileOpener()(folderPath);
  return ::openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
}

// How a file system without the call answers it. No-replace renames:
// EINVAL for an unknown flag, ENOSYS from an older kernel, EOPNOTSUPP from
// some FUSE mounts. Links: EPERM from one that makes none (FAT, SMB),
// EOPNOTSUPP and ENOSYS from others.
bool noRenameFlag(int error) { return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP; }
bool noLinks(int error) { return error == EPERM || error == EOPNOTSUPP || error == ENOSYS; }

// Links `from` (relative to `fromFolder`, or the descriptor itself with
// AT_EMPTY_PATH) as `to` in `toFolder`: 0 or errno (EEXIST when `to` is
// taken; a link never replaces).
int linkAs(int fromFolder, const char* from, int toFolder, const std::string& to, int flags) {
  if (!makesCall(NamingCall::link)) return errno;
  return ::linkat(fromFolder, from, toFolder, to.c_str(), flags) == 0 ? 0 : errno;
}

// Gives the unnamed file open as `fd` the name `name` in `folder`: 0 or
// errno.
int linkUnnamed(int fd, int folder, const std::string& name) {
  std::string self = descriptorPath(fd);
  int error = linkAs(AT_FDCWD, self.c_str(), folder, name, AT_SYMLINK_FOLLOW);
  if (error != ENOENT || ::access("/proc/self/fd", F_OK) == 0) return error;
  // Without /proc the descriptor itself is linked, which newer kernels allow
  // the process that opened the file, older ones only a user who may read
  // every folder (root).
  return linkAs(fd, "", folder, name, AT_EMPTY_PATH);
}

// The longest name the file system of the folder open as `folder` takes.
std::size_t longestName(int folder) {
  long longest = ::fpathconf(folder, _PC_NAME_MAX);
  return std::size_t(longest > 0 ? longest : NAME_MAX);
}

// The temporary name's pattern for `name`, ".NAME.part-XXXXXX", with NAME
// cut short (at the start of a character) where the whole would be longer
// than `longest`: any name the file system takes can be written to.
std::string temporaryPattern(std::size_t longest, const std::string& name) {
  std::size_t room = longest - 1 - (sizeof kStandInSuffix - 1);
  std::size_t kept = std::min(name.size(), room);
  while (kept > 0 && kept < name.size() && (static_cast<unsigned char>(name[kept]) & 0xC0) == 0x80) --kept;
  return "." + name.substr(0, kept) + kStandInSuffix;
}

// The pattern with its X's made random.
std::string randomName(std::string pattern) {
  static std::mt19937 pick{std::random_device{}()};
  std::uniform_int_distribution<std::size_t> character(0, sizeof kStandInCharacters - 2);
  for (std::size_t at = pattern.size() - kStandInRandomChars; at < pattern.size(); ++at) {
    pattern[at] = kStandInCharacters[character(pick)];
  }
  return pattern;
}

// Whether `entry` is a name `pattern` gives: its X's each one of the
// characters a random name takes.
bool isNameOfPattern(const std::string& entry, const std::string& pattern) {
  const std::size_t fixed = pattern.size() - kStandInRandomChars;
  return entry.size() == pattern.size() && entry.compare(0, fixed, pattern, 0, fixed) == 0 &&
         entry.find_first_not_of(kStandInCharacters, fixed) == std::string::npos;
}

// Removes from `folder` the named stand-ins of `pattern` a process of this
// user's left when it was killed (SIGKILL, a crash) while it wrote: regular
// files of this user's at a name of the pattern whose lock no living writer
// holds (each writer locks its own while it lives). Anything else there,
// another user's file or a link or FIFO above all, is left as it is.
void removeLeftStandIns(int folder, const std::string& pattern) {
  for (const std::string& entry : namesInFolder(folder)) {
    struct stat there {};
    if (!isNameOfPattern(entry, pattern) || ::fstatat(folder, entry.c_str(), &there, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(there.st_mode) || there.st_uid != ::geteuid()) {
      continue;
    }
    const int fd = ::openat(folder, entry.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat opened {};
    if (::fstat(fd, &opened) == 0 && sameFile(opened, there) && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      ::unlinkat(folder, entry.c_str(), 0);
    }
    ::close(fd);
  }
}

// `take` of random names of `pattern` until one is not taken: its answer,
// 0 or errno (EEXIST when every name tried was).
template <typename Take>
int takeFreeTemporaryName(const std::string& pattern, Take take) {
  int error = EEXIST;
  for (int tries = 0; error == EEXIST && tries < kMostNameTries; ++tries) error = take(randomName(pattern));
  return error;
}

}  // namespace

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

void openUnnamedFilesWithForTests(std::function<int(const std::string& folder)> open) {
  unnamedFileOpener() = std::move(open);
}

void refuseNamingCallsForTests(std::function<int(NamingCall call)> refusal) { namingRefusal() = std::move(refusal); }

void flushFilesWithForTests(std::function<int(int fd)> flush) { fileFlusher() = std::move(flush); }

void lookWhileTemporarilyNamedForTests(std::function<void(const std::string& temporary)> look) {
  whileTemporarilyNamed() = std::move(look);
}

PendingFile::~PendingFile() {
  if (!temporary_.empty() && temporaryHoldsFile() == 0) ::unlinkat(folder_, temporary_.c_str(), 0);
  if (fd_ >= 0) ::close(fd_);
  if (folder_ >= 0) ::close(folder_);
}

int PendingFile::make(int folder, const std::string& name) {
  // Opened (the very folder given, ".") before the file, so that a process
  // short of descriptors fails here, before any data comes, rather than
  // when the folder is to be flushed. One this user may write in but not
  // read (0333) can only be named in; finish then says that it could not
  // be flushed.
  folder_ = makesCall(NamingCall::openFolder) ? ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
  if (folder_ < 0) {
    folderUnflushed_ = errno;
    folder_ = ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
    if (folder_ < 0) return errno;
  }
  folderPath_ = descriptorPath(folder_);
  // A name the file system will not take is refused before any data comes.
  const std::size_t longest = longestName(folder_);
  if (name.size() > longest) return ENAMETOOLONG;
  fd_ = openUnnamed(folder_, folderPath_);
  if (fd_ >= 0) return 0;
  // Refused (EOPNOTSUPP from a file system that makes none, EISDIR from an
  // older kernel, a special file system's own answer): the named stand-in,
  // whose failure, if it fails too, is the reason said. Those a killed
  // process left for this name go first.
  const std::string pattern = temporaryPattern(longest, name);
  removeLeftStandIns(folder_, pattern);
  return takeFreeTemporaryName(pattern, [&](const std::string& candidate) {
    fd_ = ::openat(folder_, candidate.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd_ < 0) return errno;
    // Locked while this lives (a file system without locks leaves it
    // unlocked), so that no other save of the name takes it for a leftover.
    ::flock(fd_, LOCK_EX | LOCK_NB);
    temporary_ = candidate;
    return 0;
  });
}

int PendingFile::flush() { return flushFile(fd_) == 0 ? 0 : errno; }

int PendingFile::look(const std::string& name, struct stat* info) const {
  return ::fstatat(folder_, name.c_str(), info, AT_SYMLINK_NOFOLLOW) == 0 ? 0 : errno;
}

int PendingFile::takeNewName(const std::string& name) {
  if (temporary_.empty()) return linkUnnamed(fd_, folder_, name);
  int error = renameNew(name);
  if (error == 0) temporary_.clear();
  return error;
}

int PendingFile::temporaryHoldsFile() const {
  struct stat mine {};
  struct stat there {};
  if (::fstat(fd_, &mine) != 0 || look(temporary_, &there) != 0) return ENOENT;
  return sameFile(mine, there) ? 0 : ENOENT;
}

int PendingFile::renameNew(const std::string& name) {
  if (int error = temporaryHoldsFile()) return error;
  if (makesCall(NamingCall::renameNoReplace) &&
      ::renameat2(folder_, temporary_.c_str(), folder_, name.c_str(), RENAME_NOREPLACE) == 0) {
    return 0;
  }
  if (!noRenameFlag(errno)) return errno;
  // A file system without the flag: a second link, then the first removed.
  int error = linkAs(folder_, temporary_.c_str(), folder_, name, 0);
  if (error == 0) ::unlinkat(folder_, temporary_.c_str(), 0);
  return noLinks(error) ? renameOverReservation(name) : error;
}

int PendingFile::renameOverReservation(const std::string& name) {
  // A signal whose default ends the process comes once the file has the name,
  // not while the name holds the reservation.
  HeldSignals held;
  for (int tries = 0; tries < kMostNameTries; ++tries) {
    int reserved = ::openat(folder_, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (reserved < 0) return errno;  // EEXIST: the name is taken
    // Open until the rename is done, so that its inode cannot be freed and
    // given to a file put in its place, which would then look like it.
    struct stat made {};
    struct stat now {};
    int error = ::fstat(reserved, &made) == 0 ? 0 : errno;
    bool removed = false;  // the reservation, by another program
    if (error == 0) {
      lookBeforeRename();
      error = temporaryHoldsFile();
    }
    if (error == 0) {
      // Another program may have removed the reservation and put a file of
      // its own there: that file is not replaced. (Between this look and
      // the rename it still could be: by one who may remove the
      // reservation, this user or, outside a sticky folder, anyone who may
      // write in the folder, and so replace the file once named anyway.)
      error = look(name, &now);
      removed = error == ENOENT;
      if (error == 0 && !sameFile(made, now)) error = EEXIST;
    }
    if (error == 0 && ::renameat(folder_, temporary_.c_str(), folder_, name.c_str()) != 0) error = errno;
    // A failure leaves no reservation behind, but only ever removes this
    // process's own.
    if (error != 0 && look(name, &now) == 0 && sameFile(made, now)) ::unlinkat(folder_, name.c_str(), 0);
    ::close(reserved);
    // Removed, it leaves the name free: the name is reserved again.
    if (!removed) return error;
  }
  return kNameKeptRemoved;
}

void PendingFile::lookBeforeRename() const {
  if (whileTemporarilyNamed()) whileTemporarilyNamed()(folderPath_ + "/" + temporary_);
}

int PendingFile::takeNameOver(const std::string& name) {
  // A signal whose default ends the process (SIGALRM, SIGUSR1, ...) comes once
  // the file has the name, not in the instant it has a temporary one; only
  // SIGKILL or a crash can still leave that name.
  HeldSignals held;
  if (temporary_.empty()) {
    // A link cannot replace: the file takes a temporary name of its own
    // first, which is then renamed over the name. Should the rename fail,
    // the file keeps that name until a later rename moves it: removed, it
    // could take no other (an unnamed file's last name gone, it is freed).
    int error = takeFreeTemporaryName(temporaryPattern(longestName(folder_), name), [&](const std::string& candidate) {
      int linked = linkUnnamed(fd_, folder_, candidate);
      if (linked == 0) temporary_ = candidate;
      return linked;
    });
    if (error != 0) return error;
  }
  lookBeforeRename();
  if (int error = temporaryHoldsFile()) return error;
  if (::renameat(folder_, temporary_.c_str(), folder_, name.c_str()) != 0) return errno;
  temporary_.clear();
  return 0;
}

int PendingFile::finish() {
  int error = folderUnflushed_;
  // A file system that keeps no folder on a disk says EINVAL.
  if (error == 0 && flushFile(folder_) != 0 && errno != EINVAL) error = errno;
  // The data is on the disk (flush): the close has nothing left to report.
  ::close(fd_);
  fd_ = -1;
  return error;
}

}  // namespace platform::files
