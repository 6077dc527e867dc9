#include "ChildEnd.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <csignal>
#include <thread>

namespace testsupport {

ChildEnd waitForChildEnd(pid_t pid, std::string_view what, std::chrono::milliseconds bound) {
  ChildEnd end;
  if (pid <= 0) return end;
  const auto giveUp = std::chrono::steady_clock::now() + bound;
  int status = 0;
  pid_t reaped = 0;
  // Nothing tells this process when a child ends but SIGCHLD, which the
  // test program does not take: the child is looked at every few milliseconds.
  while ((reaped = ::waitpid(pid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < giveUp) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (reaped == 0) {
    ADD_FAILURE() << what << " did not end within the bound the test gives it: killed";
    ::kill(pid, SIGKILL);
    reaped = ::waitpid(pid, &status, 0);
  }
  if (reaped != pid) return end;
  if (WIFEXITED(status)) end.exitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) end.killedBy = WTERMSIG(status);
  return end;
}

}  // namespace testsupport
