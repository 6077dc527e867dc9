// The mode a new file takes is 0666 less the file-creation mask, read
// without setting it: in a program of several threads, a file or folder
// another thread made while the mask was set to something else would take
// that mode instead.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "FileStatus.h"
#include "HeldChild.h"
#include "UmaskCalls.h"
#include "platform/files/KeptAccess.h"

namespace platform::files::testing {
namespace {

TEST(NewFileModeTest, IsTheMaskSetReadWithoutChangingIt) {
  const struct {
    mode_t mask;
    mode_t mode;
  } kRows[] = {{022, 0644}, {077, 0600}, {002, 0664}, {027, 0640}, {0, 0666}, {0777, 0}};
  for (const auto& row : kRows) {
    char mask[8];
    std::snprintf(mask, sizeof mask, "%03o", unsigned(row.mask));
    SCOPED_TRACE(std::string("mask ") + mask);
    testsupport::ScopedUmask set(row.mask);
    const int callsBefore = umaskCalls();
    EXPECT_EQ(newFileMode(), row.mode);
    EXPECT_EQ(umaskCalls(), callsBefore) << "the mask was set to be read";
  }
}

// Without /proc (a bare container, a chroot) the kernel states no mask:
// the answer is the mask the process had when the library was loaded, the
// one it has now, and still read without setting it. The child hides /proc
// in a mount namespace of its own.
TEST(NewFileModeTest, WithoutProcIsTheMaskReadAtLoadWithoutChangingIt) {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  testsupport::HeldChild child([](int say, int) {
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("none", "/proc", "tmpfs", 0, nullptr) != 0 || ::access("/proc/self/status", F_OK) == 0) {
      return 2;
    }
    const int callsBefore = umaskCalls();
    const std::string answer = std::to_string(newFileMode()) + " " + std::to_string(umaskCalls() - callsBefore) + "\n";
    return ::write(say, answer.data(), answer.size()) == ssize_t(answer.size()) ? 0 : 3;
  });
  const std::string answer = child.heard();
  const int exitCode = child.release();
  if (exitCode == 2) GTEST_SKIP() << "this machine lets no process hide /proc in a mount namespace";
  EXPECT_EQ(answer, std::to_string(0666 & ~mask) + " 0") << "the mode, then the umask calls it made";
}

}  // namespace
}  // namespace platform::files::testing
