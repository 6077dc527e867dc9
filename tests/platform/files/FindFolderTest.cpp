#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "FilesFixture.h"
#include "Folders.h"
#include "platform/files/FileLocations.h"
#include "platform/files/FolderRoot.h"

namespace platform::files::testing {
namespace {

// The home root is a folder "home" below the scratch folder.
class FindFolderTest : public FilesFixture {
 protected:
  void SetUp() override {
    FilesFixture::SetUp();
    home_ = root_ / "home";
    setFolderRootForTests(home_.string());
  }

  std::filesystem::path folderPath(SInt16 vRefNum, SInt32 dirID) {
    std::string path;
    EXPECT_EQ(pathOfFolder(vRefNum, dirID, path), noErr);
    return path;
  }

  std::filesystem::path home_;
};

TEST_F(FindFolderTest, CreatesMissingFoldersWhenAsked) {
  struct Case {
    OSType type;
    const char* folder;
  };
  for (const Case& c : {Case{kPreferencesFolderType, "Preferences"}, Case{kTemporaryFolderType, "Temporary Items"}}) {
    SInt16 vRefNum = 0;
    SInt32 dirID = 0;
    ASSERT_EQ(FindFolder(kOnSystemDisk, c.type, kCreateFolder, &vRefNum, &dirID), noErr) << c.folder;
    EXPECT_EQ(vRefNum, kVolumeRefNum);
    EXPECT_EQ(folderPath(vRefNum, dirID), home_ / c.folder);
    EXPECT_TRUE(std::filesystem::is_directory(home_ / c.folder));
  }
}

TEST_F(FindFolderTest, MissingFolderWithoutCreationGivesFnfErr) {
  SInt16 vRefNum = 0;
  SInt32 dirID = 0;
  EXPECT_EQ(FindFolder(kOnSystemDisk, kPreferencesFolderType, kDontCreateFolder, &vRefNum, &dirID), fnfErr);
  EXPECT_FALSE(std::filesystem::exists(home_));
}

TEST_F(FindFolderTest, ExistingFolderIsFoundWithoutCreation) {
  std::filesystem::create_directories(home_ / "Preferences");
  SInt16 vRefNum = 0;
  SInt32 dirID = 0;
  ASSERT_EQ(FindFolder(kOnSystemDisk, kPreferencesFolderType, kDontCreateFolder, &vRefNum, &dirID), noErr);
  EXPECT_EQ(folderPath(vRefNum, dirID), home_ / "Preferences");
  SInt32 again = 0;
  ASSERT_EQ(FindFolder(kVolumeRefNum, kPreferencesFolderType, kCreateFolder, &vRefNum, &again), noErr);
  EXPECT_EQ(again, dirID);
}

TEST_F(FindFolderTest, UnknownTypesAndVolumesAreRefused) {
  SInt16 vRefNum = 0;
  SInt32 dirID = 0;
  EXPECT_EQ(FindFolder(kOnSystemDisk, FOUR_CHAR_CODE("xyzw"), kCreateFolder, &vRefNum, &dirID), fnfErr);
  EXPECT_EQ(FindFolder(-5, kTemporaryFolderType, kCreateFolder, &vRefNum, &dirID), nsvErr);
  EXPECT_EQ(FindFolder(kOnSystemDisk, kTemporaryFolderType, kCreateFolder, nullptr, &dirID), paramErr);
}

TEST_F(FindFolderTest, HomeRootComesFromTheEnvironmentWithoutAnOverride) {
  setFolderRootForTests({});
  const char* saved = std::getenv(kHomeRootVariable);
  std::string previous = saved ? saved : "";
  ::setenv(kHomeRootVariable, (root_ / "env-home").c_str(), 1);
  SInt16 vRefNum = 0;
  SInt32 dirID = 0;
  OSErr err = FindFolder(kOnSystemDisk, kTemporaryFolderType, kCreateFolder, &vRefNum, &dirID);
  if (saved) {
    ::setenv(kHomeRootVariable, previous.c_str(), 1);
  } else {
    ::unsetenv(kHomeRootVariable);
  }
  ASSERT_EQ(err, noErr);
  EXPECT_EQ(folderPath(vRefNum, dirID), root_ / "env-home" / "Temporary Items");
}

TEST_F(FindFolderTest, DefaultHomeRootLiesBelowHome) {
  setFolderRootForTests({});
  const char* savedRoot = std::getenv(kHomeRootVariable);
  std::string previousRoot = savedRoot ? savedRoot : "";
  const char* savedHome = std::getenv("HOME");
  std::string previousHome = savedHome ? savedHome : "";
  ::unsetenv(kHomeRootVariable);
  ::setenv("HOME", root_.c_str(), 1);
  std::string found = folderRoot();
  if (savedRoot) ::setenv(kHomeRootVariable, previousRoot.c_str(), 1);
  if (savedHome) ::setenv("HOME", previousHome.c_str(), 1);
  EXPECT_EQ(found, (root_ / ".local/share/camlink-platform").string());
}

// The temporary-file pattern: find the folder, replace any file of the name,
// create, write, set the end of file, close.
TEST_F(FindFolderTest, TemporaryFileCanBeReplacedInTheTemporaryFolder) {
  SInt16 vRefNum = 0;
  SInt32 dirID = 0;
  ASSERT_EQ(FindFolder(kOnSystemDisk, kTemporaryFolderType, kCreateFolder, &vRefNum, &dirID), noErr);
  for (const char* contents : {"first image data", "second"}) {
    FSSpec spec{};
    OSErr err = FSMakeFSSpec(vRefNum, dirID, PStr("IMG1234"), &spec);
    ASSERT_TRUE(err == noErr || err == fnfErr);
    if (err == noErr) {
      ASSERT_EQ(FSpDelete(&spec), noErr);
    }
    ASSERT_EQ(FSpCreate(&spec, 'TEMP', 'TEMP', 0), noErr);
    SInt16 refNum = 0;
    ASSERT_EQ(FSpOpenDF(&spec, fsWrPerm, &refNum), noErr);
    SInt32 count = SInt32(std::strlen(contents));
    ASSERT_EQ(FSWrite(refNum, &count, contents), noErr);
    ASSERT_EQ(SetEOF(refNum, count), noErr);
    ASSERT_EQ(FSClose(refNum), noErr);
  }
  EXPECT_EQ(readFile("home/Temporary Items/IMG1234"), "second");
}

}  // namespace
}  // namespace platform::files::testing
