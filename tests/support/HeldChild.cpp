#include "HeldChild.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <set>

namespace testsupport {
namespace {

// How long the child may take to say its line: ample on a busy machine.
constexpr int kSayBoundMs = 60000;

// The test's ends of the pipes of every child still held: a child forked
// later closes them, or the go of an earlier child, a pipe it would hold
// open too, would never reach that child.
std::set<int>& heldEnds() {
  static std::set<int> ends;
  return ends;
}

}  // namespace

HeldChild::HeldChild(const std::function<int(int say, int wait)>& body) {
  int said[2] = {-1, -1}, go[2] = {-1, -1};
  if (::pipe(said) != 0 || ::pipe(go) != 0) return;
  pid_ = ::fork();
  if (pid_ == 0) {
    for (int end : heldEnds()) ::close(end);
    ::close(said[0]);
    ::close(go[1]);
    ::_exit(body(said[1], go[0]));
  }
  ::close(said[1]);
  ::close(go[0]);
  said_ = said[0];
  go_ = go[1];
  heldEnds().insert({said_, go_});
}

HeldChild::~HeldChild() {
  if (pid_ > 0) ::kill(pid_, SIGKILL);
  release();
}

std::string HeldChild::heard() {
  std::string line;
  char c = 0;
  pollfd ready{said_, POLLIN, 0};
  while (::poll(&ready, 1, kSayBoundMs) == 1 && ::read(said_, &c, 1) == 1 && c != '\n') line += c;
  return c == '\n' ? line : std::string();
}

int HeldChild::release() {
  if (pid_ <= 0) return -1;
  // Closing the pipe is the go: the child's read ends, and a child already
  // gone raises no SIGPIPE here.
  ::close(go_);
  // The child's end of the other pipe closes when it ends; one that does not
  // end within the bound is ended.
  char c = 0;
  pollfd ready{said_, POLLIN, 0};
  ssize_t got = 1;
  while (::poll(&ready, 1, kSayBoundMs) == 1 && (got = ::read(said_, &c, 1)) == 1) {
  }
  if (got != 0) ::kill(pid_, SIGKILL);
  ::close(said_);
  heldEnds().erase(go_);
  heldEnds().erase(said_);
  int status = 0;
  pid_t ended = ::waitpid(pid_, &status, 0);
  pid_ = -1;
  return ended > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace testsupport
