// Captured images parked in the temporary folder on their way to the host:
// two runs capturing at once each deliver their own image, and a temporary
// folder that is not the user's alone gets no image and loses nothing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "HeldChild.h"
#include "ScopedEnvironment.h"
#include "ShootingFixture.h"
#include "platform/files/FolderRoot.h"
#include "ptp/PTPCaptureRecords.h"

namespace camlink::test {
namespace {

namespace fs = std::filesystem;

// Another user, who owns what a test plants.
constexpr uid_t kFolderPlanter = 4331;

class TemporaryImagesTest : public ShootingTest {
 protected:
  // Whether the image of `handle` reads back as `thumbnail` and `full`.
  static bool delivers(UInt32 handle, const std::vector<UInt8>& thumbnail, const std::vector<UInt8>& full) {
    return ReadReleasedImage(kImageKindThumbnail, handle) == thumbnail &&
           ReadReleasedImage(kImageKindFullView, handle) == full;
  }
};

// Both runs park an image of the same handle, then read theirs back.
TEST_F(TemporaryImagesTest, TwoRunsCapturingAtOnceEachDeliverTheirOwnImage) {
  // A run of its own in a forked process (forked before the library starts
  // threads): it shoots, says the image's handle once parked, and reads the
  // image back when let go. Its exit code: 0 when it read its own image.
  auto heldCapture = [this](UInt8 seed) {
    return [this, seed](int say, int wait) {
      const std::vector<UInt8> thumbnail = Pattern(5000, seed), full = Pattern(100000, UInt8(seed + 100));
      openForShots();
      if (HasFatalFailure()) return 2;
      UInt32 handle = shoot(thumbnail, full);
      const std::string parked = std::to_string(handle) + "\n";
      char go = 0;
      if (handle == 0 || ::write(say, parked.data(), parked.size()) != ssize_t(parked.size()) ||
          ::read(wait, &go, 1) < 0) {
        return 3;
      }
      return delivers(handle, thumbnail, full) ? 0 : 1;
    };
  };
  testsupport::HeldChild first(heldCapture(1));
  testsupport::HeldChild second(heldCapture(2));
  const std::string firstHandle = first.heard();
  const std::string secondHandle = second.heard();
  ASSERT_FALSE(firstHandle.empty());
  ASSERT_EQ(secondHandle, firstHandle) << "both images are to have the same name";
  EXPECT_EQ(first.release(), 0) << "the first run delivered something else than its image";
  EXPECT_EQ(second.release(), 0) << "the second run delivered something else than its image";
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
