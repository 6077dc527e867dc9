#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "FileStatus.h"
#include "FilesFixture.h"
#include "Folders.h"
#include "ScopedEnvironment.h"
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

  // Where the folder is: the temporary items are handed out as a path
  // through a descriptor of the process, which leads there.
  std::filesystem::path folderPath(SInt16 vRefNum, SInt32 dirID) {
    std::string path;
    EXPECT_EQ(pathOfFolder(vRefNum, dirID, path), noErr);
    std::error_code error;
    std::filesystem::path found = std::filesystem::canonical(path, error);
    return error ? std::filesystem::path(path) : found;
  }

  std::filesystem::path home_;
  // This process's run folder, which FindFolder hands out as the temporary
  // items folder, inside the user's temporary folder.
  const std::string runFolder_ = "run-" + std::to_string(::getpid());
};

TEST_F(FindFolderTest, CreatesMissingFoldersWhenAsked) {
  struct Case {
    OSType type;
    std::filesystem::path folder;
  };
  for (const Case& c : {Case{kPreferencesFolderType, "Preferences"},
                        Case{kTemporaryFolderType, std::filesystem::path("Temporary Items") / runFolder_}}) {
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
  EXPECT_EQ(folderPath(vRefNum, dirID), root_ / "env-home" / "Temporary Items" / runFolder_);
}

// The preferences folder the platform makes is the user's alone whatever
// the creation mask, so that the preferences may then be saved into it. It
// alone is made: a folder above it that is missing stays missing.
TEST_F(FindFolderTest, APreferencesFolderMadeIsPrivateToTheUserAndMadeAlone) {
  setFolderRootForTests({});
  std::filesystem::create_directory(root_ / "fresh");
  ASSERT_EQ(::chmod((root_ / "fresh").c_str(), 0755), 0);
  const struct {
    const char* what;
    std::filesystem::path folder;
    OSErr expected;
  } kRows[] = {
      {"in a folder that is there", root_ / "fresh" / "config", noErr},
      {"in a folder that is missing", root_ / "missing" / "config", fnfErr},
  };
  for (const auto& row : kRows) {
    testsupport::ScopedEnvironment environment;
    environment.unset(kHomeRootVariable);
    environment.set("XDG_CONFIG_HOME", row.folder.string());
    testsupport::ScopedUmask groupMayWrite(002);
    SInt16 vRefNum = 0;
    SInt32 dirID = 0;
    ASSERT_EQ(FindFolder(kOnSystemDisk, kPreferencesFolderType, kDontCreateFolder, &vRefNum, &dirID), row.expected)
        << row.what;
    if (row.expected == noErr) {
      EXPECT_EQ(folderPath(vRefNum, dirID), row.folder) << row.what;
      EXPECT_EQ(testsupport::statOf(row.folder.string()).st_mode & 07777, mode_t(0700)) << row.what;
    } else {
      EXPECT_FALSE(std::filesystem::exists(row.folder.parent_path())) << row.what;
    }
  }
  EXPECT_EQ(testsupport::statOf((root_ / "fresh").string()).st_mode & 07777, mode_t(0755)) << "a folder above changed";
}

// A home root asked for is made itself (0700) when missing, in a folder the
// private rule lets the user use; never a folder above it, nor in a folder
// reached through another user's link or one others may change.
TEST_F(FindFolderTest, AMissingHomeRootIsMadeAloneInAFolderOfTheUsers) {
  std::filesystem::create_directory(root_ / "elsewhere");
  std::filesystem::create_directory_symlink(root_ / "elsewhere", root_ / "theirs");
  ASSERT_EQ(::lchown((root_ / "theirs").c_str(), kOtherUser, kOtherUser), 0);
  std::filesystem::create_directory_symlink(root_ / "elsewhere", root_ / "mine");
  std::filesystem::create_directory(root_ / "open");
  std::filesystem::permissions(root_ / "open", std::filesystem::perms::all);
  const struct {
    const char* what;
    std::filesystem::path home;
    std::filesystem::path made;  // where the home root is then, when made
    OSErr expected;
  } kRows[] = {
      {"in a folder that is there", root_ / "home", root_ / "home", noErr},
      {"through the user's own link", root_ / "mine" / "home", root_ / "elsewhere" / "home", noErr},
      {"below a missing folder", root_ / "missing" / "home", {}, fnfErr},
      {"through another user's link", root_ / "theirs" / "home2", {}, permErr},
      {"in a folder others may change", root_ / "open" / "home", {}, permErr},
  };
  testsupport::ScopedUmask groupMayWrite(002);
  for (const auto& row : kRows) {
    for (OSType type : {kPreferencesFolderType, kTemporaryFolderType}) {
      SCOPED_TRACE(std::string(row.what) + (type == kPreferencesFolderType ? ", preferences" : ", temporary items"));
      resetForTests();
      setFolderRootForTests(row.home.string());
      SInt16 vRefNum = 0;
      SInt32 dirID = 0;
      EXPECT_EQ(FindFolder(kOnSystemDisk, type, kCreateFolder, &vRefNum, &dirID), row.expected);
      if (row.expected == noErr) {
        EXPECT_EQ(testsupport::statOf(row.made.string()).st_mode & 07777, mode_t(0700));
        std::filesystem::remove_all(row.made);
      }
    }
  }
  EXPECT_FALSE(std::filesystem::exists(root_ / "missing"));
  EXPECT_TRUE(std::filesystem::is_empty(root_ / "elsewhere"));
  EXPECT_TRUE(std::filesystem::is_empty(root_ / "open"));
}

// A relative home root is no home root, as a relative XDG_CONFIG_HOME is
// none: the desktop's folders are used.
TEST_F(FindFolderTest, ARelativeHomeRootIsPassedOver) {
  setFolderRootForTests({});
  testsupport::ScopedEnvironment environment;
  environment.set(kHomeRootVariable, "relative-home");
  std::filesystem::create_directory(root_ / "fresh");
  environment.set("HOME", (root_ / "fresh").string());
  environment.unset("XDG_CONFIG_HOME");
  SInt16 vRefNum = 0;
  SInt32 dirID = 0;
  ASSERT_EQ(FindFolder(kOnSystemDisk, kPreferencesFolderType, kDontCreateFolder, &vRefNum, &dirID), noErr);
  EXPECT_EQ(folderPath(vRefNum, dirID), root_ / "fresh" / ".config");
}

// Without a home root the special folders are the desktop's, and they are
// there even when the caller does not ask for them to be made. The runtime
// folder holds the temporary items only when it is the user's alone.
TEST_F(FindFolderTest, WithoutAHomeRootTheDesktopsFoldersAreUsedAndMade) {
  setFolderRootForTests({});
  const std::filesystem::path userTemporary = root_ / "tmp" / ("camlink-" + std::to_string(::getuid()));
  std::filesystem::create_directory(root_ / "run", root_);  // 0700, as mkdtemp made the scratch folder
  std::filesystem::create_directory(root_ / "open-run");
  std::filesystem::permissions(root_ / "open-run", std::filesystem::perms::all);
  std::filesystem::create_directory_symlink(root_ / "run", root_ / "linked-run");
  std::filesystem::create_directory(root_ / "others-run", root_);
  ASSERT_EQ(::chown((root_ / "others-run").c_str(), kOtherUser, kOtherUser), 0);
  std::filesystem::create_directory(root_ / "tmp");
  std::filesystem::create_directory(root_ / "fresh");
  // A runtime folder of the user's own, reached through another user's link.
  std::filesystem::create_directory(root_ / "shared");
  std::filesystem::create_directory_symlink(root_, root_ / "shared" / "via");
  ASSERT_EQ(::lchown((root_ / "shared" / "via").c_str(), kOtherUser, kOtherUser), 0);
  std::filesystem::create_directory_symlink(root_, root_ / "shared" / "mine");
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
       {{"XDG_RUNTIME_DIR", (root_ / "run").string()}, {"TMPDIR", (root_ / "tmp").string()}},
       kTemporaryFolderType,
       root_ / "run" / "camlink" / runFolder_},
      {"temporary items in a folder of the user's own in TMPDIR",
       {{"XDG_RUNTIME_DIR", ""}, {"TMPDIR", (root_ / "tmp").string()}},
       kTemporaryFolderType,
       userTemporary / runFolder_},
      {"a runtime folder open to others is passed over",
       {{"XDG_RUNTIME_DIR", (root_ / "open-run").string()}, {"TMPDIR", (root_ / "tmp").string()}},
       kTemporaryFolderType,
       userTemporary / runFolder_},
      {"a runtime folder that is a link is passed over",
       {{"XDG_RUNTIME_DIR", (root_ / "linked-run").string()}, {"TMPDIR", (root_ / "tmp").string()}},
       kTemporaryFolderType,
       userTemporary / runFolder_},
      {"another user's runtime folder is passed over",
       {{"XDG_RUNTIME_DIR", (root_ / "others-run").string()}, {"TMPDIR", (root_ / "tmp").string()}},
       kTemporaryFolderType,
       userTemporary / runFolder_},
      {"temporary items in a TMPDIR reached through the user's own link",
       {{"XDG_RUNTIME_DIR", ""}, {"TMPDIR", (root_ / "shared" / "mine" / "tmp").string()}},
       kTemporaryFolderType,
       userTemporary / runFolder_},
      {"a runtime folder reached through another user's link is passed over",
       {{"XDG_RUNTIME_DIR", (root_ / "shared" / "via" / "run").string()}, {"TMPDIR", (root_ / "tmp").string()}},
       kTemporaryFolderType,
       userTemporary / runFolder_},
      {"a relative runtime folder is passed over",
       {{"XDG_RUNTIME_DIR", "run"}, {"TMPDIR", (root_ / "tmp").string()}},
       kTemporaryFolderType,
       userTemporary / runFolder_},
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
  for (const std::filesystem::path& folder : {userTemporary, root_ / "run" / "camlink"}) {
    EXPECT_EQ(std::filesystem::status(folder).permissions(), std::filesystem::perms::owner_all)
        << folder << ": others may reach the user's temporary items";
  }
  EXPECT_TRUE(std::filesystem::is_empty(root_ / "open-run"));
  EXPECT_TRUE(std::filesystem::is_empty(root_ / "others-run"));
}

// The library makes its own folder only, in a temporary folder that is
// there: a TMPDIR that is missing is not made, one that is relative names no
// folder (it would be another at each working directory). Neither gives a
// temporary folder (the library then keeps its images in memory).
TEST_F(FindFolderTest, AMissingOrRelativeTemporaryFolderIsNeitherMadeNorReplaced) {
  setFolderRootForTests({});
  const std::filesystem::path workingDirectory = std::filesystem::current_path();
  std::filesystem::current_path(root_);
  const std::string missing = (root_ / "missing" / "tmp").string();
  struct Case {
    const char* what;
    std::string tmpdir;
    OSErr expected;
  } cases[] = {
      {"a missing TMPDIR", missing, fnfErr},
      {"a relative TMPDIR", "tmp", fnfErr},
      {"a relative TMPDIR naming a folder that is there", ".", fnfErr},
  };
  std::filesystem::create_directory(root_ / "tmp");
  for (const Case& c : cases) {
    testsupport::ScopedEnvironment environment;
    environment.unset(kHomeRootVariable);
    environment.unset("XDG_RUNTIME_DIR");
    environment.set("TMPDIR", c.tmpdir);
    SInt16 vRefNum = 0;
    SInt32 dirID = 0;
    EXPECT_EQ(FindFolder(kOnSystemDisk, kTemporaryFolderType, kCreateFolder, &vRefNum, &dirID), c.expected) << c.what;
  }
  std::filesystem::current_path(workingDirectory);
  EXPECT_FALSE(std::filesystem::exists(root_ / "missing")) << "a missing TMPDIR was made";
  EXPECT_TRUE(std::filesystem::is_empty(root_ / "tmp")) << "a relative TMPDIR was used";
  EXPECT_FALSE(std::filesystem::exists(root_ / ("camlink-" + std::to_string(::getuid()))))
      << "a relative TMPDIR was used";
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
  EXPECT_EQ(readFile(folderPath(vRefNum, dirID) / "IMG1234"), "second");
}

}  // namespace
}  // namespace platform::files::testing
