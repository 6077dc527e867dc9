#include "OwnSignals.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>

namespace qlltest {
namespace {

// Whether `signal` reaches a handler of the program's; a failure of the
// calling test when it would not.
bool handlerInstalledFor(int signal) {
  struct sigaction current {};
  if (sigaction(signal, nullptr, &current) != 0) {
    ADD_FAILURE() << "cannot look up the handling of signal " << signal;
    return false;
  }
  const bool handled = current.sa_handler != SIG_DFL && current.sa_handler != SIG_IGN;
  if (!handled) {
    ADD_FAILURE() << "no handler is installed for signal " << signal << " (it is "
                  << (current.sa_handler == SIG_IGN ? "ignored" : "left to its default action")
                  << "): not sent, as it would end the test program";
  }
  return handled;
}

}  // namespace

bool raiseInThisProgram(int signal) { return handlerInstalledFor(signal) && std::raise(signal) == 0; }

bool sendToThisProgram(int signal) { return handlerInstalledFor(signal) && ::kill(::getpid(), signal) == 0; }

}  // namespace qlltest
