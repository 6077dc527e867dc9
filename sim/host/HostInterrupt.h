// The signals that stop a run. Ctrl-C (SIGINT), Ctrl-\ (SIGQUIT), a closed
// terminal (SIGHUP), SIGTERM (kill, timeout) and a reader of standard output
// that went away (SIGPIPE) only raise a flag; the transfer under way sees it
// in its progress answer and cancels, the waits see it between idle calls,
// and the run ends in order (the camera closed, a partial download removed)
// with kExitInterrupted, which the program answers as 128 + the signal. A
// file grown past the size limit (ulimit -f) is a failed write with the
// system's reason, not the end of the program.
#pragma once

#include <functional>
#include <thread>

namespace sim::host {

// Catches the stopping signals and ignores SIGXFSZ while it lives, then puts
// the previous handling back. Inside another watch (or after
// handleSignalsUntilExit) it changes nothing: the outer one counts, with
// what it already caught. A signal that reaches another thread is passed on
// to the thread that made the outermost watch, so that a call it is blocked
// in (opening a FIFO that has no reader yet) returns.
class RunSignals {
 public:
  RunSignals();
  ~RunSignals();
  RunSignals(const RunSignals&) = delete;
  RunSignals& operator=(const RunSignals&) = delete;
};

// A watch that lasts until the process exits: its teardown, the close of
// standard output and the exit itself included.
void handleSignalsUntilExit();

// True once a stopping signal arrived during the watch.
bool interrupted();
// The first stopping signal of the watch; 0 when none came.
int stoppingSignal();
// That signal as a person gives it ("Ctrl-C", "SIGTERM").
const char* stoppingSignalName();

// Readable once a stopping signal arrived during the watch: for a wait in
// code below the host that polls on its own (the X server's first answer).
int stoppingSignalFd();

// Waits until `fd` takes a write without waiting; false, at once, when a
// stopping signal arrived before or while it waits (a Ctrl-C comes between
// a look at the flag and a write that would wait for ever).
bool waitUntilWritable(int fd);
// The same for a read that would wait (an answer typed on a terminal).
bool waitUntilReadable(int fd);

// Calls `react` once, on a thread of its own, when a stopping signal arrives
// while it lives (at once when one already has): for what must act while
// the run's thread waits in code that does not look at the flag.
class InterruptWatch {
 public:
  explicit InterruptWatch(std::function<void()> react);
  ~InterruptWatch();
  InterruptWatch(const InterruptWatch&) = delete;
  InterruptWatch& operator=(const InterruptWatch&) = delete;

 private:
  int ending_;  // readable when the watch ends
  std::thread thread_;
};

}  // namespace sim::host
