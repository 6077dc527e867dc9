#include "HostInterrupt.h"

#include <csignal>

namespace sim::host {
namespace {

volatile std::sig_atomic_t gInterrupted = 0;
struct sigaction gPrevious {};

void noteInterrupt(int) { gInterrupted = 1; }

}  // namespace

InterruptWatch::InterruptWatch() {
  gInterrupted = 0;
  struct sigaction action {};
  action.sa_handler = noteInterrupt;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, &gPrevious);
}

InterruptWatch::~InterruptWatch() { sigaction(SIGINT, &gPrevious, nullptr); }

bool interrupted() { return gInterrupted != 0; }

}  // namespace sim::host
