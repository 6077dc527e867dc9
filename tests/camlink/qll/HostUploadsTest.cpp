// put on every kind of camera: a camera file of that name is replaced only
// with --force (deleted, then uploaded), and where the camera will not
// delete it nothing changes; an upload cannot be stopped, so a Ctrl-C lets
// it finish, then takes it off the camera again.
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <optional>

#include "HostFixture.h"
#include "QllFixture.h"
#include "platform/usb/VirtualDevice.h"
#include "sim/compact/Protocol.h"

namespace qlltest {
namespace {

using namespace sim::host;

constexpr const char* kOwnPicture = "my own picture";
constexpr std::uint32_t kPtpCard = 0x00010001;  // the sample PTP card's storage

// A camera as these tests reach it: the options that choose it, a folder of
// its card and a picture in it, what its card holds at a name of that
// folder, and how to make a file it will not delete.
struct CameraUnderTest {
  std::vector<std::string> options;
  std::string folder;   // "A:\DCIM\100QUILL"
  std::string picture;  // a file's name in the folder
  std::function<std::optional<std::string>(const std::string& name)> held;
  std::function<std::string()> undeletable;  // its name in the folder
};

std::string textOf(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

class HostUploadsTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    mine = folder + "/mine.jpg";
    writeText(mine, kOwnPicture);
  }

  // Runs put and --force put onto the camera's picture, its folder and a
  // file it will not delete, and looks at its card after each.
  void expectReplacedOnlyWhenAsked(const CameraUnderTest& target) {
    const std::string picture = target.folder + "\\" + target.picture;
    const std::string locked = target.undeletable();
    std::optional<std::string> before = target.held(target.picture), lockedBefore = target.held(locked);
    ASSERT_TRUE(before && lockedBefore);
    expectRuns(
        {
            {{"put", mine, picture}, kExitCameraFailed, "exists on the camera (--force replaces it)"},
            {{"--force", "put", mine, target.folder}, kExitCameraFailed, "a folder, not a file"},
            {{"--force", "put", mine, target.folder + "\\" + locked},
             kExitCameraFailed,
             "the camera would not delete it"},
        },
        target.options);
    EXPECT_EQ(target.held(target.picture), before) << "replaced without --force";
    EXPECT_EQ(target.held(locked), lockedBefore) << "changed though it could not be deleted";
    expectRuns({{{"--force", "put", mine, picture}, kExitOK, "->"}}, target.options);
    EXPECT_EQ(target.held(target.picture), kOwnPicture);
  }

  std::string mine;  // a local picture
};

TEST_F(HostUploadsTest, ACompactCameraFileIsReplacedOnlyWithForce) {
  expectReplacedOnlyWhenAsked({
      {},
      "A:\\DCIM\\100QUILL",
      "IMG_0001.JPG",
      [&](const std::string& name) -> std::optional<std::string> {
        std::optional<sim::compact::MemoryCard> card = camera->camera().card(kSampleDrive);
        const auto* file = card->findFile("DCIM\\100QUILL\\" + name);
        if (file == nullptr) return std::nullopt;
        return textOf(*file->bytes());
      },
      [&] {
        putOnCard("DCIM\\100QUILL\\LOCKED.JPG", {'o', 'l', 'd'}, sim::compact::kAttributeReadOnly);
        return std::string("LOCKED.JPG");
      },
  });
}

TEST_F(HostUploadsTest, APtpCameraFileIsReplacedOnlyWithForce) {
  auto ptp = makeSamplePtpCamera();
  ASSERT_NE(platform::usb::VirtualBus::instance().plug(ptp), 0u);
  expectReplacedOnlyWhenAsked({
      {"--ptp", "--camera", "2"},
      "A:\\DCIM\\100VOREL",
      "IMG_0001.JPG",
      [&](const std::string& name) -> std::optional<std::string> {
        auto object = ptp->camera().findObject(kPtpCard, "DCIM\\100VOREL\\" + name);
        if (!object) return std::nullopt;
        return textOf(*object->bytes());
      },
      [&] {
        sim::ptp::FileSpec locked;
        locked.data = {'o', 'l', 'd'};
        locked.readOnly = true;
        ptp->camera().addFile(kPtpCard, "DCIM\\100VOREL\\LOCKED.JPG", locked);
        return std::string("LOCKED.JPG");
      },
  });
}

TEST_F(HostUploadsTest, AReflexCameraFileIsReplacedOnlyWithForce) {
  sim::reflex::Camera reflex = sim::reflex::makeCamera(0xA001, "Vorel Orva W12");
  reflex.port.type = camlink::kDsPortTypeReflexUSB;
  reflex.volumes[0].files["DCIM\\100REFLX\\LOCKED.JPG"] = {'o', 'l', 'd'};
  sim::reflex::plug(sim::reflex::Driver::kUSB, reflex);
  expectReplacedOnlyWhenAsked({
      {"--camera", "2"},
      "A:\\DCIM\\100REFLX",
      "IMG_0001.JPG",
      [](const std::string& name) -> std::optional<std::string> {
        const auto& files = sim::reflex::camera(sim::reflex::Driver::kUSB, 0).volumes[0].files;
        auto found = files.find("DCIM\\100REFLX\\" + name);
        if (found == files.end()) return std::nullopt;
        return textOf(found->second);
      },
      [] {
        // The driver refuses the next deletion.
        sim::reflex::failNext(sim::reflex::Driver::kUSB, "deleteFiles", {sim::reflex::kDrvBadArgument});
        return std::string("LOCKED.JPG");
      },
  });
}

TEST_F(HostUploadsTest, CtrlCDuringAnUploadLetsItFinishThenRemovesIt) {
  constexpr std::size_t kMovieBytes = 4 << 20;
  constexpr std::size_t kBlockBytes = 0xFE00;  // an upload block on USB
  constexpr const char* kMovie = "A:\\DCIM\\100QUILL\\MVI_0009.MOV";
  const std::string movie = folder + "/movie.mov";
  writeText(movie, std::string(kMovieBytes, 'm'));
  recordFromNow(*camera);
  signalAtRead(sim::compact::kMessagePutFile, 3, SIGINT);
  // How far the upload had gone when the person was told what happens.
  std::optional<std::size_t> blocksWhenTold;
  WatchedOutput errors([&](const std::string& written) {
    if (!blocksWhenTold && written.find("the upload cannot be stopped: it will finish, then " + std::string(kMovie) +
                                        " is removed from the camera") != std::string::npos) {
      blocksWhenTold = commandsReceived(*camera, sim::compact::kMessagePutFile);
    }
  });
  WatchedOutput output([](const std::string&) {});
  int code = runHost({"put", movie, kMovie}, output.file(), errors.file());
  EXPECT_EQ(code, kExitInterrupted) << errors.written();
  ASSERT_TRUE(blocksWhenTold) << errors.written();
  EXPECT_LT(*blocksWhenTold * kBlockBytes, kMovieBytes / 2) << "the person was told only near the end";
  EXPECT_NE(errors.written().find(std::string("uploading interrupted: ") + kMovie + " removed from the camera"),
            std::string::npos)
      << errors.written();
  EXPECT_FALSE(camera->camera().card(kSampleDrive)->findFile("DCIM\\100QUILL\\MVI_0009.MOV"));
  EXPECT_TRUE(camera->camera().card(kSampleDrive)->findFile("DCIM\\100QUILL\\IMG_0001.JPG"));
}

}  // namespace
}  // namespace qlltest
