// A captured image parked in the run's temporary folder, while a folder on
// the way there is swapped for another user's: the capture held at each step
// on the parked file (made, typed, opened for writing, read back, deleted)
// and the folder swapped there. Every step stays in the folder that was
// checked: the other user's folder and the file their link leads to are
// left as they were, and the shot reaches the host whole.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstdio>  // renameat2
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "FolderSnapshot.h"
#include "Folders.h"
#include "ScopedEnvironment.h"
#include "ShootingFixture.h"
#include "platform/files/FileLocations.h"
#include "platform/files/FileStepHook.h"
#include "platform/files/FolderRoot.h"
#include "ptp/PTPCaptureRecords.h"

namespace camlink::test {
namespace {

namespace fs = std::filesystem;
using platform::files::FileStep;

// Another user, who owns the folder swapped in.
constexpr uid_t kSwapper = 4331;
constexpr char kVictimBytes[] = "the user's own notes";

std::string bytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class SwappedTemporaryFolderTest : public ShootingTest {
 protected:
  void SetUp() override {
    ShootingTest::SetUp();
    char pattern[] = "/tmp/camlink-swapped-folder-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    scratch = pattern;
    fs::create_directory(scratch / "tmp");
    ASSERT_EQ(::chmod((scratch / "tmp").c_str(), 0755), 0);
    std::ofstream(scratch / "victim.jpg") << kVictimBytes;
    ASSERT_EQ(::chmod((scratch / "victim.jpg").c_str(), 0600), 0);
    platform::files::setFolderRootForTests({});
    environment.unset(platform::files::kHomeRootVariable);
    environment.unset("XDG_RUNTIME_DIR");
  }

  void TearDown() override {
    ShootingTest::TearDown();
    fs::remove_all(scratch);
  }

  // Where the run's folder for temporary items is now.
  fs::path runFolder() {
    SInt16 vRefNum = 0;
    SInt32 dirID = 0;
    std::string path;
    EXPECT_EQ(FindFolder(kOnSystemDisk, kTemporaryFolderType, kCreateFolder, &vRefNum, &dirID), noErr);
    EXPECT_EQ(platform::files::pathOfFolder(vRefNum, dirID, path), noErr);
    return fs::canonical(path);
  }

  // Whether the victim's file is as it was: its bytes, and no type given.
  bool victimUntouched() {
    const fs::path victim = scratch / "victim.jpg";
    return bytesOf(victim) == kVictimBytes && ::getxattr(victim.c_str(), "user.platform.finderinfo", nullptr, 0) < 0;
  }

  fs::path scratch;
  testsupport::ScopedEnvironment environment;
};

TEST_F(SwappedTemporaryFolderTest, EveryStepOnAParkedImageStaysInTheFolderChecked) {
  environment.set("TMPDIR", (scratch / "tmp").string());
  openForShots();
  UInt32 handle = shoot(Pattern(5000, 1), Pattern(100000, 2));
  ASSERT_NE(handle, 0u);
  ASSERT_EQ(ReadReleasedImage(kImageKindFullView, handle), Pattern(100000, 2));
  const fs::path run = runFolder();
  const fs::path runInTemporary = fs::relative(run, scratch / "tmp");

  struct Case {
    const char* what;
    FileStep step;
    bool linkPlanted;  // the other user's run folder holds the image's name, a link to the victim
  } cases[] = {
      {"creating the file", FileStep::create, false},
      {"typing it", FileStep::type, true},
      {"opening it for writing", FileStep::openForWriting, true},
      {"reading it back", FileStep::openForReading, true},
      {"deleting it", FileStep::remove, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const UInt32 next = handle + 1;
    const std::string imageName = "Img" + std::to_string(next);
    // The other user's folder, laid out as the temporary folder is.
    const fs::path theirs = scratch / "theirs";
    fs::create_directories(theirs / runInTemporary);
    if (c.linkPlanted) fs::create_symlink(scratch / "victim.jpg", theirs / runInTemporary / imageName);
    for (fs::path folder = theirs / runInTemporary; folder != scratch; folder = folder.parent_path()) {
      ASSERT_EQ(::lchown(folder.c_str(), kSwapper, kSwapper), 0);
    }
    const std::map<std::string, std::string> before = testsupport::folderSnapshot(theirs);

    // Held at the step on the image's file, the two folders trade places.
    bool swapped = false;
    platform::files::setFileStepHookForTests([&](FileStep step, const std::string& path) {
      if (swapped || step != c.step || fs::path(path).filename() != imageName) return;
      swapped = ::renameat2(AT_FDCWD, (scratch / "tmp").c_str(), AT_FDCWD, theirs.c_str(), RENAME_EXCHANGE) == 0;
    });
    const std::vector<UInt8> thumbnail = Pattern(5000, UInt8(10 + next)), full = Pattern(100000, UInt8(20 + next));
    handle = shoot(thumbnail, full);
    ASSERT_EQ(handle, next);
    EXPECT_EQ(ReadReleasedImage(kImageKindThumbnail, handle), thumbnail) << "the shot was lost";
    EXPECT_EQ(ReadReleasedImage(kImageKindFullView, handle), full) << "the shot was lost or is another file";
    platform::files::setFileStepHookForTests({});
    EXPECT_TRUE(swapped) << "the capture never reached the step";
    if (swapped) {
      ASSERT_EQ(::renameat2(AT_FDCWD, (scratch / "tmp").c_str(), AT_FDCWD, theirs.c_str(), RENAME_EXCHANGE), 0);
    }
    EXPECT_EQ(testsupport::folderSnapshot(theirs), before) << "a step went into the other user's folder";
    EXPECT_TRUE(victimUntouched()) << "a step went through the other user's link";
    EXPECT_FALSE(fs::exists(run / imageName)) << "the delivered image's file stays";
    fs::remove_all(theirs);
  }
}

// A temporary folder reached through another user's link is never used: the
// image is kept in memory and reaches the host whole, and nothing goes where
// the link leads. One through a link of the user's own is.
TEST_F(SwappedTemporaryFolderTest, ATemporaryFolderBehindAnotherUsersLinkTakesNoImage) {
  fs::create_directory_symlink(scratch, scratch / "theirs");
  ASSERT_EQ(::lchown((scratch / "theirs").c_str(), kSwapper, kSwapper), 0);
  fs::create_directory_symlink(scratch, scratch / "mine");
  const std::string userFolder = "camlink-" + std::to_string(::getuid());
  openForShots();
  UInt32 handle = 0;
  for (const char* link : {"theirs", "mine"}) {
    SCOPED_TRACE(link);
    environment.set("TMPDIR", (scratch / link / "tmp").string());
    const UInt32 next = handle + 1;
    const std::vector<UInt8> thumbnail = Pattern(5000, UInt8(next)), full = Pattern(100000, UInt8(50 + next));
    handle = shoot(thumbnail, full);
    ASSERT_NE(handle, 0u);
    const bool parked = fs::exists(scratch / "tmp" / userFolder);
    EXPECT_EQ(ReadReleasedImage(kImageKindThumbnail, handle), thumbnail) << "the shot was lost";
    EXPECT_EQ(ReadReleasedImage(kImageKindFullView, handle), full) << "the shot was lost";
    EXPECT_EQ(parked, std::string(link) == "mine") << "parked: " << parked;
  }
}

}  // namespace
}  // namespace camlink::test
