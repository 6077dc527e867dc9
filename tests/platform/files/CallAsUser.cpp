/*
 * Runs a call as another user in a forked child. becomeUser switches the child's identity, and
 * answerAs returns the line the child writes, or "no answer" when it fails or exits nonzero.
 */
#include "CallAsUser.h"

#include <grp.h>
#include <unistd.h>

#include "HeldChild.h"

namespace platform::files::testing {

bool becomeUser(uid_t user) {
  // Groups and gid are set before the uid, since the process can no longer change them once it
  // drops root.
  return user == ::geteuid() || (::setgroups(0, nullptr) == 0 && ::setgid(user) == 0 && ::setuid(user) == 0);
}

std::string answerAs(uid_t user, const std::function<std::string()>& call) {
  testsupport::HeldChild child([&](int say, int) {
    if (!becomeUser(user)) return 2;
    const std::string answer = call() + "\n";
    return ::write(say, answer.data(), answer.size()) == ssize_t(answer.size()) ? 0 : 3;
  });
  const std::string answer = child.heard();
  const int exitCode = child.release();
  return answer.empty() || exitCode != 0 ? "no answer" : answer;
}

}  // namespace platform::files::testing
