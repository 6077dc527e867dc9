#include "HostInterrupt.h"

#include <pthread.h>

#include <csignal>

namespace sim::host {
namespace {

volatile std::sig_atomic_t gInterrupted = 0;
pthread_t gRunThread;
struct sigaction gPreviousInterrupt {};
struct sigaction gPreviousFileSize {};

void noteInterrupt(int signal) {
  gInterrupted = 1;
  if (!pthread_equal(pthread_self(), gRunThread)) pthread_kill(gRunThread, signal);
}

}  // namespace

RunSignals::RunSignals() {
  gInterrupted = 0;
  gRunThread = pthread_self();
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

bool interrupted() { return gInterrupted != 0; }

}  // namespace sim::host
