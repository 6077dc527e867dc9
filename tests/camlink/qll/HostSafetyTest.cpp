// The host never loses a file: a failed, refused or interrupted download
// leaves the local files as they were, a full disk is a failure with the
// system's reason, uploads the camera cannot carry are refused, and
// deletions on the camera do only what was asked.
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "HostFixture.h"
#include "LocalFiles.h"
#include "QllFixture.h"
#include "sim/compact/Protocol.h"

namespace qlltest {
namespace {

using namespace sim::host;

constexpr const char* kPicture = "A:\\DCIM\\100QUILL\\IMG_0001.JPG";

class HostSafetyTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    local = folder + "/local";
    std::filesystem::create_directory(local);
  }
  std::string local;  // a folder of local files only
};

TEST_F(HostSafetyTest, AFailedOrRefusedDownloadLeavesTheLocalFileAsItWas) {
  const std::string mine = local + "/mine.jpg";
  writeText(mine, "my own picture");
  recordFromNow(*camera);
  expectRuns({
      {{"--force", "get", "A:\\DCIM\\100QUILL\\NONE.JPG", mine}, kExitCameraFailed, "no such file"},
      {{"get", kPicture, mine}, kExitLocalFile, "exists"},
      {{"get", "A:\\DCIM\\100QUILL", mine, "--force"}, kExitCameraFailed, "a folder"},
  });
  EXPECT_EQ(readFile(mine), "my own picture");
  EXPECT_EQ(namesIn(local), std::vector<std::string>{"mine.jpg"}) << "a temporary file stayed";
  // Each was refused before the camera was asked for any of the file's data.
  EXPECT_EQ(commandsReceived(*camera, sim::compact::kMessageGetFile), 0u);

  ASSERT_EQ(run({"--force", "get", kPicture, mine}), kExitOK) << err;
  EXPECT_EQ(readFile(mine).size(), 348u * 1024 + 311);
}

TEST_F(HostSafetyTest, CapturesTakeAFreeNameAndSayIt) {
  writeText(local + "/IMG_0001.JPG", "downloaded before");
  ASSERT_EQ(run({"capture", local}), kExitOK) << err;
  const std::string first = out;
  ASSERT_EQ(run({"capture", local}), kExitOK) << err;
  const std::string second = out;
  EXPECT_EQ(readFile(local + "/IMG_0001.JPG"), "downloaded before");
  EXPECT_NE(first.find("saved as " + local + "/IMG_0001-1.JPG\n"), std::string::npos) << first;
  std::vector<std::string> names = namesIn(local);
  ASSERT_EQ(names.size(), 3u) << testing::PrintToString(names);
  for (const std::string& name : names) {
    if (name == "IMG_0001.JPG") continue;
    EXPECT_NE((first + second).find("saved as " + local + "/" + name + "\n"), std::string::npos)
        << name << " is not said: " << first << second;
  }
}

volatile std::sig_atomic_t gFileSizeSignals = 0;
void countFileSizeSignal(int) { gFileSizeSignals = gFileSizeSignals + 1; }

TEST_F(HostSafetyTest, AFullDiskIsALocalFailureWithTheSystemsReason) {
  // A file size limit (ulimit -f) stands in for a full disk: the writes past
  // it fail. Left to itself the limit's signal would end the program; here
  // it is only counted.
  struct rlimit before {};
  getrlimit(RLIMIT_FSIZE, &before);
  gFileSizeSignals = 0;
  auto previous = std::signal(SIGXFSZ, countFileSizeSignal);
  struct rlimit limited = before;
  limited.rlim_cur = 100 * 1024;
  setrlimit(RLIMIT_FSIZE, &limited);
  int code = run({"get", kPicture, local + "/big.jpg"});
  setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, previous);
  EXPECT_EQ(code, kExitLocalFile) << out << err;
  EXPECT_NE(err.find("File too large"), std::string::npos) << err;
  EXPECT_EQ(gFileSizeSignals, 0) << "the run was sent the signal that ends a program";
  EXPECT_TRUE(namesIn(local).empty()) << "a truncated file stayed";
}

TEST_F(HostSafetyTest, UploadsTheCameraCannotCarryAreRefused) {
  const std::string huge = local + "/huge.jpg";
  { std::ofstream file(huge); }
  std::filesystem::resize_file(huge, 4ull << 30);  // sparse: no disk space taken
  // One byte less is a size the library carries: the camera answers for it.
  const std::string largest = local + "/largest.jpg";
  { std::ofstream file(largest); }
  std::filesystem::resize_file(largest, (4ull << 30) - 1);
  expectRuns({
      {{"put", huge, "A:\\DCIM\\100QUILL\\HUGE.JPG"}, kExitLocalFile, "4 GiB"},
      {{"put", local, "A:\\DCIM\\100QUILL\\DIR.JPG"}, kExitLocalFile, "not a file"},
      {{"put", largest, "A:\\DCIM\\100QUILL\\LARGEST.JPG"}, kExitCameraFailed, "the card is full"},
  });
  auto card = camera->camera().card(kSampleDrive);
  EXPECT_FALSE(card->findFile("DCIM\\100QUILL\\HUGE.JPG"));
  EXPECT_FALSE(card->findFile("DCIM\\100QUILL\\DIR.JPG"));
  EXPECT_FALSE(card->findFile("DCIM\\100QUILL\\LARGEST.JPG"));
}

TEST_F(HostSafetyTest, CtrlCDuringADownloadStopsTheCameraAndLeavesNoFile) {
  constexpr std::size_t kMovieBytes = 16 << 20;
  putOnCard("DCIM\\100QUILL\\MVI_0001.MOV", std::vector<std::uint8_t>(kMovieBytes, 3));
  recordFromNow(*camera);
  // Once the transfer's data flows, the person presses Ctrl-C.
  signalAtRead(sim::compact::kMessageGetFile, 2, SIGINT);
  int code = run({"get", "A:\\DCIM\\100QUILL\\MVI_0001.MOV", local + "/movie.mov"});
  EXPECT_EQ(code, kExitInterrupted) << out << err;
  EXPECT_TRUE(namesIn(local).empty()) << "a partial file stayed";
  EXPECT_LT(bytesAskedOfCamera(), kMovieBytes) << "the camera was made to deliver the whole file after the Ctrl-C";
  EXPECT_FALSE(camera->camera().abortedEndpoints().empty()) << "the camera was not told to stop the transfer";
  EXPECT_EQ(camera->camera().sessionState(), sim::compact::SessionState::asleep) << "the session was left open";
}

TEST_F(HostSafetyTest, EachDeletionIsReportedAsItHappened) {
  expectRuns({{{"rm", "A:\\DCIM\\100QUILL\\IMG_0002.JPG", "A:\\DCIM\\100QUILL\\NONE.JPG"},
               kExitCameraFailed,
               "deleted 1 of 2"}});
  auto card = camera->camera().card(kSampleDrive);
  EXPECT_FALSE(card->findFile("DCIM\\100QUILL\\IMG_0002.JPG"));
  EXPECT_TRUE(card->findFile("DCIM\\100QUILL\\IMG_0001.JPG"));
}

TEST_F(HostSafetyTest, CameraNumbersAreReadStrictly) {
  for (const char* number : {"-1", "0", "4294967296", "4294967297", "1x", "", "0x"}) {
    EXPECT_EQ(run({"--camera", number, "info"}), kExitUsage) << number << out << err;
  }
}

TEST_F(HostSafetyTest, ALocalNameIsTheLastComponentMadeSafe) {
  struct Case {
    const char* cameraPath;
    const char* name;
  } cases[] = {
      {"A:\\DCIM\\100QUILL\\IMG_0001.JPG", "IMG_0001.JPG"},
      {"A:/DCIM/100QUILL/../../../etc/passwd", "passwd"},
      {"A:\\DCIM\\..", ""},
      {"A:\\", ""},
      {"A:\\DCIM\\.hidden", "hidden"},
      {"A:\\DCIM\\IMG 1;rm.JPG", "IMG_1_rm.JPG"},
  };
  for (const Case& c : cases) EXPECT_EQ(safeLocalName(c.cameraPath), c.name) << c.cameraPath;

  // A forward-slash path downloads into the working folder, not to the
  // absolute path its slashes spell.
  auto previous = std::filesystem::current_path();
  std::filesystem::current_path(local);
  int code = run({"get", "A:/DCIM/100QUILL/IMG_0003.JPG"});
  std::filesystem::current_path(previous);
  ASSERT_EQ(code, kExitOK) << err;
  EXPECT_EQ(namesIn(local), std::vector<std::string>{"IMG_0003.JPG"});
}

}  // namespace
}  // namespace qlltest
