#include "platform/files/TemporaryRunFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "MacErrors.h"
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
  std::string path;
  int baseFd = -1;  // the temporary folder holding it
  int fd = -1;      // locked while the run lives
};

std::mutex gRunMutex;
RunFolder gRun;

// Removes the run folder `name` when no living run holds its lock.
void removeIfEnded(int baseFd, const std::string& name) {
  int fd = ::openat(baseFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return;
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) removeFolderAt(baseFd, name);
  ::close(fd);
}

void forgetRun(RunFolder& run) {
  // Closing releases the lock; a forked child's copy leaves its parent's held.
  if (run.fd >= 0) ::close(run.fd);
  if (run.owner == ::getpid()) removeIfEnded(run.baseFd, run.name);
  if (run.baseFd >= 0) ::close(run.baseFd);
  run = {};
}

void forgetRunAtExit() {
  std::lock_guard guard(gRunMutex);
  forgetRun(gRun);
}

// Whether the run folder is this process's and still at its place.
bool isCurrent(const RunFolder& run, int baseFd) {
  if (run.owner != ::getpid()) return false;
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
  if (fd >= 0) run = {::getpid(), name, {}, baseFd, fd};
  return err;
}

}  // namespace

OSErr temporaryRunFolder(const std::string& basePath, bool make, std::string& runPath) {
  const std::string holding = parentPath(basePath);
  if (make) {
    std::error_code ignored;
    std::filesystem::create_directories(holding, ignored);
  }
  OSErr err = noErr;
  int holdingFd = openHoldingFolder(holding, err);
  if (holdingFd < 0) return err;
  int baseFd = openPrivateFolder(holdingFd, std::string(leafOf(basePath)), make, err);
  ::close(holdingFd);
  if (baseFd < 0) return err;

  std::lock_guard guard(gRunMutex);
  if (isCurrent(gRun, baseFd) && gRun.path == joinPath(basePath, gRun.name)) {
    ::close(baseFd);
  } else {
    forgetRun(gRun);
    if (OSErr made = makeRun(baseFd, gRun)) {
      ::close(baseFd);
      return made;
    }
    gRun.path = joinPath(basePath, gRun.name);
    static const bool registered = std::atexit(forgetRunAtExit) == 0;
    (void)registered;
  }
  runPath = gRun.path;
  return noErr;
}

bool isTemporaryRunFolder(const std::string& path) {
  std::lock_guard guard(gRunMutex);
  return gRun.owner == ::getpid() && gRun.path == path;
}

void forgetTemporaryRunFolder() {
  std::lock_guard guard(gRunMutex);
  forgetRun(gRun);
}

}  // namespace platform::files
