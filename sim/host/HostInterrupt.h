// Ctrl-C during a run: the signal only raises a flag; the transfer under way
// sees it in its progress answer and cancels, the waits see it between idle
// calls, and the run ends in order (the camera closed, a partial download
// removed) with kExitInterrupted.
#pragma once

namespace sim::host {

// Catches SIGINT while it lives, then puts the previous handling back.
class InterruptWatch {
 public:
  InterruptWatch();
  ~InterruptWatch();
  InterruptWatch(const InterruptWatch&) = delete;
  InterruptWatch& operator=(const InterruptWatch&) = delete;
};

// True once SIGINT arrived during the watch.
bool interrupted();

}  // namespace sim::host
