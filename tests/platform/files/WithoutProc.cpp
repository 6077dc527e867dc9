#include "WithoutProc.h"

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "HeldChild.h"

namespace platform::files::testing {
namespace {

// Hides /proc from this process (a forked child) alone: empty when done,
// else why not.
std::string hideProc() {
  if (::unshare(CLONE_NEWNS) != 0) return std::string("no mount namespace of its own: ") + std::strerror(errno);
  // Mounts made here then stay in this namespace.
  if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
    return std::string("mounts not made private: ") + std::strerror(errno);
  }
  if (::mount("none", "/proc", "tmpfs", MS_NOSUID | MS_NODEV | MS_NOEXEC, nullptr) != 0) {
    return std::string("/proc not covered: ") + std::strerror(errno);
  }
  if (::access("/proc/self/fd", F_OK) == 0) return "/proc still shows its files";
  return {};
}

}  // namespace

std::string answerWithoutProc(const std::function<std::string()>& call) {
  testsupport::HeldChild child([&](int say, int) {
    const std::string hidden = hideProc();
    const std::string answer = (hidden.empty() ? call() : "skipped: " + hidden) + "\n";
    return ::write(say, answer.data(), answer.size()) == ssize_t(answer.size()) ? 0 : 3;
  });
  const std::string answer = child.heard();
  const int exitCode = child.release();
  return answer.empty() || exitCode != 0 ? "no answer" : answer;
}

}  // namespace platform::files::testing
