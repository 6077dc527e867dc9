// A shot is never lost in silence: `--force capture` over a file it may not
// replace keeps the image under the next free name and says why; an image
// the host could not save (a full disk, a signal during its download) is
// said to be lost, with the reason and whether the camera keeps it; and a
// signal that came before the shutter fires nothing.
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <thread>

#include "FileFlushes.h"
#include "FileStatus.h"
#include "HostFixture.h"
#include "ImmutableFile.h"
#include "OwnSignals.h"
#include "QllFixture.h"
#include "UnnamedFiles.h"
#include "Waits.h"
#include "platform/usb/VirtualDevice.h"
#include "sim/ReflexWorld.h"
#include "sim/compact/ReleaseProtocol.h"

namespace qlltest {
namespace {

using namespace sim::host;
using platform::files::openUnnamedFilesWithForTests;

// Another user, who owns a file a test's run may not replace.
constexpr uid_t kShotFileOwner = 4331;

class HostShotsTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    plugFreshPtpCamera();
  }
  void TearDown() override {
    openUnnamedFilesWithForTests({});
    HostTest::TearDown();
  }

  // A new folder for one case.
  std::string newFolder() {
    std::string made = folder + "/case" + std::to_string(++cases);
    std::filesystem::create_directory(made);
    return made;
  }
  // A new PTP camera in place of one a case took away.
  void plugFreshPtpCamera() {
    ptp = makeSamplePtpCamera();
    ASSERT_NE(platform::usb::VirtualBus::instance().plug(ptp), 0u);
  }
  // The name of the compact camera's next image.
  std::string nextImage() {
    char image[16];
    std::snprintf(image, sizeof image, "IMG_%04u.JPG", unsigned(camera->camera().releaseStatus().lastSequenceId + 1));
    return image;
  }

  std::shared_ptr<sim::ptp::VirtualPtpCamera> ptp;
  // New files are readable by everyone.
  testsupport::ScopedUmask newFilesReadableByAll{022};
  int cases = 0;
};

TEST_F(HostShotsTest, ForcedCaptureOverAFileItMayNotReplaceKeepsTheShotUnderTheNextName) {
  for (bool unnamed : {true, false}) {
    SCOPED_TRACE(unnamed ? "an unnamed file" : "a named temporary file");
    std::optional<WithoutUnnamedFiles> standIn;
    if (!unnamed) standIn.emplace();
    const std::string dir = newFolder();
    const std::string image = nextImage();
    const std::string kept = dir + "/" + image, numbered = dir + "/" + image.substr(0, 8) + "-1.JPG";
    writeText(kept, "an older picture");
    ::chmod(kept.c_str(), 0600);
    (void)::chown(kept.c_str(), kShotFileOwner, kShotFileOwner);
    if (!testsupport::setImmutable(kept, true)) {
      GTEST_SKIP() << "no file can be made immutable here (it takes root and a file system with the flag)";
    }
    WatchedFlushes flushes;
    int code = run({"--force", "capture", dir});
    testsupport::setImmutable(kept, false);
    ASSERT_EQ(code, kExitOK) << out << err;
    EXPECT_NE(out.find("saved as " + numbered + "\n"), std::string::npos) << out;
    EXPECT_NE(err.find("cannot replace " + kept + ": Operation not permitted; the image took the next free name"),
              std::string::npos)
        << err;
    EXPECT_EQ(readFile(kept), "an older picture");
    EXPECT_TRUE(isWholeJpeg(readFile(numbered)));
    // A new file of its own, not private as the file it did not replace,
    // and so on the disk before it took its name.
    EXPECT_EQ(testsupport::lstatOf(numbered).st_mode & 0777, mode_t(0644));
    EXPECT_EQ(testsupport::lstatOf(numbered).st_uid, ::geteuid());
    ASSERT_FALSE(flushes.files.empty());
    EXPECT_EQ(flushes.files.back().mode, mode_t(0644)) << "the mode given after the last flush";
    EXPECT_EQ(flushes.files.back().owner, ::geteuid()) << "the owner given after the last flush";
    EXPECT_EQ(namesIn(dir), (std::vector<std::string>{image.substr(0, 8) + "-1.JPG", image})) << "a temporary stayed";
  }
}

// How a case loses the image's download.
enum class Loss { fullDisk, fileSizeLimit, signal };

struct LostShotCase {
  const char* what;
  std::vector<std::string> camera;  // the options that choose the camera
  Loss loss;
  int exitCode;
  const char* reason;
  const char* kept;                       // whether the camera keeps the image, in words
  std::function<std::size_t()> onCamera;  // what the camera's card holds, counted
  std::size_t shotAdds;                   // to that count
};

// The capture's file is made as the case needs: on a full disk (a device
// of our own that is always full, as /dev/full is; the host sets the mode of
// its file), past the file size limit, or a pipe that fills up.
TEST_F(HostShotsTest, ALostShotSaysSoWithTheReasonAndWhetherTheCameraKeepsIt) {
  const std::string list = plugReflexWorld();
  const sim::reflex::Camera& reflex = sim::reflex::camera(sim::reflex::Driver::kUSB, 0);
  const std::string lostWords = "the shutter was released, but the image was not saved (";
  const LostShotCase cases[] = {
      {"compact camera, a full disk",
       {},
       Loss::fullDisk,
       kExitLocalFile,
       "No space left on device",
       "the camera keeps no copy of it",
       [&] { return camera->camera().card(kSampleDrive)->usedBytes(); },
       0},
      {"compact camera, ulimit -f",
       {},
       Loss::fileSizeLimit,
       kExitLocalFile,
       "File too large",
       "the camera keeps no copy of it",
       [&] { return camera->camera().card(kSampleDrive)->usedBytes(); },
       0},
      {"compact camera, SIGTERM during the download",
       {},
       Loss::signal,
       128 + SIGTERM,
       "downloading interrupted",
       "the camera keeps no copy of it",
       [&] { return camera->camera().card(kSampleDrive)->usedBytes(); },
       0},
      {"PTP camera, a full disk",
       {"--ptp", "--camera", "2"},
       Loss::fullDisk,
       kExitLocalFile,
       "No space left on device",
       "the camera keeps it on its card",
       [&] { return ptp->camera().objects().size(); },
       1},
      // The library parks a PTP camera's image before the host reads it:
      // the host's file meets the limit, not the library's temporary one.
      {"PTP camera, ulimit -f",
       {"--ptp", "--camera", "2"},
       Loss::fileSizeLimit,
       kExitLocalFile,
       "File too large",
       "the camera keeps it on its card",
       [&] { return ptp->camera().objects().size(); },
       1},
      {"PTP camera, SIGTERM during the download",
       {"--ptp", "--camera", "2"},
       Loss::signal,
       128 + SIGTERM,
       "downloading interrupted",
       "the camera keeps it on its card",
       [&] { return ptp->camera().objects().size(); },
       1},
      {"reflex camera, a full disk",
       {"--reflex", "--camera", cameraNumber(list, "Vorel Orva W12")},
       Loss::fullDisk,
       kExitLocalFile,
       "No space left on device",
       "the camera keeps no copy of it",
       [&] { return reflex.volumes[0].files.size(); },
       0},
  };
  const std::string fullDevice = folder + "/full";
  bool fullDeviceMade = ::mknod(fullDevice.c_str(), S_IFCHR | 0600, makedev(1, 7)) == 0;
  if (int probe = fullDeviceMade ? ::open(fullDevice.c_str(), O_WRONLY | O_CLOEXEC) : -1; probe >= 0) {
    ::close(probe);
  } else {
    fullDeviceMade = false;  // a folder whose devices cannot be opened (nodev)
  }
  for (const LostShotCase& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.loss == Loss::fullDisk && !fullDeviceMade) continue;
    const std::string dir = newFolder();
    const std::size_t before = c.onCamera();
    int pipeEnds[2] = {-1, -1};
    std::thread signaller;
    if (c.loss == Loss::fullDisk) {
      // Every write of the image fails as on a full disk.
      openUnnamedFilesWithForTests(
          [&](const std::string&) { return ::open(fullDevice.c_str(), O_WRONLY | O_CLOEXEC); });
    } else if (c.loss == Loss::signal) {
      // The image goes into a pipe nobody reads: once it is full, the
      // download waits, and the signal comes. A signal the guard does not
      // send lets the run go on to its end, the pipe read out, and the case
      // fails.
      ASSERT_EQ(::pipe2(pipeEnds, O_CLOEXEC), 0);
      openUnnamedFilesWithForTests([&](const std::string&) { return ::dup(pipeEnds[1]); });
      signaller = std::thread([&, reader = pipeEnds[0]] {
        EXPECT_TRUE(testsupport::waitUntil("the pipe full", [&] {
          int waiting = 0;
          return ::ioctl(reader, FIONREAD, &waiting) != 0 || waiting >= ::fcntl(reader, F_GETPIPE_SZ);
        }));
        if (sendToThisProgram(SIGTERM)) return;
        char unread[4096];
        while (::read(reader, unread, sizeof unread) > 0) {
        }
      });
    }
    std::vector<std::string> args = c.camera;
    args.insert(args.end(), {"capture", dir});
    struct rlimit limit {};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    struct rlimit limited = limit;
    limited.rlim_cur = 4096;
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    if (c.loss == Loss::fileSizeLimit) ::setrlimit(RLIMIT_FSIZE, &limited);
    int code = run(args);
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, previous);
    openUnnamedFilesWithForTests({});
    // With the run's writer gone, this last one closed ends a pipe read out.
    if (pipeEnds[1] >= 0) ::close(pipeEnds[1]);
    if (signaller.joinable()) signaller.join();
    if (pipeEnds[0] >= 0) ::close(pipeEnds[0]);
    EXPECT_EQ(code, c.exitCode) << out << err;
    EXPECT_NE(err.find(lostWords), std::string::npos) << err;
    EXPECT_NE(err.find(c.reason), std::string::npos) << err;
    EXPECT_NE(err.find(std::string("); ") + c.kept + "\n"), std::string::npos) << err;
    EXPECT_EQ(out, "");
    EXPECT_TRUE(namesIn(dir).empty()) << testing::PrintToString(namesIn(dir));
    EXPECT_EQ(c.onCamera(), before + c.shotAdds) << "the camera's card is not as the words say";
  }
  if (!fullDeviceMade) GTEST_SKIP() << "the full-disk rows need a device of their own, made and opened (root)";
}

TEST_F(HostShotsTest, ASignalBeforeTheShutterShootsNothing) {
  const std::string dir = newFolder();
  const unsigned shotsBefore = unsigned(camera->camera().releaseStatus().lastSequenceId);
  recordFromNow(*camera);
  // The signal comes as the capture makes its file, after the command began.
  openUnnamedFilesWithForTests([](const std::string& folder) {
    raiseInThisProgram(SIGTERM);
    return ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  });
  int code = run({"capture", dir});
  openUnnamedFilesWithForTests({});
  EXPECT_EQ(code, 128 + SIGTERM) << out << err;
  EXPECT_NE(err.find("capture interrupted before the shutter was released: nothing was shot"), std::string::npos)
      << err;
  EXPECT_EQ(out, "");
  EXPECT_EQ(unsigned(camera->camera().releaseStatus().lastSequenceId), shotsBefore) << "the camera shot";
  EXPECT_EQ(commandsReceived(*camera, sim::compact::kMessageReleaseControl), 0u) << "release control began";
  EXPECT_TRUE(namesIn(dir).empty());
}

// A signal that comes while release control starts (on a reflex camera,
// as its driver begins the start) still comes before the shutter: nothing
// is shot, and release control is ended.
TEST_F(HostShotsTest, ASignalWhileReleaseControlStartsShootsNothing) {
  using sim::reflex::Driver;
  const std::string list = plugReflexWorld();
  const std::string dir = newFolder();
  sim::reflex::clearCalls(Driver::kUSB);
  sim::reflex::beforeNext(Driver::kUSB, "releaseControlEx", [] { raiseInThisProgram(SIGTERM); });
  int code = run({"--camera", cameraNumber(list, "Vorel Orva W12"), "capture", dir});
  EXPECT_EQ(code, 128 + SIGTERM) << out << err;
  EXPECT_NE(err.find("capture interrupted before the shutter was released: nothing was shot"), std::string::npos)
      << err;
  EXPECT_EQ(out, "");
  for (const sim::reflex::RecordedCall& call : sim::reflex::calls(Driver::kUSB)) {
    if (call.op != "releaseControlEx") continue;
    ASSERT_FALSE(call.args.empty());
    EXPECT_NE(call.args[0], sim::reflex::kReleaseShutter) << "the shutter was released";
  }
  EXPECT_TRUE(sim::reflex::camera(Driver::kUSB, 0).releasedImage.empty()) << "the camera released an image";
  EXPECT_FALSE(sim::reflex::camera(Driver::kUSB, 0).releaseActive) << "release control was left on";
  EXPECT_TRUE(namesIn(dir).empty());
}

// A camera that fails once the shutter is released, before it announces
// the image: the run says the shutter was released and nothing was saved.
TEST_F(HostShotsTest, ACameraFailingAfterTheShutterSaysTheShotWasNotSaved) {
  using sim::reflex::Driver;
  const std::string list = plugReflexWorld();
  const std::string dir = newFolder();
  // The second release-control call is the shutter; the idle call after it
  // fails, and so does the battery read the library answers it with.
  sim::reflex::beforeNext(Driver::kUSB, "releaseControlEx", [] {
    sim::reflex::beforeNext(Driver::kUSB, "releaseControlEx", [] {
      sim::reflex::failNext(Driver::kUSB, "cameraIdle", {5});
      sim::reflex::failNext(Driver::kUSB, "readSetting", {5});
    });
  });
  int code = run({"--camera", cameraNumber(list, "Vorel Orva W12"), "capture", dir});
  EXPECT_EQ(code, kExitCameraFailed) << out << err;
  EXPECT_NE(err.find("capture: the shutter was released, but the camera failed before it announced the image: "
                     "no image was saved\n"),
            std::string::npos)
      << err;
  EXPECT_EQ(out, "");
  EXPECT_TRUE(namesIn(dir).empty());
  EXPECT_FALSE(sim::reflex::camera(Driver::kUSB, 0).releaseActive) << "release control was left on";
}

// A camera that leaves as or once the shutter is released: set up before
// the run on the camera `model` of the list.
struct LostCameraCase {
  const char* what;
  const char* model;
  std::function<void()> leaveAtTheShutter;
  const char* when;                       // when the camera was lost, in words
  const char* kept;                       // whether the camera keeps the image, in words
  std::function<std::size_t()> onCamera;  // what the camera's card holds, counted
  std::size_t shotAdds;                   // to that count
};

// A camera unplugged as or once the shutter was released, before the host
// heard of the image: the run says so, with what the camera may keep, and
// exits as a camera that failed does (not as one that announced nothing).
TEST_F(HostShotsTest, ACameraLostAfterTheShutterIsSaidToBeLostWithWhatItMayKeep) {
  using sim::reflex::Driver;
  plugReflexWorld();
  const sim::reflex::Camera& reflex = sim::reflex::camera(Driver::kUSB, 0);
  const char* const afterTheShutter = "the shutter was released, but the camera was lost before it announced the image";
  const char* const asTheShutter = "the camera was lost as the shutter was released";
  // The PTP camera leaves once `bytes` of its response to the capture went.
  auto ptpLeavesAfter = [&](std::size_t bytes) {
    return [&, bytes] {
      sim::ptp::ContainerFault fault = sim::ptp::ContainerFault::onResponse(sim::ptp::kOpCapture);
      fault.unplugAfter = bytes;
      ptp->camera().addFault(fault);
    };
  };
  auto ptpObjects = [&] { return ptp->camera().objects().size(); };
  const LostCameraCase cases[] = {
      {"PTP camera, gone as the host reads on after the capture's answer", "Quill 600", ptpLeavesAfter(SIZE_MAX),
       afterTheShutter, "the camera may keep it on its card", ptpObjects, 1},
      // Before any byte of the capture's response, and part-way through it,
      // each a camera plugged afresh.
      {"PTP camera, gone before any byte of its answer to the capture", "Quill 600",
       [&] {
         plugFreshPtpCamera();
         ptpLeavesAfter(0)();
       },
       asTheShutter, "the camera may keep it on its card", ptpObjects, 1},
      {"PTP camera, gone part-way through its answer to the capture", "Quill 600",
       [&] {
         plugFreshPtpCamera();
         ptpLeavesAfter(4)();
       },
       asTheShutter, "the camera may keep it on its card", ptpObjects, 1},
      // The library reads the image as the camera announces it.
      {"PTP camera, gone part-way through sending the image", "Quill 600",
       [&] {
         plugFreshPtpCamera();
         sim::ptp::ContainerFault fault = sim::ptp::ContainerFault::onData(sim::ptp::kOpGetObject);
         fault.unplugAfter = 3000;
         ptp->camera().addFault(fault);
       },
       "the shutter was released, but the camera was lost as it sent the image", "the camera may keep it on its card",
       ptpObjects, 1},
      {"compact camera, gone as its answer to the capture was sent", "Quill 300",
       [&] {
         camera->camera().faultReleaseReply(sim::compact::kReleaseCapture,
                                            sim::compact::ReplyFault::unplugAfter(UINT32_MAX));
       },
       asTheShutter, "the camera keeps no copy of it", [&] { return camera->camera().card(kSampleDrive)->usedBytes(); },
       0},
      // A camera of its kind plugged afresh: the case before took it away.
      {"compact camera, gone before any byte of its answer to the capture", "Quill 300",
       [&] {
         camera = makeSampleCamera();
         ASSERT_NE(platform::usb::VirtualBus::instance().plug(camera), 0u);
         camera->camera().faultReleaseReply(sim::compact::kReleaseCapture, sim::compact::ReplyFault::unplugAfter(0));
       },
       asTheShutter, "the camera keeps no copy of it", [&] { return camera->camera().card(kSampleDrive)->usedBytes(); },
       0},
      // The shutter's call is the second of release control.
      {"reflex camera, gone as the host first waits after the shutter", "Vorel Orva W12",
       [] {
         sim::reflex::beforeNext(Driver::kUSB, "releaseControlEx", [] {
           sim::reflex::beforeNext(Driver::kUSB, "releaseControlEx", [] {
             sim::reflex::beforeNext(Driver::kUSB, "cameraIdle", [] { sim::reflex::unplug(Driver::kUSB, 0); });
           });
         });
       },
       afterTheShutter, "the camera keeps no copy of it", [&] { return reflex.volumes[0].files.size(); }, 0},
      {"reflex camera, gone as the shutter's call came", "Vorel Orva W12",
       [&] {
         sim::reflex::reset();
         plugReflexWorld();
         sim::reflex::beforeNext(Driver::kUSB, "releaseControlEx", [] {
           sim::reflex::beforeNext(Driver::kUSB, "releaseControlEx", [] { sim::reflex::unplug(Driver::kUSB, 0); });
         });
       },
       asTheShutter, "the camera keeps no copy of it",
       [] { return sim::reflex::camera(Driver::kUSB, 0).volumes[0].files.size(); }, 0},
  };
  for (const LostCameraCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string dir = newFolder();
    c.leaveAtTheShutter();
    // Each case's camera by its place in the list as it is now: a case
    // before took its camera away.
    ASSERT_EQ(run({"list"}), kExitOK) << err;
    const std::string number = cameraNumber(out, c.model);
    const std::size_t before = c.onCamera();
    int code = run({"--camera", number, "capture", dir});
    EXPECT_EQ(code, kExitCameraFailed) << out << err;
    EXPECT_NE(err.find("camlink-host: capture: " + std::string(c.when) + ", so no image was saved; " + c.kept + "\n"),
              std::string::npos)
        << err;
    EXPECT_EQ(err.find("announced no image"), std::string::npos) << err;
    EXPECT_EQ(err.find("ending release control"), std::string::npos) << "a camera gone was asked to end it: " << err;
    EXPECT_EQ(out, "");
    EXPECT_TRUE(namesIn(dir).empty()) << testing::PrintToString(namesIn(dir));
    EXPECT_EQ(c.onCamera(), before + c.shotAdds) << "the camera's card is not as the words say";
  }
}

// The image saved under its name, then release control cannot be ended:
// the shot is a success (exit 0, its result line as ever), and the camera
// left in release control is said on standard error.
TEST_F(HostShotsTest, ASavedShotWhoseReleaseControlWouldNotEndIsASuccessSaidWithTheCamerasFailure) {
  using sim::reflex::Driver;
  plugReflexWorld();
  struct EndFailsCase {
    const char* what;
    const char* model;
    std::function<void()> failTheEnd;
  } cases[] = {
      {"compact camera", "Quill 300",
       [&] {
         camera->camera().faultReleaseReply(
             sim::compact::kReleaseEnd, sim::compact::ReplyFault::statusStatedAs(sim::compact::kStatusBadParameter));
       }},
      {"PTP camera", "Quill 600",
       [&] {
         sim::ptp::ContainerFault fault = sim::ptp::ContainerFault::onResponse(sim::ptp::kOpTerminateReleaseControl);
         fault.codeAs = sim::ptp::kRspGeneralError;
         ptp->camera().addFault(fault);
       }},
      // Start, shutter, end.
      {"reflex camera", "Vorel Orva W12",
       [] {
         sim::reflex::failNext(Driver::kUSB, "releaseControlEx", {0, 0, sim::reflex::kDrvBadArgument});
       }},
  };
  ASSERT_EQ(run({"list"}), kExitOK) << err;
  const std::string list = out;
  for (const EndFailsCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string dir = newFolder();
    c.failTheEnd();
    int code = run({"--camera", cameraNumber(list, c.model), "capture", dir});
    EXPECT_EQ(code, kExitOK) << out << err;
    EXPECT_NE(err.find("camlink-host: the image is saved, but ending release control failed: "), std::string::npos)
        << err;
    const std::vector<std::string> saved = namesIn(dir);
    ASSERT_EQ(saved.size(), 1u) << testing::PrintToString(saved);
    EXPECT_TRUE(out.starts_with("Captured image ")) << out;
    EXPECT_TRUE(out.ends_with(" saved as " + dir + "/" + saved[0] + "\n")) << out;
    EXPECT_GT(readFile(dir + "/" + saved[0]).size(), 0u);
  }
}

// Once a command's work is in place (a shot or a download saved under its
// name), a camera that then fails to close is said, and the answer stays.
TEST_F(HostShotsTest, ACameraFailingToCloseOnceTheWorkIsInPlaceLeavesTheAnswer) {
  using sim::reflex::Driver;
  const std::string list = plugReflexWorld();
  const std::string number = cameraNumber(list, "Vorel Orva W12");
  const std::string dir = newFolder();
  const std::string copy = dir + "/copy.jpg";
  const std::vector<std::string> runs[] = {
      {"--camera", number, "capture", dir},
      {"--camera", number, "get", "A:\\DCIM\\100REFLX\\IMG_0001.JPG", copy},
  };
  for (const std::vector<std::string>& args : runs) {
    SCOPED_TRACE(testing::PrintToString(args));
    sim::reflex::failNext(Driver::kUSB, "dslrClosePort", {sim::reflex::kDrvBadArgument});
    EXPECT_EQ(run(args), kExitOK) << out << err;
    EXPECT_NE(err.find("camlink-host: closing the camera: "), std::string::npos) << err;
    EXPECT_NE(err.find("; the command's work is done\n"), std::string::npos) << err;
  }
  EXPECT_EQ(namesIn(dir), (std::vector<std::string>{"capture.jpg", "copy.jpg"}));
}

}  // namespace
}  // namespace qlltest
