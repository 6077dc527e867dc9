#include "PendingFile.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <random>
#include <vector>

namespace sim::host {
namespace {

constexpr const char kStandInSuffix[] = ".part-XXXXXX";
constexpr std::size_t kStandInRandomChars = 6;
constexpr const char kStandInCharacters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
// Tries at a free temporary name before the folder is taken to be full of them.
constexpr int kMostNameTries = 100;

std::function<int(const std::string&)>& unnamedFileOpener() {
  static std::function<int(const std::string&)> open;
  return open;
}

std::function<int(int)>& fileFlusher() {
  static std::function<int(int)> flush;
  return flush;
}

int flushFile(int fd) { return fileFlusher() ? fileFlusher()(fd) : ::fsync(fd); }

int openUnnamed(const std::string& folder) {
  if (unnamedFileOpener()) return unnamedFileOpener()(folder);
  return ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
}

// The longest name `folder`'s file system takes.
std::size_t longestName(const std::string& folder) {
  long longest = ::pathconf(folder.c_str(), _PC_NAME_MAX);
  return std::size_t(longest > 0 ? longest : NAME_MAX);
}

// The temporary name's pattern for `name` in `folder`, ".NAME.part-XXXXXX",
// with NAME cut short (at the start of a character) where the whole would
// be longer than the folder's file system takes a name: any name it takes
// can be written to.
std::string temporaryPattern(const std::string& folder, const std::string& name) {
  std::size_t room = longestName(folder) - 1 - (sizeof kStandInSuffix - 1);
  std::size_t kept = std::min(name.size(), room);
  while (kept > 0 && kept < name.size() && (static_cast<unsigned char>(name[kept]) & 0xC0) == 0x80) --kept;
  return folder + "/." + name.substr(0, kept) + kStandInSuffix;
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

std::function<void(const std::string&)>& whileTemporarilyNamed() {
  static std::function<void(const std::string&)> look;
  return look;
}

// The signals that end a run by default and come from outside it (a
// person, a timer, a resource limit), the real-time ones aside; faults a
// program's own error raises are not among them.
constexpr int kEndingSignals[] = {SIGHUP,  SIGINT,    SIGQUIT, SIGPIPE, SIGALRM, SIGTERM,   SIGUSR1, SIGUSR2,
                                  SIGXCPU, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,  SIGSTKFLT, SIGXFSZ};

volatile sig_atomic_t gHeldBack[NSIG];

void holdBack(int signal) { gHeldBack[signal] = 1; }

// Holds back, while it lives, every signal that would end the run by its
// default action, whichever thread it comes to: each is noted by a handler
// of its own, and once the instant is over the default is put back and
// the signal raised again. Signals the run handles or ignores are left
// alone; so is SIGKILL, which nothing can hold back.
class HeldSignals {
 public:
  HeldSignals() {
    for (int signal = 1; signal < NSIG; ++signal) {
      if (!endsTheRun(signal)) continue;
      struct sigaction now {};
      if (sigaction(signal, nullptr, &now) != 0 || now.sa_handler != SIG_DFL || (now.sa_flags & SA_SIGINFO) != 0) {
        continue;
      }
      struct sigaction note {};
      note.sa_handler = holdBack;
      sigfillset(&note.sa_mask);
      gHeldBack[signal] = 0;
      if (sigaction(signal, &note, nullptr) == 0) held_.push_back(signal);
    }
  }
  ~HeldSignals() {
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    for (int signal : held_) sigaction(signal, &byDefault, nullptr);
    for (int signal : held_) {
      if (gHeldBack[signal] != 0) ::kill(::getpid(), signal);
    }
  }
  HeldSignals(const HeldSignals&) = delete;
  HeldSignals& operator=(const HeldSignals&) = delete;

 private:
  static bool endsTheRun(int signal) {
    if (signal >= SIGRTMIN && signal <= SIGRTMAX) return true;
    return std::find(std::begin(kEndingSignals), std::end(kEndingSignals), signal) != std::end(kEndingSignals);
  }

  std::vector<int> held_;
};

// Gives the unnamed file open as `fd` the name `path`: 0 or errno (EEXIST
// when the name is taken; a link never replaces).
int linkUnnamed(int fd, const std::string& path) {
  std::string self = "/proc/self/fd/" + std::to_string(fd);
  if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0) return 0;
  int error = errno;
  if (error != ENOENT || ::access("/proc/self/fd", F_OK) == 0) return error;
  // Without /proc the descriptor itself is linked, which the system allows
  // only a user who may read every folder.
  return ::linkat(fd, "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH) == 0 ? 0 : errno;
}

// Renames without replacing: 0, EEXIST when `to` is taken, or errno.
int renameNew(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // A file system without the flag: a second link, then the first removed.
  if (::link(from.c_str(), to.c_str()) != 0) return errno;
  ::unlink(from.c_str());
  return 0;
}

}  // namespace

void openUnnamedFilesWithForTests(std::function<int(const std::string& folder)> open) {
  unnamedFileOpener() = std::move(open);
}

void flushFilesWithForTests(std::function<int(int fd)> flush) { fileFlusher() = std::move(flush); }

void lookWhileTemporarilyNamedForTests(std::function<void(const std::string& temporary)> look) {
  whileTemporarilyNamed() = std::move(look);
}

PendingFile::~PendingFile() {
  if (fd_ >= 0) ::close(fd_);
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

int PendingFile::make(const std::string& folder, const std::string& name) {
  // A name the file system will not take is refused before any data comes.
  if (name.size() > longestName(folder)) return ENAMETOOLONG;
  folder_ = folder;
  fd_ = openUnnamed(folder);
  if (fd_ >= 0) return 0;
  // Refused (EOPNOTSUPP from a file system that makes none, EISDIR from an
  // older kernel, a special file system's own answer): the named stand-in,
  // whose failure, if it fails too, is the reason said.
  std::string pattern = temporaryPattern(folder, name);
  std::vector<char> made(pattern.begin(), pattern.end());
  made.push_back('\0');
  fd_ = ::mkostemp(made.data(), O_CLOEXEC);
  if (fd_ < 0) return errno;
  temporary_ = made.data();
  return 0;
}

int PendingFile::flush() { return flushFile(fd_) == 0 ? 0 : errno; }

int PendingFile::takeNewName(const std::string& path) {
  if (temporary_.empty()) return linkUnnamed(fd_, path);
  int error = renameNew(temporary_, path);
  if (error == 0) temporary_.clear();
  return error;
}

int PendingFile::takeNameOver(const std::string& path) {
  // A signal whose default ends the run (SIGALRM, SIGUSR1, ...) comes once
  // the file has the name, not in the instant it has a temporary one; only
  // SIGKILL or a crash can still leave that name.
  HeldSignals held;
  if (temporary_.empty()) {
    // A link cannot replace: the file takes a temporary name of its own
    // first, which is then renamed over the name. Should the rename fail,
    // the file keeps that name until a later rename moves it: removed, it
    // could take no other (an unnamed file's last name gone, it is freed).
    std::string pattern = temporaryPattern(folder_, path.substr(path.rfind('/') + 1));
    std::string linked;
    int error = EEXIST;
    for (int tries = 0; error == EEXIST && tries < kMostNameTries; ++tries) {
      linked = randomName(pattern);
      error = linkUnnamed(fd_, linked);
    }
    if (error != 0) return error;
    temporary_ = linked;
    if (whileTemporarilyNamed()) whileTemporarilyNamed()(temporary_);
  }
  if (std::rename(temporary_.c_str(), path.c_str()) != 0) return errno;
  temporary_.clear();
  return 0;
}

int PendingFile::finish() {
  int error = 0;
  // A folder this user may write in but not read (0333) cannot be opened
  // to be flushed; a file system that keeps no folder on a disk says EINVAL.
  int folder = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    if (flushFile(folder) != 0 && errno != EINVAL) error = errno;
    ::close(folder);
  }
  // The data is on the disk (flush): the close has nothing left to report.
  ::close(fd_);
  fd_ = -1;
  return error;
}

}  // namespace sim::host
