// The instant a file has a name it must not keep (a replacement's hidden
// temporary, a name reserved for it) is made short and kept from a signal's
// default action: a signal that would end the process waits until it is over.
#pragma once

#include <mutex>
#include <vector>

namespace platform::files {

// Holds back, while it lives, every signal that would end the process by its
// default action and comes from outside it (a person, a timer, a resource
// limit, a real-time signal), whichever thread it comes to: each is noted
// by a handler of its own, and once the instant is over the default is put
// back and the signal raised again. Signals the process handles or ignores are
// left alone; so is SIGKILL, which nothing can hold back, and so are the
// faults a program's own error raises. The signals' dispositions are the
// process's: one thread holds them back at a time, another waiting its turn.
class HeldSignals {
 public:
  HeldSignals();
  ~HeldSignals();
  HeldSignals(const HeldSignals&) = delete;
  HeldSignals& operator=(const HeldSignals&) = delete;

 private:
  std::unique_lock<std::mutex> turn_;
  std::vector<int> held_;
};

}  // namespace platform::files
