// The end of a child process a test started, waited for a bounded time: a
// child that does not end (it ignores or holds back the signal the test
// sent, or hangs) is killed with SIGKILL and the test fails, so that the
// test program goes on with its next case instead of waiting with it.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string_view>

namespace testsupport {

// How long a child may take to end once the test expects it to: ample for a
// program on a busy machine under the sanitizers.
inline constexpr std::chrono::seconds kChildEndBound{20};

struct ChildEnd {
  int exitCode = -1;  // -1 when it did not exit by itself
  int killedBy = 0;   // the signal that ended it, if one did (SIGKILL when the test had to)
};

// Reaps `pid`, waiting at most `bound`; past it, kills the child with
// SIGKILL, reaps it and fails the calling test, naming `what` the child is.
ChildEnd waitForChildEnd(pid_t pid, std::string_view what, std::chrono::milliseconds bound = kChildEndBound);

}  // namespace testsupport
