// The host program's subcommands and exit codes against the sample camera.
#include <filesystem>
#include <fstream>

#include "HostFixture.h"
#include "ScopedEnvironment.h"
#include "platform/files/FolderRoot.h"
#include "sim/compact/MemoryCard.h"

namespace qlltest {
namespace {

using namespace sim::host;

// Each run must give its exit code and a phrase of its output; the put sends the file the get
// wrote just before it, and rmdir removes the folder mkdir made.
TEST_F(HostTest, EverySubcommandAnswersItsExitCode) {
  const std::string local = folder + "/copy.jpg";
  expectRuns({
      {{"list"}, kExitOK, "Vorel Quill 300"},
      {{"info"}, kExitOK, "Firmware: 1.0.2.0"},
      {{"ls"}, kExitOK, "A:"},
      {{"ls", "A:\\DCIM\\100QUILL"}, kExitOK, "IMG_0002.JPG"},
      {{"get", "A:\\DCIM\\100QUILL\\IMG_0001.JPG", local}, kExitOK, "copy.jpg"},
      {{"put", local, "A:\\DCIM\\100QUILL\\IMG_0050.JPG"}, kExitOK, "IMG_0050.JPG"},
      {{"mkdir", "A:\\DCIM\\101QUILL"}, kExitOK, "created"},
      {{"rmdir", "A:\\DCIM\\101QUILL"}, kExitOK, "removed"},
      {{"rm", "A:\\DCIM\\100QUILL\\IMG_0002.JPG"}, kExitOK, "IMG_0002.JPG deleted"},
      {{"events", "0.2"}, kExitOK, "Camera events"},
      {{"capture", folder}, kExitOK, "saved as"},
      {{"format", "--yes", "A:"}, kExitOK, "formatted"},
      {{"get", "A:\\DCIM\\NONE.JPG", folder + "/none.jpg"}, kExitCameraFailed, "no such file"},
      {{"--camera", "2", "info"}, kExitNoCamera, "there is no camera 2"},
      {{"--port", "0x0999", "info"}, kExitNoCamera, "no camera at port"},
      {{"get", "A:\\DCIM\\100QUILL\\IMG_0003.JPG", folder + "/no/such/dir.jpg"}, kExitLocalFile, "cannot write"},
      {{"put", folder + "/missing.jpg", "A:\\X.JPG"}, kExitLocalFile, "cannot read"},
      {{"bogus"}, kExitUsage, "unknown command"},
      {{}, kExitUsage, "no command"},
      {{"get"}, kExitUsage, "usage: get"},
      {{"--camera", "x", "info"}, kExitUsage, "give a number"},
      {{"--bogus", "info"}, kExitUsage, "unknown option"},
      {{"events", "-1"}, kExitUsage, "usage: events"},
  });
}

TEST_F(HostTest, DownloadedFileIsTheCamerasAndHelpNamesEveryCommand) {
  const std::string local = folder + "/one.jpg";
  // The download must succeed before its bytes are compared with the file on the card.
  ASSERT_EQ(run({"get", "A:\\DCIM\\100QUILL\\IMG_0001.JPG", local}), kExitOK) << err;
  std::ifstream file(local, std::ios::binary);
  // The extra parentheses keep the declaration from being read as a function declaration; the
  // streambuf iterators read the file byte for byte, with no newline translation.
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes, *camera->camera().card(kSampleDrive)->findFile("DCIM\\100QUILL\\IMG_0001.JPG")->bytes());
  EXPECT_EQ(run({"--help"}), kExitOK);
  // Help must name every subcommand and each camera-selecting option.
  for (const char* command : {"list", "info", "ls", "get", "put", "rm", "mkdir", "rmdir", "format", "capture", "events",
                              "--camera", "--port", "--ptp", "--reflex"}) {
    EXPECT_NE(out.find(command), std::string::npos) << command;
  }
}

// The library's preferences land in the desktop's folder, which the
// platform makes on a home that has none yet.
TEST_F(HostTest, ARunThatOpensACameraLeavesPreferencesOnAFreshHome) {
  const std::string home = folder + "/fresh-home";
  std::filesystem::create_directory(home);
  // Clears any test override of the folder root, so the platform falls back to the home folder.
  platform::files::setFolderRootForTests({});
  testsupport::ScopedEnvironment environment;
  environment.set("HOME", home);
  // With XDG_CONFIG_HOME unset the desktop's folder is HOME's .config, which the empty home does
  // not have yet.
  environment.unset("XDG_CONFIG_HOME");
  environment.unset(platform::files::kHomeRootVariable);
  ASSERT_EQ(run({"info"}), kExitOK) << err;
  // The preferences file showing up here shows that the platform created .config itself.
  EXPECT_TRUE(std::filesystem::is_regular_file(home + "/.config/camlink Preferences"));
}

}  // namespace
}  // namespace qlltest
