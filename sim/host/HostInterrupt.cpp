#include "HostInterrupt.h"

#include <pthread.h>

#include <atomic>
#include <csignal>

namespace sim::host {
namespace {

// Written by the handler on whichever thread takes the signal: lock-free
// atomics, safe in a handler and seen by the run's thread.
std::atomic<bool> gInterrupted{false};
std::atomic<pthread_t> gRunThread{};
static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<pthread_t>::is_always_lock_free);
struct sigaction gPreviousInterrupt {};
struct sigaction gPreviousFileSize {};

void noteInterrupt(int signal) {
  gInterrupted.store(true);
  pthread_t runThread = gRunThread.load();
  if (!pthread_equal(pthread_self(), runThread)) pthread_kill(runThread, signal);
}

}  // namespace

RunSignals::RunSignals() {
  gInterrupted.store(false);
  gRunThread.store(pthread_self());
  struct sigaction action {};
  action.sa_handler = noteInterrupt;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, &gPreviousInterrupt);
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGXFSZ, &ignore, &gPreviousFileSize);
}

RunSignals::~RunSignals() {
  sigaction(SIGXFSZ, &gPreviousFileSize, nullptr);
  sigaction(SIGINT, &gPreviousInterrupt, nullptr);
}

bool interrupted() { return gInterrupted.load(); }

}  // namespace sim::host
