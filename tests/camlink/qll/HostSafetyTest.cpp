// The host never loses a file: a failed, refused or interrupted download
// leaves the local files as they were, a full disk is a failure with the
// system's reason, uploads the camera cannot carry are refused, and
// deletions on the camera do only what was asked.
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <thread>

#include "HostFixture.h"
#include "LocalFiles.h"
#include "sim/compact/MemoryCard.h"

namespace qlltest {
namespace {

using namespace sim::host;

constexpr const char* kPicture = "A:\\DCIM\\100QUILL\\IMG_0001.JPG";

void writeText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::string readFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::vector<std::string> namesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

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
  expectRuns({
      {{"--force", "get", "A:\\DCIM\\100QUILL\\NONE.JPG", mine}, kExitCameraFailed, "no such file"},
      {{"get", kPicture, mine}, kExitLocalFile, "exists"},
      {{"get", "A:\\DCIM\\100QUILL", mine, "--force"}, kExitCameraFailed, "a folder"},
  });
  EXPECT_EQ(readFile(mine), "my own picture");
  EXPECT_EQ(namesIn(local), std::vector<std::string>{"mine.jpg"}) << "a temporary file stayed";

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

TEST_F(HostSafetyTest, AFullDiskIsALocalFailureWithTheSystemsReason) {
  // A file size limit stands in for a full disk: the writes past it fail.
  struct rlimit before {};
  getrlimit(RLIMIT_FSIZE, &before);
  auto previous = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit limited = before;
  limited.rlim_cur = 100 * 1024;
  setrlimit(RLIMIT_FSIZE, &limited);
  int code = run({"get", kPicture, local + "/big.jpg"});
  setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, previous);
  EXPECT_EQ(code, kExitLocalFile) << out << err;
  EXPECT_NE(err.find("File too large"), std::string::npos) << err;
  EXPECT_TRUE(namesIn(local).empty()) << "a truncated file stayed";
}

TEST_F(HostSafetyTest, UploadsTheCameraCannotCarryAreRefused) {
  const std::string huge = local + "/huge.jpg";
  {
    std::ofstream file(huge);
  }
  std::filesystem::resize_file(huge, 4ull << 30);  // sparse: no disk space taken
  expectRuns({
      {{"put", huge, "A:\\DCIM\\100QUILL\\HUGE.JPG"}, kExitLocalFile, "4 GiB"},
      {{"put", local, "A:\\DCIM\\100QUILL\\DIR.JPG"}, kExitLocalFile, "not a file"},
  });
  auto card = camera->camera().card(kSampleDrive);
  EXPECT_FALSE(card->findFile("DCIM\\100QUILL\\HUGE.JPG"));
  EXPECT_FALSE(card->findFile("DCIM\\100QUILL\\DIR.JPG"));
}

TEST_F(HostSafetyTest, CtrlCDuringADownloadStopsTheCameraAndLeavesNoFile) {
  sim::compact::MemoryCard card = *camera->camera().card(kSampleDrive);
  card.addFile("DCIM\\100QUILL\\MVI_0001.MOV", std::vector<std::uint8_t>(16 << 20, 3));
  camera->camera().removeCard(kSampleDrive);
  camera->camera().insertCard(card);
  camera->camera().setRecording(true);
  std::thread interrupter([&] {
    // Once the transfer's data flows, the person presses Ctrl-C.
    if (camera->camera().waitForBulkInReads(8)) kill(getpid(), SIGINT);
  });
  int code = run({"get", "A:\\DCIM\\100QUILL\\MVI_0001.MOV", local + "/movie.mov"});
  interrupter.join();
  EXPECT_EQ(code, kExitInterrupted) << out << err;
  EXPECT_TRUE(namesIn(local).empty()) << "a partial file stayed";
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
