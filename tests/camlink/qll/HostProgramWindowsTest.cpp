// The real program's windows, in a process of its own: fonts it may not load
// are said with the remedy before any window is made (no abort), and neither
// an X server that accepts the connection and never answers nor a window
// that will not close holds a stopping signal.
#include <csignal>
#include <filesystem>
#include <string>

#include "DeafWindow.h"
#include "HostFixture.h"
#include "HostProgram.h"
#include "RunningHost.h"
#include "SilentXServer.h"
#include "TestHooks.h"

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

TEST_F(HostProgramWindowsTest, AnXServerThatNeverAnswersHoldsNoStoppingSignal) {
  const struct {
    const char* what;
    const char* command;
    int signal;  // 0: the server goes away instead
    int exitCode;
    std::string says;
  } rows[] = {
      {"settings, Ctrl-C", "settings", SIGINT, 130, "settings interrupted: the X server at "},
      {"choose, SIGTERM", "choose", SIGTERM, 143, "choosing the camera interrupted: the X server at "},
      {"settings, the server goes away", "settings", 0, 2, "no X server answers there"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    testsupport::SilentXServer server;
    ASSERT_FALSE(server.display().empty()) << "no display number was free";
    HostProcessSetup setup;
    setup.environment = {"DISPLAY=" + server.display()};
    RunningHost host({row.command}, setup);
    ASSERT_TRUE(host.started());
    ASSERT_TRUE(server.openedByClient()) << "the program did not ask the server to answer";
    if (row.signal != 0) {
      host.signal(row.signal);
    } else {
      server.goAway();
    }
    HostProcessEnd end = host.finish();
    EXPECT_EQ(end.killedBy, 0) << "the program was ended by a signal";
    EXPECT_EQ(end.exitCode, row.exitCode) << end.err;
    EXPECT_NE(end.err.find(row.says), std::string::npos) << end.err;
    if (row.signal != 0) {
      EXPECT_NE(end.err.find(server.display() + " (DISPLAY) had not answered"), std::string::npos) << end.err;
    }
    EXPECT_EQ(end.out, "");
  }
}

// A window in front that answers none of the tries to close it (no Cancel,
// Close or single OK to click, Escape ignored) keeps the run's thread in its
// loop: the run still ends on the signal, with the window up, and says so.
TEST_F(HostProgramWindowsTest, AWindowThatWillNotCloseHoldsNoStoppingSignal) {
  const std::string notClosed =
      "the window \"Answers Nothing\" would not close (neither Cancel, Close, OK nor Escape closed it): the run "
      "ended with it up";
  const std::string cameraNotClosed = ", and the camera was not closed";
  const struct {
    const char* what;
    const char* command;
    int signal;
    int exitCode;
    std::string says;
    bool cameraOpen;  // choose shows its window before any camera is open
  } rows[] = {
      {"settings, Ctrl-C", "settings", SIGINT, 130, "settings interrupted: " + notClosed, true},
      {"choose, SIGTERM", "choose", SIGTERM, 143, "choosing the camera interrupted: " + notClosed, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    HostProcessSetup setup;
    setup.testHooks = true;
    setup.environment = {std::string(testhooks::kDeafWindowVariable) + "=1"};
    RunningHost host({row.command}, setup);
    ASSERT_TRUE(host.started());
    ASSERT_TRUE(host.errorHolds(testhooks::kDeafWindowUp)) << "the window that answers nothing was not shown";
    host.signal(row.signal);
    HostProcessEnd end = host.finish();
    EXPECT_EQ(end.killedBy, 0) << "the program was ended by a signal";
    EXPECT_EQ(end.exitCode, row.exitCode) << end.err;
    EXPECT_NE(end.err.find(row.says), std::string::npos) << end.err;
    EXPECT_EQ(end.err.find(cameraNotClosed) != std::string::npos, row.cameraOpen) << end.err;
    EXPECT_EQ(end.out, "");
  }
}

}  // namespace
}  // namespace qlltest
