/*
 * While an object lives, each terminating signal still at its default action is caught and only
 * noted. The destructor puts back the default action and raises again each signal noted, so the
 * process still ends, only after the held stretch. Every object binds turn_ to the one mutex
 * turns() returns.
 */
#include "platform/files/HeldSignals.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <iterator>

namespace platform::files {
namespace {

// The signals that end a process by default and come from outside it, the
// real-time ones aside.
constexpr int kEndingSignals[] = {SIGHUP,  SIGINT,    SIGQUIT, SIGPIPE, SIGALRM, SIGTERM,   SIGUSR1, SIGUSR2,
                                  SIGXCPU, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,  SIGSTKFLT, SIGXFSZ};

// One flag per signal number, set from the handler; sig_atomic_t keeps that write safe there.
volatile sig_atomic_t gHeldBack[NSIG];

void holdBack(int signal) { gHeldBack[signal] = 1; }

std::mutex& turns() {
  static std::mutex mutex;
  return mutex;
}

bool endsTheRun(int signal) {
  if (signal >= SIGRTMIN && signal <= SIGRTMAX) return true;
  return std::find(std::begin(kEndingSignals), std::end(kEndingSignals), signal) != std::end(kEndingSignals);
}

}  // namespace

HeldSignals::HeldSignals() : turn_(turns()) {
  for (int signal = 1; signal < NSIG; ++signal) {
    if (!endsTheRun(signal)) continue;
    struct sigaction now {};
    // A signal whose action is not the default, or that uses SA_SIGINFO, is left alone and not
    // added to held_.
    if (sigaction(signal, nullptr, &now) != 0 || now.sa_handler != SIG_DFL || (now.sa_flags & SA_SIGINFO) != 0) {
      continue;
    }
    struct sigaction note {};
    note.sa_handler = holdBack;
    // Every signal is blocked while the handler runs.
    sigfillset(&note.sa_mask);
    // The flag is cleared before the handler is put in, so a note from an earlier object is not
    // raised again.
    gHeldBack[signal] = 0;
    if (sigaction(signal, &note, nullptr) == 0) held_.push_back(signal);
  }
}

HeldSignals::~HeldSignals() {
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  // All defaults are restored first, so each signal raised below takes its default action.
  for (int signal : held_) sigaction(signal, &byDefault, nullptr);
  for (int signal : held_) {
    // Each noted signal is sent to this process again, in the order held_ lists them.
    if (gHeldBack[signal] != 0) ::kill(::getpid(), signal);
  }
}

}  // namespace platform::files
