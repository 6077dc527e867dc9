// Captured images parked in the temporary folder on their way to the host:
// two runs capturing at once each deliver their own image, and a temporary
// folder that is not the user's alone gets no image and loses nothing.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "HostSide.h"
#include "PTPCameraFixture.h"
#include "ScopedEnvironment.h"
#include "platform/files/FolderRoot.h"

namespace camlink::test {
namespace {

namespace fs = std::filesystem;

// Another user, who owns what a test plants.
constexpr uid_t kFolderPlanter = 4331;
constexpr UInt32 kEventImageReady = 8;
// How long a forked run may take to park its image before the test gives
// up on it: a hang fails the test instead of holding the suite.
constexpr int kParkBoundMs = 60000;

class TemporaryImagesTest : public PTPCameraTest {
 protected:
  void SetUp() override {
    PTPCameraTest::SetUp();
    host.start();
  }

  // Opens the camera and starts release control.
  void openForShots() {
    openWithCard();
    ASSERT_EQ(APIReleaseControlol(0, nullptr, 0, nullptr, 0), 0);
    ASSERT_EQ(APIKeepDeviceOn(), 0);
  }

  // Releases the shutter, the camera delivering `thumbnail` and `full`: the
  // handle of the image it announced, 0 when none.
  UInt32 shoot(const std::vector<UInt8>& thumbnail, const std::vector<UInt8>& full) {
    camera().setCaptureImages(thumbnail, full);
    host.notes.clear();
    if (APIReleaseControlol(4, nullptr, 0, nullptr, 0) != 0 || APIKeepDeviceOn() != 0) return 0;
    for (const Notification& note : host.notes) {
      if (note.event == kEventImageReady) return note.word(0);
    }
    return 0;
  }

  // Whether the image of `handle` reads back as `thumbnail` and `full`.
  static bool delivers(UInt32 handle, const std::vector<UInt8>& thumbnail, const std::vector<UInt8>& full) {
    return ReadReleasedImage(kImageKindThumbnail, handle) == thumbnail &&
           ReadReleasedImage(kImageKindFullView, handle) == full;
  }

  NotificationRecorder host;
};

// A run of its own in a forked process (forked before the library starts
// threads): it opens the camera, shoots, says the image's handle once parked,
// and reads the image back only when told. Its exit code: 0 when it read its
// own image.
class HeldCapture {
 public:
  // `run` writes the handle on `parked` and waits for a byte on `go`.
  explicit HeldCapture(const std::function<int(int parked, int go)>& run) {
    int parked[2], go[2];
    if (::pipe(parked) != 0 || ::pipe(go) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(parked[0]);
      ::close(go[1]);
      ::_exit(run(parked[1], go[0]));
    }
    ::close(parked[1]);
    ::close(go[0]);
    parked_ = parked[0];
    go_ = go[1];
  }
  ~HeldCapture() {
    if (pid_ > 0) ::kill(pid_, SIGKILL);
    end();
  }

  // The handle of the parked image; 0 when the run said none in time.
  UInt32 parkedHandle() const {
    UInt32 handle = 0;
    pollfd ready{parked_, POLLIN, 0};
    if (::poll(&ready, 1, kParkBoundMs) == 1 && ::read(parked_, &handle, sizeof handle) == sizeof handle) return handle;
    return 0;
  }
  // Lets the run read its image and waits for its end: its exit code.
  int end() {
    if (pid_ <= 0) return -1;
    char go = 'g';
    bool told = ::write(go_, &go, 1) == 1;
    ::close(go_);
    ::close(parked_);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return told && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t pid_ = -1;
  int parked_ = -1;
  int go_ = -1;
};

// Both runs park an image of the same handle, then read theirs back.
TEST_F(TemporaryImagesTest, TwoRunsCapturingAtOnceEachDeliverTheirOwnImage) {
  auto captureHeld = [this](UInt8 seed) {
    return [this, seed](int parked, int go) {
      const std::vector<UInt8> thumbnail = Pattern(5000, seed), full = Pattern(100000, UInt8(seed + 100));
      openForShots();
      if (HasFatalFailure()) return 2;
      UInt32 handle = shoot(thumbnail, full);
      char told = 0;
      if (handle == 0 || ::write(parked, &handle, sizeof handle) != sizeof handle || ::read(go, &told, 1) != 1) {
        return 3;
      }
      return delivers(handle, thumbnail, full) ? 0 : 1;
    };
  };
  HeldCapture first(captureHeld(1));
  HeldCapture second(captureHeld(2));
  UInt32 firstHandle = first.parkedHandle();
  UInt32 secondHandle = second.parkedHandle();
  ASSERT_NE(firstHandle, 0u);
  ASSERT_EQ(secondHandle, firstHandle) << "both images are to have the same name";
  EXPECT_EQ(first.end(), 0) << "the first run delivered something else than its image";
  EXPECT_EQ(second.end(), 0) << "the second run delivered something else than its image";
}

std::string contentsOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Without a home root and a runtime folder, the temporary folder is a
// folder of the user's own in TMPDIR. Found there instead: a link to another
// user's folder, another user's folder, a folder open to all. The image goes
// none of them (it is kept in memory) and reaches the host whole; the
// pictures already there, named as the image's files are, stay.
TEST_F(TemporaryImagesTest, ACaptureNeverParksItsImageInAFolderThatIsNotTheUsersAlone) {
  char pattern[] = "/tmp/camlink-temporary-images-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  const fs::path scratch = pattern;
  const fs::path temporary = scratch / ("camlink-" + std::to_string(::getuid()));
  testsupport::ScopedEnvironment environment;
  platform::files::setFolderRootForTests({});
  environment.unset(platform::files::kHomeRootVariable);
  environment.unset("XDG_RUNTIME_DIR");
  environment.set("TMPDIR", scratch.string());
  openForShots();
  // A first image through the user's own temporary folder: the next is the
  // one after it.
  UInt32 handle = shoot(Pattern(5000, 1), Pattern(100000, 2));
  ASSERT_NE(handle, 0u);
  ASSERT_TRUE(delivers(handle, Pattern(5000, 1), Pattern(100000, 2)));
  fs::rename(temporary, scratch / "the user's");

  enum class Planted { link, othersFolder, openFolder };
  for (Planted planted : {Planted::link, Planted::othersFolder, Planted::openFolder}) {
    SCOPED_TRACE("planted kind " + std::to_string(int(planted)));
    const UInt32 next = handle + 1;
    const fs::path victims = scratch / "victims";
    fs::remove_all(temporary);
    fs::create_directory(victims);
    std::ofstream(victims / ("Img" + std::to_string(next))) << "their picture";
    std::ofstream(victims / ("Thm" + std::to_string(next))) << "their thumbnail";
    if (planted == Planted::link) {
      // To a folder as private as the user's own: the link alone is wrong.
      fs::permissions(victims, fs::perms::owner_all);
      fs::create_directory_symlink(victims, temporary);
    } else {
      fs::rename(victims, temporary);
      fs::permissions(temporary, planted == Planted::openFolder ? fs::perms::all : fs::perms::owner_all);
      if (planted == Planted::othersFolder) {
        ASSERT_EQ(::chown(temporary.c_str(), kFolderPlanter, kFolderPlanter), 0);
      }
    }
    const fs::path looked = planted == Planted::link ? victims : temporary;

    const std::vector<UInt8> thumbnail = Pattern(5000, UInt8(10 + next)), full = Pattern(100000, UInt8(20 + next));
    handle = shoot(thumbnail, full);
    ASSERT_EQ(handle, next);
    EXPECT_TRUE(delivers(handle, thumbnail, full)) << "the shot was lost";
    EXPECT_EQ(std::distance(fs::directory_iterator(looked), {}), 2) << "the image went into the folder";
    EXPECT_EQ(contentsOf(looked / ("Img" + std::to_string(next))), "their picture");
    EXPECT_EQ(contentsOf(looked / ("Thm" + std::to_string(next))), "their thumbnail");
    fs::remove_all(victims);
  }
  fs::remove_all(temporary);
  fs::remove_all(scratch);
}

}  // namespace
}  // namespace camlink::test
