// A File Manager call made in a forked child as another user, for rows about
// what one user may do to the files of another: the suite runs as root,
// where a rule that treats "the user or root" alike would go unseen. A call
// that never returns fails its row instead of holding the test program.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>

namespace platform::files::testing {

// The unprivileged person of the system.
inline constexpr uid_t kUnprivileged = 65534;

// Makes this process (a child a test forked) `user`, with that group and no
// others; root asked to stay root stays as it is. Whether it did.
bool becomeUser(uid_t user);

// What `call` answered, made in a child that runs as `user` (with that
// group and no others; root stays as it is): the text it returned, or
// "no answer" when it said nothing (it hung, or its process died).
std::string answerAs(uid_t user, const std::function<std::string()>& call);

}  // namespace platform::files::testing
