// The real program where its read of /proc/self/exe fails, as on a system
// without /proc (a bare container, a chroot): it finds its own folder, and
// camlink beside it, by the path it was started by, and runs. The failing
// read is the tests' build's hook (TestHooks.h), which the shipped program
// has not.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "HostProgram.h"
#include "RunningHost.h"
#include "TestHooks.h"

namespace qlltest {
namespace {

using HostProgramWithoutProcTest = HostProcessTest;

TEST_F(HostProgramWithoutProcTest, TheProgramFindsItsFolderByThePathItWasStartedBy) {
  const std::string withoutProc = std::string(testhooks::kProgramLinkVariable) + "=" + folder + "/proc/self/exe";
  // A link to the program in a folder of its own, which holds nothing else.
  const std::filesystem::path link = std::filesystem::path(folder) / "bin" / "camlink-host";
  std::filesystem::create_directories(link.parent_path());
  std::filesystem::create_symlink(CAMLINK_HOST_TEST_HOOKS_PROGRAM, link);
  const struct {
    const char* what;
    std::string program;
    std::vector<std::string> environment;
  } cases[] = {
      {"with /proc", CAMLINK_HOST_PROGRAM, {}},
      {"without /proc", CAMLINK_HOST_TEST_HOOKS_PROGRAM, {withoutProc}},
      {"without /proc, started through a link by a relative path",
       std::filesystem::relative(link, std::filesystem::current_path()).string(),
       {withoutProc}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramRun run = runHostProgramAs(c.program, {"ls", "A:\\DCIM\\100QUILL"}, c.environment);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("IMG_0001.JPG"), std::string::npos) << run.out;
  }
}

}  // namespace
}  // namespace qlltest
