// The temporary items folder: a run folder of each process's own inside a
// temporary folder that is the user's alone.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "FilesFixture.h"
#include "FolderSnapshot.h"
#include "Folders.h"
#include "HeldChild.h"
#include "ScopedEnvironment.h"
#include "platform/files/FileLocations.h"
#include "platform/files/FolderRoot.h"
#include "platform/files/TemporaryRunFolder.h"

namespace platform::files::testing {
namespace {

namespace fs = std::filesystem;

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
// deleted. Nor is one in a folder where others may rename it, or reached
// through a folder or a link another user could change.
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
  enum class Planted {
    link,
    othersFolder,
    openFolder,
    readableFolder,
    renamable,
    othersHolding,
    renamableAbove,
    othersLinkAbove
  };
  for (const Place& place : places) {
    for (Planted planted : {Planted::link, Planted::othersFolder, Planted::openFolder, Planted::readableFolder,
                            Planted::renamable, Planted::othersHolding, Planted::renamableAbove,
                            Planted::othersLinkAbove}) {
      SCOPED_TRACE(std::string(place.what) + ", planted kind " + std::to_string(int(planted)));
      fs::remove_all(place.holding);
      fs::create_directories(place.holding);
      fs::path victims = victimFolder("victims");
      fs::path temporary = place.holding / place.name;
      // The holding folder as the run names it.
      fs::path named = place.holding;
      if (planted == Planted::link) {
        // To a folder as private as the user's own: the link alone is wrong.
        fs::permissions(victims, fs::perms::owner_all);
        fs::create_directory_symlink(victims, temporary);
      } else {
        fs::rename(victims, temporary);
        fs::permissions(temporary, fs::perms::owner_all);
      }
      switch (planted) {
        case Planted::link:
          break;
        case Planted::othersFolder:
          ASSERT_EQ(::chown(temporary.c_str(), kPlanter, kPlanter), 0);
          break;
        case Planted::openFolder:
          fs::permissions(temporary, fs::perms::all);
          break;
        case Planted::readableFolder:
          ASSERT_EQ(::chmod(temporary.c_str(), 0755), 0);
          break;
        case Planted::renamable:
          fs::permissions(place.holding, fs::perms::all);
          break;
        case Planted::othersHolding:
          ASSERT_EQ(::chown(place.holding.c_str(), kPlanter, kPlanter), 0);
          break;
        case Planted::renamableAbove:
          // The group may rename the holding folder itself.
          ASSERT_EQ(::chmod(root_.c_str(), 0770), 0);
          break;
        case Planted::othersLinkAbove:
          fs::create_directory_symlink(root_, root_ / "via");
          ASSERT_EQ(::lchown((root_ / "via").c_str(), kPlanter, kPlanter), 0);
          named = root_ / "via" / place.holding.filename();
          break;
      }
      const fs::path looked = planted == Planted::link ? victims : temporary;
      std::map<std::string, std::string> before = testsupport::folderSnapshot(looked);
      testsupport::ScopedEnvironment environment;
      if (place.desktop) {
        setFolderRootForTests({});
        environment.unset(kHomeRootVariable);
        environment.unset("XDG_RUNTIME_DIR");
        environment.set("TMPDIR", named.string());
      } else {
        setFolderRootForTests(named.string());
      }
      std::string path;
      EXPECT_EQ(temporaryItems(path), permErr) << path;
      EXPECT_EQ(testsupport::folderSnapshot(looked), before);
      setFolderRootForTests((root_ / "home").string());
      ASSERT_EQ(::chmod(root_.c_str(), 0700), 0);
      fs::remove(root_ / "via");
      fs::remove_all(victims);
    }
  }
}

// Whatever the user puts where the run folder is to be made, and another
// run's folder, is left as it is: the run makes a folder of its own.
TEST_F(TemporaryRunFolderTest, ARunFolderIsNeverOneThatWasThereAlready) {
  const fs::path temporary = root_ / "home" / "Temporary Items";
  fs::create_directories(temporary);
  ASSERT_EQ(::chmod(temporary.c_str(), 0700), 0);
  const fs::path taken = temporary / ("run-" + std::to_string(::getpid()));
  fs::create_directory(taken);
  ASSERT_EQ(::chmod(taken.c_str(), 0700), 0);
  writeFile(taken / "Img6", "the user's own");
  // Held as a living run holds its folder.
  int held = ::open(taken.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  const std::map<std::string, std::string> before = testsupport::folderSnapshot(taken);
  std::string path;
  OSErr err = temporaryItems(path);
  const fs::path reached = err == noErr ? fs::canonical(path) : fs::path();
  EXPECT_EQ(err, noErr);
  EXPECT_NE(reached, taken) << "the run uses a folder that was there";
  EXPECT_EQ(reached.parent_path(), temporary);
  EXPECT_EQ(testsupport::folderSnapshot(taken), before) << "another run's folder was changed";
  // The folder's own lock is the living run's: a run folder of this process
  // is not taken for one that ended.
  forgetTemporaryRunFolder();
  ASSERT_EQ(temporaryItems(path), noErr);
  EXPECT_EQ(testsupport::folderSnapshot(taken), before) << "a living run's folder was swept";
  ::close(held);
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
  EXPECT_EQ(fs::canonical(path).parent_path(), root_ / "home" / "Temporary Items");
}

// The run folder is checked at every use too: one removed, or opened to
// others, meanwhile is replaced by a new one of the user's alone, which
// takes what is made in the temporary items.
TEST_F(TemporaryRunFolderTest, ARunFolderRemovedOrOpenedMeanwhileIsReplaced) {
  const std::function<void(const fs::path&)> changes[] = {
      [](const fs::path& run) { fs::remove_all(run); },
      [](const fs::path& run) { ASSERT_EQ(::chmod(run.c_str(), 0755), 0); },
  };
  for (const auto& change : changes) {
    std::string path;
    ASSERT_EQ(temporaryItems(path), noErr);
    const fs::path first = fs::canonical(path);
    change(first);
    ASSERT_EQ(temporaryItems(path), noErr);
    EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_all) << first;
    FSSpec spec{};
    ASSERT_EQ(FSMakeFSSpec(0, folderID(path), PStr("Img6"), &spec), fnfErr) << first;
    EXPECT_EQ(FSpCreate(&spec, 'TEMP', 'TEMP', 0), noErr) << first;
    EXPECT_TRUE(fs::is_regular_file(fs::canonical(path) / "Img6")) << first;
    forgetTemporaryRunFolder();
  }
}

// A run folder dropped, whichever way, takes its folder ID with it: a spec
// made in it before names nothing (dirNFErr), never the run folder made
// next, which is a fresh one, never the folder moved away nor one put at
// its name.
TEST_F(TemporaryRunFolderTest, ADroppedRunFolderIsNeitherHandedOutNorNamedByItsOldID) {
  const fs::path temporary = root_ / "home" / "Temporary Items";
  const struct {
    const char* what;
    std::function<void(const fs::path&)> change;
  } kRows[] = {
      {"forgotten", [](const fs::path&) { forgetTemporaryRunFolder(); }},
      {"removed", [](const fs::path& run) { fs::remove_all(run); }},
      {"opened to others", [](const fs::path& run) { ASSERT_EQ(::chmod(run.c_str(), 0755), 0); }},
      {"moved away, another folder put at its name",
       [&](const fs::path& run) {
         fs::rename(run, temporary / "moved");
         fs::create_directory(run);
         ASSERT_EQ(::chmod(run.c_str(), 0700), 0);
         writeFile(run / "Img6", "put there");
       }},
  };
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.what);
    std::string path;
    ASSERT_EQ(temporaryItems(path), noErr);
    const SInt32 oldID = folderID(path);
    const fs::path first = fs::canonical(path);
    writeFile(first / "Img6", "made in the first");
    row.change(first);
    ASSERT_EQ(temporaryItems(path), noErr);
    FSSpec spec{};
    EXPECT_EQ(FSMakeFSSpec(0, oldID, PStr("Img6"), &spec), dirNFErr);
    EXPECT_NE(folderID(path), oldID);
    EXPECT_EQ(FSMakeFSSpec(0, folderID(path), PStr("Img6"), &spec), fnfErr) << "an old folder is handed out";
    if (fs::exists(temporary / "moved")) {
      EXPECT_EQ(readFile(temporary / "moved" / "Img6"), "made in the first");
    }
    forgetTemporaryRunFolder();
    fs::remove_all(temporary);
  }
}

// The path a run folder was reached by ("/proc/self/fd/<n>") leads into no
// folder opened after the run folder was forgotten.
TEST_F(TemporaryRunFolderTest, AForgottenRunFoldersPathLeadsIntoNoFolderOpenedSince) {
  std::string oldPath;
  ASSERT_EQ(temporaryItems(oldPath), noErr);
  const int number = std::stoi(fs::path(oldPath).filename().string());
  forgetTemporaryRunFolder();
  const std::vector<int> opened = openFolderUpTo(root_, number);
  ASSERT_FALSE(opened.empty());
  EXPECT_FALSE(fs::is_directory(oldPath)) << oldPath << " leads into a folder opened since";
  for (int fd : opened) ::close(fd);
}

TEST_F(TemporaryRunFolderTest, EachRunHasItsOwnFolderAndOnlyAnEndedRunsFolderIsRemoved) {
  std::string handedOut;
  ASSERT_EQ(temporaryItems(handedOut), noErr);
  const std::string mine = fs::canonical(handedOut).string();
  const fs::path temporary = fs::path(mine).parent_path();
  EXPECT_EQ(temporary, root_ / "home" / "Temporary Items");
  // What a killed run left: its files, and links to another user's.
  fs::path victims = victimFolder("victims");
  fs::create_directories(temporary / "run-99999999" / "sub");
  writeFile(temporary / "run-99999999" / "Img6", "left behind");
  fs::create_directory_symlink(victims, temporary / "run-99999999" / "sub" / "link");
  fs::create_symlink(victims / "Img6", temporary / "run-99999999" / "Img7");
  fs::create_directory_symlink(victims, temporary / "run-99999998");
  std::map<std::string, std::string> victimsBefore = testsupport::folderSnapshot(victims);

  // Another run: a forked process, held once it has its folder.
  testsupport::HeldChild other([this](int say, int wait) {
    std::string path;
    if (temporaryItems(path) != noErr) return 1;
    path = fs::canonical(path).string() + '\n';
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
  EXPECT_EQ(testsupport::folderSnapshot(victims), victimsBefore) << "removal followed a link";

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
