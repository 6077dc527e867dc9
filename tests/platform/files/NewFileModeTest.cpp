// The mode a new file takes is 0666 less the file-creation mask, read
// without setting it: in a program of several threads, a file or folder
// another thread made while the mask was set to something else would take
// that mode instead.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "FileStatus.h"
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

}  // namespace
}  // namespace platform::files::testing
