// A process forked from the test and held at a point of its own choosing:
// it says a line on a pipe when it gets there (a path, a number) and waits
// on another pipe until the test lets it go. It ends with the exit code its
// body returns, without the test process's exit handlers. Fork it before the
// test starts threads (a forked child has only the thread that forked).
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>

namespace testsupport {

class HeldChild {
 public:
  // In the child: `body(say, wait)`, where `say` is the descriptor to write
  // lines on and `wait` one whose read returns (0, at its end) once the test
  // lets the child go.
  explicit HeldChild(const std::function<int(int say, int wait)>& body);
  // Kills the child if it still runs.
  ~HeldChild();
  HeldChild(const HeldChild&) = delete;
  HeldChild& operator=(const HeldChild&) = delete;

  // The next line the child said, without its newline; empty when it ended
  // first or said nothing within a generous bound (a hang fails the test
  // instead of holding the suite).
  std::string heard();
  // Lets the child go and waits for its end (ending it after the bound):
  // its exit code, -1 when it did not exit by itself.
  int release();

 private:
  pid_t pid_ = -1;
  int said_ = -1;  // the test's ends of the two pipes
  int go_ = -1;
};

}  // namespace testsupport
