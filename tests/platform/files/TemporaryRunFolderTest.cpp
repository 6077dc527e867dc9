// The temporary items folder: a run folder of each process's own inside a
// temporary folder that is the user's alone.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

#include "FilesFixture.h"
#include "Folders.h"
#include "HeldChild.h"
#include "ScopedEnvironment.h"
#include "platform/files/FileLocations.h"
#include "platform/files/FolderRoot.h"
#include "platform/files/TemporaryRunFolder.h"

namespace platform::files::testing {
namespace {

namespace fs = std::filesystem;

// Another user, who owns what the tests plant.
constexpr uid_t kPlanter = 4331;

// Every item below `folder` (links not followed): its kind and bytes.
std::map<std::string, std::string> snapshot(const fs::path& folder) {
  std::map<std::string, std::string> items;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
    std::string& item = items[fs::relative(entry.path(), folder).string()];
    if (entry.is_symlink()) {
      item = "link to " + fs::read_symlink(entry.path()).string();
    } else if (entry.is_regular_file()) {
      std::ifstream in(entry.path(), std::ios::binary);
      item = "file " + std::string(std::istreambuf_iterator<char>(in), {});
    } else {
      item = "folder";
    }
  }
  return items;
}

class TemporaryRunFolderTest : public FilesFixture {
 protected:
  void SetUp() override {
    FilesFixture::SetUp();
    setFolderRootForTests((root_ / "home").string());
  }

  // The temporary items folder FindFolder hands out: noErr and its path, or the error.
  OSErr temporaryItems(std::string& path) {
    SInt16 vRefNum = 0;
    SInt32 dirID = 0;
    OSErr err = FindFolder(kOnSystemDisk, kTemporaryFolderType, kCreateFolder, &vRefNum, &dirID);
    return err ? err : pathOfFolder(vRefNum, dirID, path);
  }

  // A folder of another user's pictures, with what looks like a run folder
  // an ended run left.
  fs::path victimFolder(const std::string& name) {
    fs::path folder = root_ / name;
    fs::create_directories(folder / "run-1");
    writeFile(folder / "Img6", "their picture");
    writeFile(folder / "Thm6", "their thumbnail");
    writeFile(folder / "run-1" / "Img7", "their other picture");
    return folder;
  }
};

// A folder at the temporary folder's place that is a link, another user's, or
// open to others is never used: no picture goes into it and nothing of it is
// deleted. Nor is one in a folder where others may rename it.
TEST_F(TemporaryRunFolderTest, ATemporaryFolderThatIsNotTheUsersAloneIsNeitherUsedNorEmptied) {
  const std::string userFolder = "camlink-" + std::to_string(::getuid());
  struct Place {
    const char* what;
    bool desktop;
    fs::path holding;  // the folder the temporary folder is in
    std::string name;
  } places[] = {
      {"under a home root", false, root_ / "home", "Temporary Items"},
      {"in TMPDIR", true, root_ / "tmp", userFolder},
  };
  enum class Planted { link, othersFolder, openFolder, renamable };
  for (const Place& place : places) {
    for (Planted planted : {Planted::link, Planted::othersFolder, Planted::openFolder, Planted::renamable}) {
      SCOPED_TRACE(std::string(place.what) + ", planted kind " + std::to_string(int(planted)));
      fs::remove_all(place.holding);
      fs::create_directories(place.holding);
      fs::path victims = victimFolder("victims");
      fs::path temporary = place.holding / place.name;
      switch (planted) {
        case Planted::link:
          // To a folder as private as the user's own: the link alone is wrong.
          fs::permissions(victims, fs::perms::owner_all);
          fs::create_directory_symlink(victims, temporary);
          break;
        case Planted::othersFolder:
          fs::rename(victims, temporary);
          fs::permissions(temporary, fs::perms::owner_all);
          ASSERT_EQ(::chown(temporary.c_str(), kPlanter, kPlanter), 0);
          break;
        case Planted::openFolder:
          fs::rename(victims, temporary);
          fs::permissions(temporary, fs::perms::all);
          break;
        case Planted::renamable:
          fs::rename(victims, temporary);
          fs::permissions(temporary, fs::perms::owner_all);
          fs::permissions(place.holding, fs::perms::all);
          break;
      }
      const fs::path looked = planted == Planted::link ? victims : temporary;
      std::map<std::string, std::string> before = snapshot(looked);
      testsupport::ScopedEnvironment environment;
      if (place.desktop) {
        setFolderRootForTests({});
        environment.unset(kHomeRootVariable);
        environment.unset("XDG_RUNTIME_DIR");
        environment.set("TMPDIR", place.holding.string());
      }
      std::string path;
      EXPECT_EQ(temporaryItems(path), permErr) << path;
      EXPECT_EQ(snapshot(looked), before);
      setFolderRootForTests((root_ / "home").string());
      fs::remove_all(victims);
    }
  }
}

// The folder is checked at every use, not only when the run folder is made.
TEST_F(TemporaryRunFolderTest, ATemporaryFolderOpenedToOthersLaterIsNoLongerUsed) {
  std::string path;
  ASSERT_EQ(temporaryItems(path), noErr);
  fs::permissions(root_ / "home" / "Temporary Items", fs::perms::all);
  EXPECT_EQ(temporaryItems(path), permErr);
}

// A folder beside which others may only rename their own items, as /tmp, holds
// the temporary folder well.
TEST_F(TemporaryRunFolderTest, AStickyFolderOpenToAllHoldsTheTemporaryFolder) {
  fs::create_directories(root_ / "home");
  ASSERT_EQ(::chmod((root_ / "home").c_str(), 01777), 0);
  std::string path;
  ASSERT_EQ(temporaryItems(path), noErr);
  EXPECT_EQ(fs::path(path).parent_path(), root_ / "home" / "Temporary Items");
}

TEST_F(TemporaryRunFolderTest, EachRunHasItsOwnFolderAndOnlyAnEndedRunsFolderIsRemoved) {
  std::string mine;
  ASSERT_EQ(temporaryItems(mine), noErr);
  const fs::path temporary = fs::path(mine).parent_path();
  EXPECT_EQ(temporary, root_ / "home" / "Temporary Items");
  // What a killed run left: its files, and links to another user's.
  fs::path victims = victimFolder("victims");
  fs::create_directories(temporary / "run-99999999" / "sub");
  writeFile(temporary / "run-99999999" / "Img6", "left behind");
  fs::create_directory_symlink(victims, temporary / "run-99999999" / "sub" / "link");
  fs::create_symlink(victims / "Img6", temporary / "run-99999999" / "Img7");
  fs::create_directory_symlink(victims, temporary / "run-99999998");
  std::map<std::string, std::string> victimsBefore = snapshot(victims);

  // Another run: a forked process, held once it has its folder.
  testsupport::HeldChild other([this](int say, int wait) {
    std::string path;
    if (temporaryItems(path) != noErr) return 1;
    path += '\n';
    char go = 0;
    return ::write(say, path.data(), path.size()) == ssize_t(path.size()) && ::read(wait, &go, 1) >= 0 ? 0 : 2;
  });
  const std::string theirs = other.heard();
  ASSERT_FALSE(theirs.empty());
  EXPECT_NE(theirs, mine) << "two runs share a temporary folder";
  EXPECT_EQ(fs::path(theirs).parent_path(), temporary);
  EXPECT_TRUE(fs::is_directory(mine)) << "a living run's folder was removed";
  EXPECT_FALSE(fs::exists(temporary / "run-99999999")) << "an ended run's folder stays";
  EXPECT_TRUE(fs::is_symlink(temporary / "run-99999998")) << "a link named as a run folder is no run folder";
  EXPECT_EQ(snapshot(victims), victimsBefore) << "removal followed a link";

  // This run starts afresh: its own folder goes, the other's stays.
  forgetTemporaryRunFolder();
  EXPECT_FALSE(fs::exists(mine));
  std::string again;
  ASSERT_EQ(temporaryItems(again), noErr);
  EXPECT_TRUE(fs::is_directory(theirs)) << "a living run's folder was removed";
  // Once the other run ended without removing its folder, the next run to
  // make one removes it.
  ASSERT_EQ(other.release(), 0);
  EXPECT_TRUE(fs::is_directory(theirs));
  forgetTemporaryRunFolder();
  ASSERT_EQ(temporaryItems(again), noErr);
  EXPECT_FALSE(fs::exists(theirs)) << "an ended run's folder stays";
  EXPECT_EQ(fs::status(again).permissions(), fs::perms::owner_all);
}

TEST_F(TemporaryRunFolderTest, FilesMadeThereAreTheUsersAlone) {
  std::string path;
  ASSERT_EQ(temporaryItems(path), noErr);
  mode_t previous = ::umask(022);
  FSSpec temporaryFile{}, otherFile{};
  ASSERT_EQ(FSMakeFSSpec(0, folderID(path), PStr("Img6"), &temporaryFile), fnfErr);
  otherFile = specFor("Img6");
  OSErr madeTemporary = FSpCreate(&temporaryFile, 'TEMP', 'TEMP', 0);
  OSErr madeOther = FSpCreate(&otherFile, 'TEMP', 'TEMP', 0);
  ::umask(previous);
  ASSERT_EQ(madeTemporary, noErr);
  ASSERT_EQ(madeOther, noErr);
  EXPECT_EQ(fs::status(fs::path(path) / "Img6").permissions(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(fs::status(root_ / "Img6").permissions() & fs::perms::others_read, fs::perms::others_read)
      << "other folders keep the usual modes";
}

}  // namespace
}  // namespace platform::files::testing
