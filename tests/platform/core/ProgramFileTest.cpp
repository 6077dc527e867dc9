// The running program's file, with /proc and where the read of /proc/self/exe
// fails (a system without /proc, stood for by a link that cannot be read).
#include "platform/ProgramFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

class ProgramFileTest : public ::testing::Test {
 protected:
  void TearDown() override { platform::readProgramLinkForTests({}); }
};

TEST_F(ProgramFileTest, IsTheFileTheKernelRunsWithOrWithoutProc) {
  // What the kernel says this test program is.
  const std::filesystem::path running = std::filesystem::read_symlink("/proc/self/exe");
  const std::string missing = ::testing::TempDir() + "no-proc-" + std::to_string(::getpid()) + "/self/exe";
  const struct {
    const char* what;
    std::string link;  // read in place of /proc/self/exe; empty: that one
  } cases[] = {
      {"with /proc", ""},
      {"without /proc", missing},
      {"with a /proc/self/exe that is no link", ::testing::TempDir()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    platform::readProgramLinkForTests(c.link);
    EXPECT_EQ(platform::programFile(), running);
  }
}

}  // namespace
