/*
 * Runs the host program as a child process for a test. The constructor builds argv and the
 * environment, arranges stdout as a pipe, stderr as a file (or a pipe with no reader) and an
 * optional pseudo-terminal as stdin, then forks; the child rewires its descriptors, applies the
 * limits and the user, and calls execve. The parent reads output through readBefore, which polls
 * under a deadline and appends everything to read_; errorHolds re-reads the error file until the
 * text appears. finish drains the output and waits for the exit, and the destructor kills and
 * reaps any child still running and removes the error file.
 */
#include "RunningHost.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <thread>

#include "ChildEnd.h"

// The parent's environment, copied into the child's after the test's own variables.
extern char** environ;

namespace qlltest {
namespace {

// How long a run may take before the test gives up on it: a hang fails the
// test instead of holding the suite.
constexpr auto kRunBound = std::chrono::seconds(60);

// The pointers point into `words`, which must outlive the list and must not grow; the trailing
// null ends execve's arrays.
std::vector<char*> pointersTo(std::vector<std::string>& words) {
  std::vector<char*> list;
  for (std::string& word : words) list.push_back(word.data());
  list.push_back(nullptr);
  return list;
}

int millisecondsLeft(std::chrono::steady_clock::time_point end) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
  // Clamped at 0 because poll takes a negative timeout to mean waiting without limit.
  return left.count() > 0 ? int(left.count()) : 0;
}

}  // namespace

RunningHost::RunningHost(const std::vector<std::string>& args, const HostProcessSetup& setup) {
  static int runs = 0;
  // The static counter together with the pid keeps error file names apart across runs in one
  // process and across processes.
  errPath_ = ::testing::TempDir() + "running-host-" + std::to_string(getpid()) + "-" + std::to_string(++runs) + ".err";
  int pipeEnds[2] = {-1, -1};
  // O_CLOEXEC means the child keeps only the ends it dup2s onto 0, 1 and 2.
  if (!setup.outputClosed && ::pipe2(pipeEnds, O_CLOEXEC) != 0) return;
  int errFd = -1;
  if (setup.errorsUnread) {
    int errorEnds[2] = {-1, -1};
    // The read end is closed at once, so the program's error writes go to a pipe that has no
    // reader.
    if (::pipe2(errorEnds, O_CLOEXEC) != 0) return;
    ::close(errorEnds[0]);
    errFd = errorEnds[1];
  } else {
    errFd = ::open(errPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  }
  int terminalFd = -1;
  if (setup.terminalInput) {
    // O_NOCTTY keeps the test process from taking the terminal as its controlling terminal; the
    // master stays in terminal_ for the test, and the slave becomes the child's stdin.
    terminal_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    char name[64] = {};
    if (terminal_ < 0 || ::grantpt(terminal_) != 0 || ::unlockpt(terminal_) != 0 ||
        ::ptsname_r(terminal_, name, sizeof name) != 0) {
      return;
    }
    terminalFd = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
  }
  const char* program = setup.testHooks ? CAMLINK_HOST_TEST_HOOKS_PROGRAM : CAMLINK_HOST_PROGRAM;
  std::vector<std::string> words = {program};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<std::string> variables = setup.environment;
  for (char** variable = environ; *variable != nullptr; ++variable) variables.push_back(*variable);
  // Built before fork, so the child only calls dup2, close, setrlimit and exec and does no
  // allocating.
  std::vector<char*> argv = pointersTo(words), envp = pointersTo(variables);
  pid_ = ::fork();
  if (pid_ == 0) {
    // Only calls that are safe between fork and exec in a process of threads.
    if (setup.outputClosed) {
      ::close(STDOUT_FILENO);
    } else {
      ::dup2(pipeEnds[1], STDOUT_FILENO);
    }
    ::dup2(errFd, STDERR_FILENO);
    if (terminalFd >= 0) ::dup2(terminalFd, STDIN_FILENO);
    // As a shell starts it: standard input, output and error alone, none of
    // the descriptors a test runner hands its tests on (a build tool's).
    ::close_range(3, ~0U, 0);
    if (setup.fileSizeLimit) {
      struct rlimit limit = {*setup.fileSizeLimit, *setup.fileSizeLimit};
      ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    if (setup.openFilesLimit) {
      struct rlimit limit = {*setup.openFilesLimit, *setup.openFilesLimit};
      ::setrlimit(RLIMIT_NOFILE, &limit);
    }
    // Groups are dropped first and the gid is set before the uid, because once the uid is dropped
    // the process could no longer change its groups. 126 tells a failed switch apart from a failed
    // exec (127).
    if (setup.user && (::setgroups(0, nullptr) != 0 || ::setgid(*setup.user) != 0 || ::setuid(*setup.user) != 0)) {
      ::_exit(126);
    }
    // The signal mask survives exec; it is emptied so the signals the test sends are not held
    // blocked by the mask of the forking thread.
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::execve(program, argv.data(), envp.data());
    ::_exit(127);
  }
  ::close(errFd);
  if (terminalFd >= 0) ::close(terminalFd);
  // Closing the parent's copy of the write end lets reads see end of file once the child exits.
  if (!setup.outputClosed) {
    ::close(pipeEnds[1]);
    output_ = pipeEnds[0];
  }
}

// Kills and reaps a child that finish has not waited for, so no zombie is left.
RunningHost::~RunningHost() {
  if (pid_ > 0) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  closeOutput();
  if (terminal_ >= 0) ::close(terminal_);
  std::remove(errPath_.c_str());
}

// Re-reads the whole file every 5 ms until the text appears or kRunBound passes.
bool RunningHost::errorHolds(const std::string& text) const {
  auto end = std::chrono::steady_clock::now() + kRunBound;
  while (millisecondsLeft(end) > 0) {
    std::ifstream errors(errPath_, std::ios::binary);
    std::string written(std::istreambuf_iterator<char>(errors), {});
    if (written.find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

// Searches everything read so far, so text that arrived through an earlier read also counts; end
// of file or the deadline gives false.
bool RunningHost::readUntil(const std::string& text) {
  auto end = std::chrono::steady_clock::now() + kRunBound;
  while (read_.find(text) == std::string::npos) {
    if (read(4096).empty() || millisecondsLeft(end) == 0) return false;
  }
  return true;
}

std::string RunningHost::read(std::size_t bytes) { return readBefore(bytes, std::chrono::steady_clock::now() + kRunBound); }

// Stops early on a timeout, a poll error or end of file; whatever was got is also appended to
// read_, so finish can report all the output.
std::string RunningHost::readBefore(std::size_t bytes, std::chrono::steady_clock::time_point end) {
  std::string got;
  while (output_ >= 0 && got.size() < bytes) {
    pollfd ready{output_, POLLIN, 0};
    if (::poll(&ready, 1, millisecondsLeft(end)) <= 0) break;
    char buffer[4096];
    // Never asks for more than the bytes still wanted.
    ssize_t count = ::read(output_, buffer, std::min(sizeof buffer, bytes - got.size()));
    if (count <= 0) break;
    got.append(buffer, std::size_t(count));
  }
  read_ += got;
  return got;
}

void RunningHost::closeOutput() {
  if (output_ >= 0) ::close(output_);
  output_ = -1;
}

void RunningHost::signal(int number) {
  if (pid_ <= 0) return;
  ::kill(pid_, number);
  // Makes finish use the shorter bound.
  signalled_ = true;
}

HostProcessEnd RunningHost::finish() {
  HostProcessEnd end;
  // One bound for the whole end, output and exit: once the test has sent a
  // signal, a shorter one, whatever the program does with the signal.
  auto bound = signalled_ ? std::chrono::milliseconds(testsupport::kChildEndBound) : kRunBound;
  auto giveUp = std::chrono::steady_clock::now() + bound;
  // Drains until an empty read, which means end of file or that the shared deadline has passed.
  while (!readBefore(1 << 16, giveUp).empty()) {
  }
  testsupport::ChildEnd ended = testsupport::waitForChildEnd(
      pid_, "camlink-host", std::chrono::milliseconds(std::max(millisecondsLeft(giveUp), 1)));
  // Cleared so the destructor does not kill or wait for a child that has already been reaped.
  pid_ = -1;
  end.exitCode = ended.exitCode;
  end.killedBy = ended.killedBy;
  end.out = read_;
  std::ifstream errors(errPath_, std::ios::binary);
  end.err.assign(std::istreambuf_iterator<char>(errors), {});
  return end;
}

void HostProcessTest::SetUp() {
  char pattern[] = "/tmp/camlink-process-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  // Each test gets its own folder, removed in TearDown.
  folder = pattern;
}

void HostProcessTest::TearDown() { std::filesystem::remove_all(folder); }

}  // namespace qlltest
