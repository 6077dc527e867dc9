/*
 * Replaces fchmod and fchown for the test program. While a RefusedAccessChanges of a kind is
 * alive, its atomic flag is set, and calls of that kind fail with EPERM. Otherwise the call goes
 * to the kernel through syscall. Only the newest guard's destructor clears a flag.
 */
#include "RefusedAccessChanges.h"

#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace platform::files::testing {
namespace {

std::atomic<bool> gModeChangesRefused{false};
std::atomic<bool> gOwnerChangesRefused{false};

std::atomic<bool>& refusedFlag(AccessChange change) {
  return change == AccessChange::kMode ? gModeChangesRefused : gOwnerChangesRefused;
}

int refuseAccessChange() {
  errno = EPERM;
  return -1;
}

}  // namespace

RefusedAccessChanges::RefusedAccessChanges(AccessChange refused) : refused_(refused) { refusedFlag(refused_) = true; }

RefusedAccessChanges::~RefusedAccessChanges() { refusedFlag(refused_) = false; }

}  // namespace platform::files::testing

extern "C" int fchmod(int fd, mode_t mode) {
  if (platform::files::testing::gModeChangesRefused) return platform::files::testing::refuseAccessChange();
  // syscall is used rather than the C library's fchmod, which would resolve back to this
  // definition.
  return int(::syscall(SYS_fchmod, fd, mode));
}

extern "C" int fchown(int fd, uid_t owner, gid_t group) {
  if (platform::files::testing::gOwnerChangesRefused) return platform::files::testing::refuseAccessChange();
  return int(::syscall(SYS_fchown, fd, owner, group));
}
