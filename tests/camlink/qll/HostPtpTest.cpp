// The host program's runs with --ptp: the sample PTP camera plugged in beside
// the compact one, its product put on the PTP list by the run itself, every
// subcommand on it with its exit code; a camera that answers otherwise than
// asked (an announcement refused after the camera filed the object, a shot
// whose stated size is not what the camera sends, a session the camera will
// not close), each said with its own reason.
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "HostFixture.h"
#include "ScopedEnvironment.h"
#include "platform/files/FolderRoot.h"
#include "platform/files/FileStepHook.h"
#include "platform/usb/VirtualDevice.h"
#include "sim/ptp/PtpCodes.h"

namespace qlltest {
namespace {

using namespace sim::host;

constexpr std::uint32_t kCard = 0x00010001;  // the sample card's storage
// ObjectInfo: storage u32, format u16, protection u16, then the object's size.
constexpr std::size_t kObjectInfoSizeOffset = 8;

std::vector<std::uint8_t> localFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

class HostPtpTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    ASSERT_NE(platform::usb::VirtualBus::instance().plug(ptp), 0u);
  }

  // Runs a subcommand on the PTP camera, the second of the list.
  int runOnPtp(std::vector<std::string> args) {
    args.insert(args.begin(), {"--ptp", "--camera", "2"});
    return run(args);
  }

  std::shared_ptr<const sim::ptp::Bytes> cameraFile(const std::string& name) {
    auto object = ptp->camera().findObject(kCard, "DCIM\\100VOREL\\" + name);
    return object ? object->bytes() : nullptr;
  }

  std::shared_ptr<sim::ptp::VirtualPtpCamera> ptp = makeSamplePtpCamera();
};

TEST_F(HostPtpTest, ListsThePtpCameraAfterTheCompactOne) {
  ASSERT_EQ(run({"--ptp", "list"}), kExitOK) << err;
  EXPECT_NE(out.find("1  Vorel Quill 300"), std::string::npos) << out;
  EXPECT_NE(out.find("2  Vorel Quill 600"), std::string::npos) << out;
  EXPECT_NE(out.find("product 0x3337"), std::string::npos) << out;
}

TEST_F(HostPtpTest, EverySubcommandAnswersItsExitCode) {
  const std::string local = folder + "/copy.jpg";
  expectRuns(
      {
          {{"info"}, kExitOK, "Model:    Vorel Quill 600"},
          {{"ls"}, kExitOK, "A:"},
          {{"ls", "A:\\DCIM"}, kExitOK, "100VOREL         folder"},
          {{"ls", "A:\\DCIM\\100VOREL"}, kExitOK, "IMG_0003.JPG"},
          {{"get", "A:\\DCIM\\100VOREL\\IMG_0002.JPG", local}, kExitOK, "copy.jpg"},
          {{"put", local, "A:\\DCIM\\100VOREL\\IMG_0009.JPG"}, kExitOK, "IMG_0009.JPG"},
          {{"rm", "A:\\DCIM\\100VOREL\\IMG_0001.JPG"}, kExitOK, "IMG_0001.JPG deleted"},
          {{"events", "0.2"}, kExitOK, "Camera events"},
          {{"capture", folder}, kExitOK, "saved as"},
          {{"mkdir", "A:\\DCIM\\101VOREL"}, kExitCameraFailed, "does not offer it"},
          {{"get", "A:\\DCIM\\100VOREL\\NONE.JPG", folder + "/none.jpg"}, kExitCameraFailed, "no such file"},
          {{"format", "A:", "--yes"}, kExitOK, "formatted"},
      },
      {"--ptp", "--camera", "2"});
  EXPECT_EQ(ptp->camera().objects().size(), 0u) << "the format left objects";
}

TEST_F(HostPtpTest, AnEmptyListingOfTheCardTopSaysItShowsNothing) {
  // The card holds A:\DCIM, which the camera does not list at its top.
  ASSERT_EQ(runOnPtp({"ls", "A:"}), kExitOK) << err;
  EXPECT_EQ(out, "A:\\:\n");
  EXPECT_NE(err.find("this camera lists nothing at the top of its card, whatever it holds; name a folder (ls "
                     "A:\\DCIM)"),
            std::string::npos)
      << err;
  ASSERT_EQ(runOnPtp({"ls", "A:\\DCIM"}), kExitOK) << err;
  EXPECT_EQ(err.find("lists nothing"), std::string::npos) << err;
}

TEST_F(HostPtpTest, TransfersCarryTheCamerasBytes) {
  const std::string local = folder + "/two.jpg";
  auto original = cameraFile("IMG_0002.JPG");
  ASSERT_NE(original, nullptr);
  ASSERT_EQ(runOnPtp({"get", "A:\\DCIM\\100VOREL\\IMG_0002.JPG", local}), kExitOK) << err;
  EXPECT_EQ(localFile(local), *original);

  ASSERT_EQ(runOnPtp({"put", local, "A:\\DCIM\\100VOREL\\IMG_0010.JPG"}), kExitOK) << err;
  auto uploaded = cameraFile("IMG_0010.JPG");
  ASSERT_NE(uploaded, nullptr);
  EXPECT_EQ(*uploaded, *original);

  ASSERT_EQ(runOnPtp({"rm", "A:\\DCIM\\100VOREL\\IMG_0010.JPG"}), kExitOK) << err;
  EXPECT_EQ(cameraFile("IMG_0010.JPG"), nullptr);

  ASSERT_EQ(runOnPtp({"capture", folder}), kExitOK) << err;
  std::size_t name = out.find(" saved as ") + std::strlen(" saved as ");
  std::vector<std::uint8_t> image = localFile(out.substr(name, out.find('\n', name) - name));
  ASSERT_GT(image.size(), 4u) << out;
  EXPECT_EQ(image[0], 0xFF);  // a whole JPEG: its start and end markers
  EXPECT_EQ(image[1], 0xD8);
  EXPECT_EQ(image[image.size() - 2], 0xFF);
  EXPECT_EQ(image.back(), 0xD9);
}

// The card holds IMG_0001 to IMG_0003: a shot takes IMG_0004, and every
// name on the card still reaches the one picture it named before.
TEST_F(HostPtpTest, AShotTakesTheNumberAfterTheHighestInItsFolder) {
  std::map<std::string, std::vector<std::uint8_t>> before;
  for (const char* name : {"IMG_0001.JPG", "IMG_0002.JPG", "IMG_0003.JPG"}) {
    auto bytes = cameraFile(name);
    ASSERT_NE(bytes, nullptr) << name;
    before[name] = *bytes;
  }
  ASSERT_EQ(runOnPtp({"capture", folder}), kExitOK) << err;
  std::vector<std::string> names;
  for (const sim::ptp::ObjectRecord& object : ptp->camera().objects()) {
    if (!object.isFolder()) names.push_back(object.name);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"IMG_0001.JPG", "IMG_0002.JPG", "IMG_0003.JPG", "IMG_0004.JPG"}));
  for (const auto& [name, bytes] : before) EXPECT_EQ(*cameraFile(name), bytes) << name;
  auto shot = cameraFile("IMG_0004.JPG");
  ASSERT_NE(shot, nullptr);

  // get and rm by each name reach the picture of that name.
  const std::string local = folder + "/first.jpg";
  ASSERT_EQ(runOnPtp({"get", "A:\\DCIM\\100VOREL\\IMG_0001.JPG", local}), kExitOK) << err;
  EXPECT_EQ(localFile(local), before["IMG_0001.JPG"]);
  ASSERT_EQ(runOnPtp({"get", "A:\\DCIM\\100VOREL\\IMG_0004.JPG", folder + "/shot.jpg"}), kExitOK) << err;
  EXPECT_EQ(localFile(folder + "/shot.jpg"), *shot);
  ASSERT_EQ(runOnPtp({"rm", "A:\\DCIM\\100VOREL\\IMG_0001.JPG"}), kExitOK) << err;
  EXPECT_EQ(cameraFile("IMG_0001.JPG"), nullptr);
  ASSERT_NE(cameraFile("IMG_0004.JPG"), nullptr);
  EXPECT_EQ(*cameraFile("IMG_0004.JPG"), *shot);
}

// The library keeps the shot in a file of this computer until the host
// reads it: a copy that cannot be read back is a local file that could not
// be read (5), and the camera keeps the shot on its card.
TEST_F(HostPtpTest, AShotWhoseCopyOnThisComputerCannotBeReadBackAnswersFive) {
  bool removed = false;
  platform::files::setFileStepHookForTests([&](platform::files::FileStep step, const std::string& path) {
    if (step != platform::files::FileStep::openForReading || removed) return;
    if (std::filesystem::path(path).filename().string().starts_with("Img")) removed = ::unlink(path.c_str()) == 0;
  });
  const int code = runOnPtp({"capture", folder});
  platform::files::setFileStepHookForTests({});
  ASSERT_TRUE(removed) << "the copy was never read";
  EXPECT_EQ(code, kExitLocalFile) << out << err;
  EXPECT_NE(err.find("capture: the shutter was released, but the image was not saved (its copy on this computer "
                     "could not be read back); the camera keeps it on its card\n"),
            std::string::npos)
      << err;
  EXPECT_EQ(out, "");
  EXPECT_NE(cameraFile("IMG_0004.JPG"), nullptr) << "the camera does not keep the shot";
}

// A temporary folder reached through another user's link (TMPDIR, or a
// runtime folder kept from another user's environment) is never used: the
// shot is saved from memory, and nothing goes where the link leads.
TEST_F(HostPtpTest, ATemporaryFolderBehindAnotherUsersLinkTakesNothingAndTheShotIsSaved) {
  namespace fs = std::filesystem;
  constexpr uid_t kLinkOwner = 4331;
  const fs::path root = folder;
  fs::create_directories(root / "shared" / "private");
  fs::permissions(root / "shared" / "private", fs::perms::owner_all);
  fs::create_directory(root / "tmp");
  fs::create_directory(root / "shots");
  fs::create_directory_symlink(root / "shared", root / "via");
  ASSERT_EQ(::lchown((root / "via").c_str(), kLinkOwner, kLinkOwner), 0);
  struct Case {
    const char* what;
    std::string tmpdir;
    std::string runtime;  // empty: unset
  } cases[] = {
      {"TMPDIR through the link", (root / "via").string(), ""},
      {"the runtime folder through the link", (root / "tmp").string(), (root / "via" / "private").string()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::ScopedEnvironment environment;
    platform::files::setFolderRootForTests({});
    environment.unset(platform::files::kHomeRootVariable);
    environment.set("TMPDIR", c.tmpdir);
    if (c.runtime.empty()) {
      environment.unset("XDG_RUNTIME_DIR");
    } else {
      environment.set("XDG_RUNTIME_DIR", c.runtime);
    }
    const fs::path shots = root / "shots" / std::to_string(&c - cases);
    fs::create_directory(shots);
    EXPECT_EQ(runOnPtp({"capture", shots.string()}), kExitOK) << err;
    const std::vector<std::string> saved = namesIn(shots.string());
    ASSERT_EQ(saved.size(), 1u);
    std::ifstream image(shots / saved[0], std::ios::binary);
    EXPECT_TRUE(isWholeJpeg(std::string(std::istreambuf_iterator<char>(image), {}))) << "the shot was not saved";
    EXPECT_TRUE(fs::is_empty(root / "shared" / "private")) << "something went where the link leads";
    EXPECT_EQ(std::distance(fs::directory_iterator(root / "shared"), {}), 1) << "something went where the link leads";
  }
}

TEST_F(HostPtpTest, RmAndRmdirRemoveOnlyWhatTheyAreFor) {
  const std::size_t objects = ptp->camera().objects().size();
  expectRuns(
      {
          {{"rm", "A:\\DCIM\\100VOREL"}, kExitCameraFailed, "it is a folder"},
          {{"rmdir", "A:\\DCIM\\100VOREL"}, kExitCameraFailed, "not empty"},
          {{"rmdir", "A:\\DCIM"}, kExitCameraFailed, "not empty"},
          {{"rmdir", "A:\\DCIM\\100VOREL\\IMG_0001.JPG"}, kExitCameraFailed, "it is a file"},
          {{"rmdir", "A:\\DCIM\\999VOREL"}, kExitCameraFailed, "nothing of that name"},
      },
      {"--ptp", "--camera", "2"});
  EXPECT_EQ(ptp->camera().objects().size(), objects) << "something was deleted";
}

// The camera files the announced object, then answers busy: the run says
// the camera is busy and takes the object off, and the next put lands.
TEST_F(HostPtpTest, AnAnnouncementRefusedAfterTheCameraFiledTheObjectLeavesNothing) {
  const std::string local = folder + "/sound.wav";
  writeText(local, std::string(3000, 's'));
  ptp->camera().keepPartialUploads(true);
  sim::ptp::ContainerFault busy = sim::ptp::ContainerFault::onResponse(sim::ptp::kOpSendObjectInfo);
  busy.codeAs = sim::ptp::kRspDeviceBusy;
  ptp->camera().addFault(busy);
  EXPECT_EQ(runOnPtp({"put", local, "A:\\DCIM\\100VOREL\\UP_0001.WAV"}), kExitCameraFailed) << out << err;
  EXPECT_NE(err.find("uploading: the camera is busy"), std::string::npos) << err;
  EXPECT_NE(err.find("A:\\DCIM\\100VOREL\\UP_0001.WAV removed from the camera"), std::string::npos) << err;
  EXPECT_EQ(err.find("could not be removed"), std::string::npos) << err;
  EXPECT_EQ(cameraFile("UP_0001.WAV"), nullptr);

  ASSERT_EQ(runOnPtp({"put", local, "A:\\DCIM\\100VOREL\\UP_0001.WAV"}), kExitOK) << out << err;
  auto uploaded = cameraFile("UP_0001.WAV");
  ASSERT_NE(uploaded, nullptr);
  EXPECT_EQ(uploaded->size(), 3000u);
}

// A shot whose stated size is not the size the camera sends: the image is
// said to be lost because the camera did not send it as described (not for
// want of a connection), and that the camera keeps it on its card.
TEST_F(HostPtpTest, AShotOfAWrongStatedSizeIsSaidLostForWhatTheCameraSent) {
  const std::uint32_t fullView = 12000;  // the emulated camera's full view, as it sends it
  for (std::uint32_t stated : {fullView + 1000, fullView - 1000, 0u}) {
    SCOPED_TRACE(stated);
    const std::string dir = folder + "/shots" + std::to_string(stated);
    std::filesystem::create_directory(dir);
    // Once the shutter is released, the thumbnail's ObjectInfo and the full
    // view's both state it.
    ptp->camera().clearReceived();
    ptp->watchReads([device = ptp.get(), stated, done = false]() mutable {
      if (done) return;
      for (const sim::ptp::Transaction& t : device->camera().transactions()) done = done || t.code == sim::ptp::kOpCapture;
      for (int read = 0; done && read < 2; ++read) {
        sim::ptp::ContainerFault wrong = sim::ptp::ContainerFault::onData(sim::ptp::kOpGetObjectInfo);
        wrong.payloadWords = {{kObjectInfoSizeOffset, stated}};
        device->camera().addFault(wrong);
      }
    });
    EXPECT_EQ(runOnPtp({"capture", dir}), kExitCameraFailed) << out << err;
    EXPECT_NE(err.find("capture: the shutter was released, but the image was not saved (the camera did not send the "
                       "image as it described it); the camera keeps it on its card"),
              std::string::npos)
        << err;
    EXPECT_EQ(err.find("no connection"), std::string::npos) << err;
    EXPECT_EQ(out, "");
    EXPECT_TRUE(std::filesystem::is_empty(dir));
    ptp->watchReads({});
    ptp->camera().clearFaults();
  }
}

// A camera that answers CloseSession with a failure is said to have failed
// to close, as the other cameras are: once the work is in place the answer
// stays 0, otherwise the run fails.
TEST_F(HostPtpTest, ACameraThatFailsToCloseItsSessionIsSaid) {
  const std::string copy = folder + "/copy.jpg";
  sim::ptp::ContainerFault refused = sim::ptp::ContainerFault::onResponse(sim::ptp::kOpCloseSession);
  refused.codeAs = sim::ptp::kRspGeneralError;
  ptp->camera().addFault(refused);
  EXPECT_EQ(runOnPtp({"get", "A:\\DCIM\\100VOREL\\IMG_0001.JPG", copy}), kExitOK) << out << err;
  EXPECT_NE(err.find("camlink-host: closing the camera: "), std::string::npos) << err;
  EXPECT_NE(err.find("; the command's work is done\n"), std::string::npos) << err;
  EXPECT_TRUE(std::filesystem::exists(copy));

  // A camera that closes: nothing is said.
  ASSERT_EQ(runOnPtp({"get", "A:\\DCIM\\100VOREL\\IMG_0002.JPG", folder + "/two.jpg"}), kExitOK) << out << err;
  EXPECT_EQ(err.find("closing the camera"), std::string::npos) << err;

  // A camera gone once it sent the file took its session with it: nothing
  // is said of the close.
  sim::ptp::ContainerFault leaves = sim::ptp::ContainerFault::onResponse(sim::ptp::kOpGetPartialObjectEx);
  leaves.unplugAfter = SIZE_MAX;
  ptp->camera().addFault(leaves);
  runOnPtp({"get", "A:\\DCIM\\100VOREL\\IMG_0003.JPG", folder + "/three.jpg"});
  EXPECT_EQ(err.find("closing the camera"), std::string::npos) << err;
}

}  // namespace
}  // namespace qlltest
