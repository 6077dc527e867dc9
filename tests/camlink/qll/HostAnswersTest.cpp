// Each answer says what happened, in words a person understands: the
// command, its exit code, its words (and words it must not use), and what
// is on the cards and on the disk afterwards.
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "HostFixture.h"
#include "HostProgram.h"
#include "RunningHost.h"
#include "ScratchBesideProgram.h"
#include "platform/BundlePaths.h"
#include "platform/usb/VirtualDevice.h"

namespace qlltest {
namespace {

using namespace sim::host;

class HostAnswersTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    ASSERT_NE(platform::usb::VirtualBus::instance().plug(ptp), 0u);
  }

  std::uint64_t compactCardUsed() const { return camera->camera().card(kSampleDrive)->usedBytes(); }

  std::shared_ptr<sim::ptp::VirtualPtpCamera> ptp = makeSamplePtpCamera();
};

struct AnswerCase {
  const char* what;
  std::vector<std::string> args;
  int exitCode;
  std::string says;                     // on out after a success, else on err
  std::string neverSays;                // anywhere in what the run wrote
  std::function<void()> after = [] {};  // looks at the cards and the disk
};

TEST_F(HostAnswersTest, EachAnswerSaysWhatHappened) {
  const std::string local = folder + "/a.bin";
  writeText(local, "three");
  const std::string shots = folder + "/shots";
  std::filesystem::create_directory(shots);
  const std::uint64_t compactUsed = compactCardUsed();
  const std::size_t ptpObjects = ptp->camera().objects().size();
  auto cardsUnchanged = [&] {
    EXPECT_EQ(compactCardUsed(), compactUsed) << "the compact card changed";
    EXPECT_EQ(ptp->camera().objects().size(), ptpObjects) << "the PTP card changed";
  };
  const std::vector<std::string> onPtp = {"--ptp", "--camera", "2"};
  auto withPtp = [&](std::vector<std::string> args) {
    args.insert(args.begin(), onPtp.begin(), onPtp.end());
    return args;
  };
  const AnswerCase cases[] = {
      {"an option of one letter", {"-x", "info"}, kExitUsage, "unknown option -x", "unknown command"},
      {"ls given two folders", {"ls", "a", "b"}, kExitUsage, "usage: ls [FOLDER]", "camera path"},
      {"a card named with two letters", withPtp({"put", local, "AB:\\X.JPG"}), kExitUsage,
       "AB:\\X.JPG: a camera path begins with its card", "->", cardsUnchanged},
      {"a PTP card the camera does not have", withPtp({"put", local, "B:\\DCIM\\X.JPG"}), kExitCameraFailed,
       "cannot upload to B:\\DCIM\\X.JPG: there is no card B:", "full", cardsUnchanged},
      {"a compact card the camera does not have",
       {"put", local, "B:\\X.JPG"},
       kExitCameraFailed,
       "cannot upload to B:\\X.JPG: there is no card B:",
       "slot",
       cardsUnchanged},
      {"a folder on a card the camera does not have",
       {"mkdir", "B:\\NEW"},
       kExitCameraFailed,
       "cannot create B:\\NEW: there is no card B:",
       "slot",
       cardsUnchanged},
      // A card the camera lacks is said first, before what this camera would
      // make of the rest of a well-formed path, or of the local file.
      {"a PTP card's top the camera does not have", withPtp({"put", local, "B:\\X.JPG"}), kExitCameraFailed,
       "cannot upload to B:\\X.JPG: there is no card B:", "DCIM\\...", cardsUnchanged},
      {"a PTP folder at the top of a card the camera does not have", withPtp({"mkdir", "B:\\X"}), kExitCameraFailed,
       "cannot create B:\\X: there is no card B:", "DCIM\\...", cardsUnchanged},
      {"a PTP name too long on a card the camera does not have",
       withPtp({"put", local, "B:\\DCIM\\HOLIDAY_2024_A.JPG"}), kExitCameraFailed,
       "cannot upload to B:\\DCIM\\HOLIDAY_2024_A.JPG: there is no card B:", "bytes of a name", cardsUnchanged},
      {"a PTP folder too long on a card the camera does not have", withPtp({"mkdir", "B:\\DCIM\\HOLIDAY_2024_A"}),
       kExitCameraFailed, "cannot create B:\\DCIM\\HOLIDAY_2024_A: there is no card B:", "bytes of a name",
       cardsUnchanged},
      {"a PTP thumbnail's name on a card the camera does not have", withPtp({"put", local, "B:\\DCIM\\MVI_0001.THM"}),
       kExitCameraFailed, "cannot upload to B:\\DCIM\\MVI_0001.THM: there is no card B:", "thumbnail", cardsUnchanged},
      {"a missing local file for a card the camera does not have",
       {"put", folder + "/none.bin", "B:\\X.JPG"},
       kExitCameraFailed,
       "cannot upload to B:\\X.JPG: there is no card B:",
       "cannot read",
       cardsUnchanged},
      {"a PTP folder at the top of a card it has", withPtp({"mkdir", "A:\\X"}), kExitUsage,
       "A:\\X: this camera lists nothing at the top of its card", "no card", cardsUnchanged},
      {"an empty LOCAL",
       {"get", "A:\\DCIM\\100QUILL\\IMG_0001.JPG", ""},
       kExitUsage,
       "get: the LOCAL given is empty",
       "give LOCAL",
       [&] {
         EXPECT_EQ(namesIn(folder), (std::vector<std::string>{"a.bin", "shots"}));
       }},
      {"a download from a card the camera does not have",
       withPtp({"get", "B:\\DCIM\\IMG_0001.JPG", folder + "/copy.jpg"}), kExitCameraFailed,
       "cannot download B:\\DCIM\\IMG_0001.JPG: there is no card B:", "no such file",
       [&] { EXPECT_FALSE(std::filesystem::exists(folder + "/copy.jpg")); }},
      {"an empty tour folder", {"settings", "--tour", ""}, kExitUsage, "--tour: the DIR given is empty", "cannot make"},
      {"a capture folder written with its slash",
       {"capture", shots + "/"},
       kExitOK,
       "saved as " + shots + "/IMG_0001.JPG\n",
       "//",
       [&] { EXPECT_EQ(namesIn(shots), std::vector<std::string>{"IMG_0001.JPG"}); }},
  };
  for (const AnswerCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(run(c.args), c.exitCode) << out << err;
    EXPECT_NE((c.exitCode == kExitOK ? out : err).find(c.says), std::string::npos) << out << err;
    EXPECT_EQ((out + err).find(c.neverSays), std::string::npos) << out << err;
    c.after();
  }
}

// A host application's folder without the driver bundles in its Resources.
TEST_F(HostAnswersTest, MissingDriverBundlesAreNamed) {
  const testsupport::ScratchBesideProgram host("host-without-drivers");
  platform::cf::setMainBundleDirectory(host.path());
  EXPECT_EQ(run({"info"}), kExitNoLibrary) << err;
  EXPECT_NE(err.find("camlink did not start: its driver bundles are not in " + host.path().string() +
                     "/Resources: usbcamdrv.bundle, fwcamdrv.bundle, fwcamdrvp.bundle missing"),
            std::string::npos)
      << err;
  EXPECT_EQ(err.find("memory"), std::string::npos) << err;
}

// A driver bundle that is there but whose library does not load (here: a
// library file emptied, as a build rewriting it leaves it for a moment): the
// start fails, and the run names the bundle and the loader's reason, not a
// shortage of memory.
TEST_F(HostAnswersTest, ADriverBundleThatDoesNotLoadIsNamedWithWhy) {
  namespace fs = std::filesystem;
  for (const char* name : {"usbcamdrv.bundle", "fwcamdrvp.bundle"}) {
    SCOPED_TRACE(name);
    const testsupport::ScratchBesideProgram host("host-unloadable-driver");
    fs::copy(fs::path(SIM_REFLEX_HOSTS_DIR) / "standard", host.path(), fs::copy_options::recursive);
    const fs::path bundle = host.path() / "Resources" / name;
    fs::path library;
    for (const fs::directory_entry& entry : fs::directory_iterator(bundle)) {
      if (entry.path().extension() == ".so") library = entry.path();
    }
    ASSERT_FALSE(library.empty());
    fs::resize_file(library, 0);
    platform::cf::setMainBundleDirectory(host.path());
    EXPECT_EQ(run({"info"}), kExitNoLibrary) << err;
    EXPECT_NE(err.find("camlink did not start: its driver bundle " + bundle.string() + " did not load: " +
                       library.string()),
              std::string::npos)
        << err;
    EXPECT_EQ(err.find("memory"), std::string::npos) << err;
  }
}

// Code is loaded only from folders no one but their owner may write: the
// test's folder in /tmp, with the drivers or camlink's bundle in it, is
// refused with the reason, not searched or said to lack them.
TEST_F(HostAnswersTest, FoldersOthersMayWriteAreRefusedWithTheReason) {
  namespace fs = std::filesystem;
  const fs::path hostCopy = fs::path(folder) / "host";
  fs::copy(fs::path(SIM_REFLEX_HOSTS_DIR) / "standard", hostCopy, fs::copy_options::recursive);
  ASSERT_EQ(::chmod(hostCopy.c_str(), 0775), 0);
  const std::string because = ": " + hostCopy.string() + " may be written by others than its owner";
  platform::cf::setMainBundleDirectory(hostCopy);
  EXPECT_EQ(run({"info"}), kExitNoLibrary) << err;
  EXPECT_NE(err.find("camlink did not start: the host application's folder, which holds its driver bundles, is not "
                     "used: nothing is loaded from " +
                     hostCopy.string() + because),
            std::string::npos)
      << err;

  const fs::path bundles = fs::path(folder) / "bundles";
  fs::create_directories(bundles);
  ASSERT_EQ(::chmod(bundles.c_str(), 0775), 0);
  const std::string bundlesBecause = ": " + bundles.string() + " may be written by others than its owner";
  fs::copy(fs::path(CAMLINK_BUNDLES_DIR) / "camlink.bundle", bundles / "camlink.bundle", fs::copy_options::recursive);
  platform::cf::resetBundles();
  platform::cf::setBundleSearchPath({bundles});
  platform::cf::setMainBundleDirectory(fs::path(SIM_REFLEX_HOSTS_DIR) / "standard");
  EXPECT_EQ(run({"info"}), kExitNoLibrary) << err;
  EXPECT_NE(
      err.find("camlink's bundle could not be looked for: nothing is loaded from " + bundles.string() + bundlesBecause),
      std::string::npos)
      << err;
}

// camlink's own resource file that cannot be used: the run names the file and
// why, and says camlink did not start (3), not that the system failed.
TEST_F(HostAnswersTest, AnUnusableLibraryResourceFileIsNamedWithWhy) {
  namespace fs = std::filesystem;
  const testsupport::ScratchBesideProgram scratch("library-resources");
  const fs::path bundles = scratch.path() / "bundles";
  const fs::path resources = bundles / "camlink.bundle" / "Resources";
  const std::string file = (resources / "camlink.rsrc").string();
  constexpr uid_t kOtherUser = 4242;
  struct Row {
    const char* what;
    std::function<bool()> damage;
    std::string says;
    bool needsRoot;  // to give a file to another user
  };
  const Row rows[] = {
      {"its first byte changed",
       [&] {
         std::fstream bytes(file, std::ios::in | std::ios::out | std::ios::binary);
         return bool(bytes.put('\0'));
       },
       file + " is damaged: it is not a well-formed resource file; install camlink again", false},
      {"a FIFO", [&] { return fs::remove(file) && ::mkfifo(file.c_str(), 0600) == 0; },
       "nothing is loaded from " + file + ": " + file + " is not a plain file", false},
      {"a file others may write", [&] { return ::chmod(file.c_str(), 0666) == 0; },
       "nothing is loaded from " + file + ": " + file + " may be written by others than its owner", false},
      {"another user's file", [&] { return ::chown(file.c_str(), kOtherUser, kOtherUser) == 0; },
       "nothing is loaded from " + file + ": " + file + " is user 4242's, neither this user's nor the system's", true},
      {"in another user's folder", [&] { return ::chown(resources.c_str(), kOtherUser, kOtherUser) == 0; },
       file + " is not read: nothing is loaded from " + resources.string() + ": " + resources.string() +
           " is user 4242's, neither this user's nor the system's",
       true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    if (row.needsRoot && ::geteuid() != 0) continue;  // only root gives a file away
    fs::remove_all(bundles);
    fs::create_directories(bundles);
    fs::copy(fs::path(CAMLINK_BUNDLES_DIR) / "camlink.bundle", bundles / "camlink.bundle", fs::copy_options::recursive);
    ASSERT_TRUE(row.damage());
    platform::cf::resetBundles();
    platform::cf::setBundleSearchPath({bundles});
    platform::cf::setMainBundleDirectory(fs::path(SIM_REFLEX_HOSTS_DIR) / "standard");
    EXPECT_EQ(run({"info"}), kExitNoLibrary) << err;
    EXPECT_NE(err.find("camlink did not start: its resource file cannot be used: " + row.says), std::string::npos)
        << err;
    EXPECT_EQ(err.find("the system failed"), std::string::npos) << err;
  }
}

// An X display that names no server is no display to show a window on. The
// name is shown as typed, its control characters escaped.
TEST_F(HostAnswersTest, ADisplayWithNoServerIsSaidSo) {
  const struct {
    const char* display;
    const char* shown;
  } kDisplays[] = {
      {":7919", ":7919"},  // no X server listens there
      {":7919\n\033[2J", ":7919\\012\\033[2J"},
  };
  const char* before = std::getenv("DISPLAY");
  const std::string kept = before != nullptr ? before : "";
  for (const auto& d : kDisplays) {
    SCOPED_TRACE(d.shown);
    ::setenv("DISPLAY", d.display, 1);
    int code = run({"settings"});
    before != nullptr ? ::setenv("DISPLAY", kept.c_str(), 1) : ::unsetenv("DISPLAY");
    EXPECT_EQ(code, kExitUsage) << err;
    EXPECT_NE(err.find(std::string("cannot open the X display ") + d.shown + " (DISPLAY): no X server answers there;"),
              std::string::npos)
        << err;
    EXPECT_EQ(err.find("set DISPLAY"), std::string::npos) << err;
  }
}

// The program run with a folder of driver bundles that does not exist: the
// library cannot start, and the run says where the bundles were looked for,
// the setting's control characters escaped.
TEST(HostAnswersProgramTest, DriverBundlesThatAreNotThereAreNamed) {
  const struct {
    const char* setting;
    const char* shown;
  } kSettings[] = {
      {"/nonexistent", "/nonexistent"},
      {"/non\nexistent\033[31m", "/non\\012existent\\033[31m"},
  };
  for (const auto& s : kSettings) {
    SCOPED_TRACE(s.shown);
    ProgramRun run = runHostProgram({"info"}, {}, {std::string("PLATFORM_MAIN_BUNDLE=") + s.setting});
    EXPECT_EQ(run.exitCode, kExitNoLibrary) << run.err;
    EXPECT_NE(run.err.find(std::string("camlink did not start: the host application's folder, which holds its "
                                       "driver bundles, does not exist (PLATFORM_MAIN_BUNDLE=") +
                           s.shown + ")\n"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(run.err.find("memory"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
  }
}

// A run with no file descriptor left when it looks for camlink's bundle
// (`ulimit -n 4`: standard input, output and error, and the one the signals
// are told on) says why it could not look, not that the bundle is missing.
TEST(HostAnswersProgramTest, ARunOutOfFileDescriptorsSaysSo) {
#if defined(__SANITIZE_ADDRESS__)
  // The sanitizer build checks each object's type on use with a pipe, and a
  // pipe needs two free descriptors: the run would end in its report.
  GTEST_SKIP() << "the undefined-behaviour checks need free file descriptors";
#endif
  HostProcessSetup setup;
  setup.openFilesLimit = 4;
  RunningHost host({"ls", "A:\\DCIM"}, setup);
  ASSERT_TRUE(host.started());
  HostProcessEnd end = host.finish();
  EXPECT_EQ(end.exitCode, kExitNoLibrary) << end.err;
  EXPECT_NE(end.err.find("camlink's bundle could not be looked for: cannot read "), std::string::npos) << end.err;
  EXPECT_NE(end.err.find(": Too many open files\n"), std::string::npos) << end.err;
  EXPECT_EQ(end.err.find("no bundle with the identifier"), std::string::npos) << end.err;
  EXPECT_EQ(end.out, "");
}

}  // namespace
}  // namespace qlltest
