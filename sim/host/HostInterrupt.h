// The signals a run handles itself. Ctrl-C only raises a flag; the transfer
// under way sees it in its progress answer and cancels, the waits see it
// between idle calls, and the run ends in order (the camera closed, a
// partial download removed) with kExitInterrupted. A file grown past the
// size limit (ulimit -f) is a failed write with the system's reason, not
// the end of the program.
#pragma once

namespace sim::host {

// Catches SIGINT and ignores SIGXFSZ while it lives, then puts the previous
// handling back. A SIGINT that reaches another thread is passed on to the
// thread that made the watch, so that a call it is blocked in (opening a
// FIFO that has no reader yet) returns.
class RunSignals {
 public:
  RunSignals();
  ~RunSignals();
  RunSignals(const RunSignals&) = delete;
  RunSignals& operator=(const RunSignals&) = delete;
};

// True once SIGINT arrived during the watch.
bool interrupted();

}  // namespace sim::host
