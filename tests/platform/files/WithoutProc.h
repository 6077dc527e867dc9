// A call made in a forked child that sees no /proc (as in a bare container or
// a chroot): the child is put in a mount namespace of its own, where an
// empty file system is mounted over /proc. The suite runs as root; where
// the machine allows no such namespace the row says why it is skipped.
#pragma once

#include <functional>
#include <string>

namespace platform::files::testing {

// What `call` answered in a child without /proc; "skipped: " and the reason
// where no such child could be made; "no answer" where it said nothing (it
// hung, or its process died).
std::string answerWithoutProc(const std::function<std::string()>& call);

inline bool wasSkipped(const std::string& answer) { return answer.rfind("skipped: ", 0) == 0; }

}  // namespace platform::files::testing
