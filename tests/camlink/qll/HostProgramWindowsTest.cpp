// The real program's windows, in a process of its own: fonts it may not load
// are said with the remedy before any window is made (no abort).
#include <filesystem>
#include <string>

#include "HostFixture.h"
#include "HostProgram.h"

namespace qlltest {
namespace {

namespace fs = std::filesystem;

using HostProgramWindowsTest = HostProcessTest;

const fs::path kSystemFonts = "/usr/share/fonts/truetype/dejavu";

TEST_F(HostProgramWindowsTest, FontsThatCannotBeLoadedAreSaidWithTheRemedy) {
  // The two faces in a folder anyone may write: refused as code would be.
  const fs::path shared = fs::path(folder) / "shared-fonts";
  fs::create_directories(shared);
  for (const char* face : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"}) fs::copy_file(kSystemFonts / face, shared / face);
  fs::permissions(shared, fs::perms(0777));
  const std::string refusal = "nothing is loaded from " + shared.string() + ": " + shared.string() +
                              " may be written by others than its owner";
  const struct {
    const char* what;
    std::string fonts;
    std::vector<std::string> args;
    std::string says;
  } rows[] = {
      {"settings toured, a folder others may write", shared.string(), {"settings", "--tour", folder + "/a"}, refusal},
      {"choose, a folder others may write", shared.string(), {"choose"}, refusal},
      {"settings, no such folder", "/nonexistent-font-folder", {"settings"}, "/nonexistent-font-folder"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    ProgramRun run = runHostProgram(row.args, {}, {"CAMLINK_FONT_DIR=" + row.fonts, "DISPLAY=:9999"});
    EXPECT_EQ(run.exitCode, 3) << run.err;
    EXPECT_NE(run.err.find(row.says), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("Install the package fonts-dejavu-core"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_FALSE(fs::exists(folder + "/a")) << "the tour's folder was made";
  }
}

}  // namespace
}  // namespace qlltest
