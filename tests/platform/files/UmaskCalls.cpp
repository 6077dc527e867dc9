/*
 * Counts every umask call in an atomic, then sets the mask through the raw system call, answering
 * the previous mask.
 */
#include "UmaskCalls.h"

#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>

namespace platform::files::testing {
namespace {

std::atomic<int> gUmaskCalls{0};

}  // namespace

int umaskCalls() { return gUmaskCalls; }

}  // namespace platform::files::testing

extern "C" mode_t umask(mode_t mask) {
  ++platform::files::testing::gUmaskCalls;
  return mode_t(::syscall(SYS_umask, mask));
}
