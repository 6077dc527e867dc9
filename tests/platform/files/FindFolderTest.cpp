#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "FilesFixture.h"
#include "ScopedEnvironment.h"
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

// Without a home root the special folders are the desktop's, and they are
// there even when the caller does not ask for them to be made.
TEST_F(FindFolderTest, WithoutAHomeRootTheDesktopsFoldersAreUsedAndMade) {
  setFolderRootForTests({});
  const std::string uid = std::to_string(::getuid());
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, std::string>> variables;  // an empty value unsets
    OSType type;
    std::filesystem::path expected;
  } cases[] = {
      {"preferences in ~/.config",
       {{"HOME", (root_ / "fresh").string()}, {"XDG_CONFIG_HOME", ""}},
       kPreferencesFolderType,
       root_ / "fresh" / ".config"},
      {"preferences in XDG_CONFIG_HOME",
       {{"HOME", (root_ / "fresh").string()}, {"XDG_CONFIG_HOME", (root_ / "config").string()}},
       kPreferencesFolderType,
       root_ / "config"},
      {"temporary items in XDG_RUNTIME_DIR",
       {{"XDG_RUNTIME_DIR", (root_ / "run").string()}},
       kTemporaryFolderType,
       root_ / "run"},
      {"temporary items in a folder of the user's own in TMPDIR",
       {{"XDG_RUNTIME_DIR", ""}, {"TMPDIR", (root_ / "tmp").string()}},
       kTemporaryFolderType,
       root_ / "tmp" / ("camlink-" + uid)},
  };
  for (const Case& c : cases) {
    testsupport::ScopedEnvironment environment;
    environment.unset(kHomeRootVariable);
    for (const auto& [name, value] : c.variables) {
      if (value.empty()) {
        environment.unset(name);
      } else {
        environment.set(name, value);
      }
    }
    SInt16 vRefNum = 0;
    SInt32 dirID = 0;
    ASSERT_EQ(FindFolder(kOnSystemDisk, c.type, kDontCreateFolder, &vRefNum, &dirID), noErr) << c.what;
    EXPECT_EQ(folderPath(vRefNum, dirID), c.expected) << c.what;
    EXPECT_TRUE(std::filesystem::is_directory(c.expected)) << c.what;
  }
  auto permissions = std::filesystem::status(root_ / "tmp" / ("camlink-" + uid)).permissions();
  EXPECT_EQ(permissions, std::filesystem::perms::owner_all) << "others may reach the user's temporary items";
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
