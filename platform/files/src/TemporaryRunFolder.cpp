#include "platform/files/TemporaryRunFolder.h"

#include <fcntl.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <mutex>

#include "MacErrors.h"
#include "platform/files/FolderRegistry.h"
#include "platform/files/PosixErrors.h"
#include "platform/files/PosixPath.h"
#include "platform/files/PrivateFolders.h"

namespace platform::files {
namespace {

constexpr char kRunPrefix[] = "run-";
constexpr int kRunNameAttempts = 100;

struct RunFolder {
  pid_t owner = 0;  // the process that made it
  std::string name;
  std::string basePath;  // the temporary folder's path, as given
  int baseFd = -1;       // the temporary folder holding it
  int fd = -1;           // locked while the run lives; the slot below
};

std::mutex gRunMutex;
RunFolder gRun;
// The descriptor the run folder is reached through, "/proc/self/fd/<slot>",
// and never by its own path: renaming or replacing a folder above it changes
// nothing. The process keeps one number for every run folder it makes, and
// puts something that is no folder in its place when it forgets one, so a
// path handed out before never leads into a folder opened since.
int gSlot = -1;

std::string slotPath() { return descriptorPath(gSlot); }

// Moves the descriptor `fd` to the slot; false (and `fd` closed) on failure.
bool intoSlot(int fd) {
  if (gSlot < 0) {
    gSlot = fd;
    return true;
  }
  bool moved = fd == gSlot || ::dup3(fd, gSlot, O_CLOEXEC) == gSlot;
  if (fd != gSlot) ::close(fd);
  return moved;
}

// Empties the slot: its descriptor closes (releasing the run folder's lock).
void emptySlot() {
  if (gSlot < 0) return;
  FolderRegistry::instance().forgetHeld(gSlot);
  int placeholder = ::eventfd(0, EFD_CLOEXEC);
  if (placeholder >= 0 && intoSlot(placeholder)) return;
  ::close(gSlot);
  gSlot = -1;
}

// Whether the slot's path leads to the run folder (a system without /proc
// has no such paths).
bool reachableThroughSlot(int fd) {
  struct stat held {};
  struct stat reached {};
  return ::fstat(fd, &held) == 0 && ::stat(slotPath().c_str(), &reached) == 0 && held.st_dev == reached.st_dev &&
         held.st_ino == reached.st_ino;
}

// Removes the run folder `name` when no living run holds its lock.
void removeIfEnded(int baseFd, const std::string& name) {
  int fd = ::openat(baseFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return;
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) removeFolderAt(baseFd, name);
  ::close(fd);
}

void forgetRun(RunFolder& run) {
  // Closing releases the lock; a forked child's copy leaves its parent's held.
  if (run.fd >= 0) emptySlot();
  if (run.owner == ::getpid()) removeIfEnded(run.baseFd, run.name);
  if (run.baseFd >= 0) ::close(run.baseFd);
  run = {};
}

void forgetRunAtExit() {
  std::lock_guard guard(gRunMutex);
  forgetRun(gRun);
}

// Whether the run folder is this process's, still the user's alone and at
// its place in the temporary folder `baseFd` of path `basePath`.
bool isCurrent(const RunFolder& run, int baseFd, const std::string& basePath) {
  if (run.owner != ::getpid() || run.basePath != basePath || !isPrivateDescriptor(run.fd)) return false;
  struct stat held {};
  struct stat there {};
  return ::fstat(run.fd, &held) == 0 && ::fstatat(baseFd, run.name.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0 &&
         held.st_dev == there.st_dev && held.st_ino == there.st_ino;
}

// Makes a folder run-<pid> in `baseFd`, or, when that name is taken (by a
// process of the same number in another PID namespace sharing the folder),
// one with a number after it.
OSErr makeRunFolder(int baseFd, std::string& name) {
  const std::string stem = kRunPrefix + std::to_string(::getpid());
  name = stem;
  for (int attempt = 1; ::mkdirat(baseFd, name.c_str(), S_IRWXU) != 0; ++attempt) {
    if (errno != EEXIST || attempt == kRunNameAttempts) return osErrFromErrno(errno);
    name = stem + "-" + std::to_string(attempt);
  }
  return noErr;
}

// Makes and locks a new run folder in `baseFd`, first removing those of runs
// that ended. Runs make and sweep their folders one at a time under the
// temporary folder's own lock, so none is swept between made and locked.
OSErr makeRun(int baseFd, RunFolder& run) {
  if (::flock(baseFd, LOCK_EX) != 0) return osErrFromErrno(errno);
  for (const std::string& entry : namesInFolder(baseFd)) {
    if (entry.starts_with(kRunPrefix)) removeIfEnded(baseFd, entry);
  }
  std::string name;
  OSErr err = makeRunFolder(baseFd, name);
  int fd = -1;
  if (err == noErr) {
    fd = openPrivateFolder(baseFd, name, false, err);
    if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      err = osErrFromErrno(errno);
      ::close(fd);
      fd = -1;
    }
    if (fd < 0) ::unlinkat(baseFd, name.c_str(), AT_REMOVEDIR);
  }
  ::flock(baseFd, LOCK_UN);
  if (fd < 0) return err;
  run = {::getpid(), name, {}, baseFd, -1};
  if (!intoSlot(fd)) return osErrFromErrno(errno);
  run.fd = gSlot;
  // Without a path through the descriptor the folder would be reached by
  // its own path again: none is handed out.
  return reachableThroughSlot(run.fd) ? noErr : OSErr(permErr);
}

}  // namespace

OSErr temporaryRunFolder(const std::string& basePath, bool make, std::string& runPath) {
  OSErr err = noErr;
  int holdingFd = openHoldingFolder(parentPath(basePath), err);
  if (holdingFd < 0) return err;
  int baseFd = openPrivateFolder(holdingFd, std::string(leafOf(basePath)), make, err);
  ::close(holdingFd);
  if (baseFd < 0) return err;

  std::lock_guard guard(gRunMutex);
  if (isCurrent(gRun, baseFd, basePath)) {
    ::close(baseFd);
  } else {
    forgetRun(gRun);
    if (OSErr made = makeRun(baseFd, gRun)) {
      if (gRun.baseFd == baseFd) {
        forgetRun(gRun);
      } else {
        ::close(baseFd);
      }
      return made;
    }
    gRun.basePath = basePath;
    // The registry the exit's removal forgets the folder in is made first,
    // so that it is destroyed only after that removal.
    FolderRegistry::instance();
    static const bool registered = std::atexit(forgetRunAtExit) == 0;
    (void)registered;
  }
  runPath = slotPath();
  return noErr;
}

bool isTemporaryRunFolder(const std::string& path) {
  std::lock_guard guard(gRunMutex);
  return gRun.owner == ::getpid() && gRun.fd >= 0 && slotPath() == path;
}

void forgetTemporaryRunFolder() {
  std::lock_guard guard(gRunMutex);
  forgetRun(gRun);
}

}  // namespace platform::files
