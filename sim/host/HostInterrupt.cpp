#include "HostInterrupt.h"

#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdint>

namespace sim::host {
namespace {

constexpr std::array<int, 5> kStoppingSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE};

// Written by the handler on whichever thread takes the signal: lock-free
// atomics, safe in a handler and seen by the run's thread.
std::atomic<int> gSignal{0};
std::atomic<pthread_t> gRunThread{};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<pthread_t>::is_always_lock_free);
// Readable once a stopping signal arrived (the handler writes to it, a call
// safe there), for the waits that poll.
std::atomic<int> gArrived{-1};
// Watches open, made and ended on the run's thread.
int gWatches = 0;
std::array<struct sigaction, kStoppingSignals.size()> gPreviousStopping{};
struct sigaction gPreviousFileSize {};

// Whether standard output is a pipe or socket whose reader went away.
bool standardOutputGone() {
  pollfd output{STDOUT_FILENO, POLLOUT, 0};
  return ::poll(&output, 1, 0) > 0 && (output.revents & (POLLERR | POLLHUP)) != 0;
}

void noteSignal(int signal) {
  // The code the signal came into may be about to read errno.
  int callersError = errno;
  // A SIGPIPE stops the run only when it is standard output's reader that
  // went away. Standard error's costs its messages, not the work; a FIFO
  // the run writes into fails that write (EPIPE), a local file's failure.
  if (signal == SIGPIPE && !standardOutputGone()) {
    errno = callersError;
    return;
  }
  int none = 0;
  gSignal.compare_exchange_strong(none, signal);
  std::uint64_t one = 1;
  if (int arrived = gArrived.load(); arrived >= 0) (void)!::write(arrived, &one, sizeof one);
  pthread_t runThread = gRunThread.load();
  if (!pthread_equal(pthread_self(), runThread)) pthread_kill(runThread, signal);
  errno = callersError;
}

// Waits until `fd` is ready for `events` or a stopping signal arrived;
// false for the signal.
bool waitFor(int fd, short events) {
  while (true) {
    pollfd ready[2] = {{fd, events, 0}, {gArrived.load(), POLLIN, 0}};
    if (::poll(ready, 2, -1) < 0 && errno != EINTR) return true;  // the call itself finds what is wrong
    if (ready[1].revents != 0 || interrupted()) return false;
    if (ready[0].revents != 0) return true;
  }
}

void beginWatch() {
  if (gWatches++ > 0) return;
  if (gArrived.load() < 0) gArrived.store(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
  std::uint64_t count = 0;
  while (::read(gArrived.load(), &count, sizeof count) > 0) {
  }
  gSignal.store(0);
  gRunThread.store(pthread_self());
  // No SA_RESTART: a read or write that waits (a FIFO, a terminal) returns.
  struct sigaction action {};
  action.sa_handler = noteSignal;
  sigemptyset(&action.sa_mask);
  for (std::size_t at = 0; at < kStoppingSignals.size(); ++at) {
    sigaction(kStoppingSignals[at], &action, &gPreviousStopping[at]);
  }
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGXFSZ, &ignore, &gPreviousFileSize);
}

}  // namespace

RunSignals::RunSignals() { beginWatch(); }

RunSignals::~RunSignals() {
  if (--gWatches > 0) return;
  sigaction(SIGXFSZ, &gPreviousFileSize, nullptr);
  for (std::size_t at = kStoppingSignals.size(); at-- > 0;) {
    sigaction(kStoppingSignals[at], &gPreviousStopping[at], nullptr);
  }
}

void handleSignalsUntilExit() { beginWatch(); }

bool interrupted() { return gSignal.load() != 0; }

int stoppingSignal() { return gSignal.load(); }

const char* stoppingSignalName() {
  switch (stoppingSignal()) {
    case SIGINT:
      return "Ctrl-C";
    case SIGQUIT:
      return "Ctrl-\\";
    case SIGHUP:
      return "SIGHUP (the terminal closed)";
    case SIGTERM:
      return "SIGTERM";
    case SIGPIPE:
      return "SIGPIPE (standard output's reader went away)";
    default:
      return "a stopping signal";
  }
}

int stoppingSignalFd() { return gArrived.load(); }

bool waitUntilWritable(int fd) { return waitFor(fd, POLLOUT); }

bool waitUntilReadable(int fd) { return waitFor(fd, POLLIN); }

InterruptWatch::InterruptWatch(std::function<void()> react) : ending_(::eventfd(0, EFD_CLOEXEC)) {
  thread_ = std::thread([this, react = std::move(react)] {
    if (waitFor(ending_, POLLIN)) return;
    react();
    // The thread lives on until its owner ends the watch and joins it: a run
    // that ends the process at once (_exit, with a window that will not
    // close) then leaves no thread that ended unjoined behind.
    pollfd ending{ending_, POLLIN, 0};
    while (::poll(&ending, 1, -1) < 0 && errno == EINTR) {
    }
  });
}

InterruptWatch::~InterruptWatch() {
  std::uint64_t one = 1;
  (void)!::write(ending_, &one, sizeof one);
  thread_.join();
  ::close(ending_);
}

}  // namespace sim::host
