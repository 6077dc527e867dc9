// What a whole-file save refuses before it writes anything: a symbolic link
// under the file's name (the save never writes through one, nor makes a
// temporary to take its place), a folder, FIFO or device there, a file the
// saving person may not write, though the folder lets them make, rename and
// swap files in it, and, in a sticky folder others may write in, a file
// neither of the person's nor of the folder owner's.
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "CallAsUser.h"
#include "FileStatus.h"
#include "FilesFixture.h"
#include "HeldChild.h"
#include "WatchedFsyncs.h"
#include "platform/files/ReachedName.h"
#include "platform/files/WholeFileSave.h"

namespace platform::files::testing {
namespace {

namespace fs = std::filesystem;

constexpr OSType kRefusedType = FOUR_CHAR_CODE("TEXT");
constexpr OSType kRefusedCreator = FOUR_CHAR_CODE("Orva");
// Another user, who owns what the tests plant.
constexpr uid_t kOtherOwner = 4332;
// The unprivileged person of the system.

// Every item of `folder` with what it holds: a link's target, a file's
// bytes, owner and mode; a folder is "folder".
std::map<std::string, std::string> itemsOf(const fs::path& folder) {
  std::map<std::string, std::string> items;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename();
    if (entry.is_symlink()) {
      items[name] = "link to " + fs::read_symlink(entry.path()).string();
      continue;
    }
    if (entry.is_directory()) {
      items[name] = "folder";
      continue;
    }
    const struct stat info = testsupport::statOf(entry.path());
    std::ifstream in(entry.path(), std::ios::binary);
    items[name] = std::string(std::istreambuf_iterator<char>(in), {}) + " (owner " + std::to_string(info.st_uid) +
                  ", mode " + std::to_string(info.st_mode & 07777) + ")";
  }
  return items;
}

class WholeFileSaveRefusalTest : public FilesFixture {
 protected:
  OSErr saveNewBytes(const std::string& name) {
    const std::string bytes = "the new settings";
    return saveWholeFile(specFor(name), {reinterpret_cast<const UInt8*>(bytes.data()), bytes.size()}, kRefusedType,
                         kRefusedCreator);
  }
};

// A link under the name, wherever it leads: the save fails at once, before
// it makes a temporary (no step of it is reached, nothing is flushed), and
// the link and what it leads to stay as they were, byte for byte.
TEST_F(WholeFileSaveRefusalTest, ASaveOverASymbolicLinkFailsBeforeItWritesAnything) {
  const struct {
    const char* what;
    std::string leadsTo;
  } kRows[] = {
      {"a link to a file of the user's", "Mine.pfd"},
      {"a link to another owner's private file", "Theirs.pfd"},
      {"a link to nothing", "Nothing.pfd"},
      {"a link to a folder", "Folder"},
  };
  writeFile("Mine.pfd", "the user's own bytes");
  writeFile("Theirs.pfd", "another owner's bytes");
  ASSERT_EQ(::chown((root_ / "Theirs.pfd").c_str(), kOtherOwner, kOtherOwner), 0);
  ASSERT_EQ(::chmod((root_ / "Theirs.pfd").c_str(), 0600), 0);
  fs::create_directory(root_ / "Folder");
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.what);
    fs::create_symlink(row.leadsTo, root_ / "Saved.pfd");
    const std::map<std::string, std::string> before = itemsOf(root_);
    std::vector<SaveStep> reached;
    watchSaveStepsForTests([&](SaveStep step) { reached.push_back(step); });
    std::vector<std::string> flushed;
    OSErr err = noErr;
    {
      WatchedFsyncs watch([&](const FlushedFile& file) {
        flushed.push_back(file.path);
        return 0;
      });
      err = saveNewBytes("Saved.pfd");
    }
    watchSaveStepsForTests({});
    EXPECT_EQ(err, fnfErr);
    EXPECT_TRUE(reached.empty()) << "a temporary was made";
    EXPECT_TRUE(flushed.empty()) << flushed.front();
    EXPECT_EQ(itemsOf(root_), before);
    EXPECT_TRUE(itemsOf(root_ / "Folder").empty());
    fs::remove(root_ / "Saved.pfd");
  }
}

// The administrator's settings file, which everyone may read and only they
// may write, in a folder everyone may write: a person's save over it fails
// and leaves it as it was, though the folder would let the person swap it.
TEST_F(WholeFileSaveRefusalTest, APersonsSaveOverAFileTheyMayNotWriteFails) {
  if (::geteuid() != 0) GTEST_SKIP() << "saving as another person takes root";
  writeFile("Settings.pfd", "the administrator's settings");
  ASSERT_EQ(::chmod((root_ / "Settings.pfd").c_str(), 0644), 0);
  ASSERT_EQ(::chmod(root_.c_str(), 0777), 0);
  const FSSpec target = specFor("Settings.pfd");
  // Of the type the save gives: a swap leaves no type to write back.
  const FInfo settingsFile{kRefusedType, kRefusedCreator, 0, {0, 0}, 0};
  ASSERT_EQ(FSpSetFInfo(&target, &settingsFile), noErr);
  const std::map<std::string, std::string> before = itemsOf(root_);
  testsupport::HeldChild person([&](int, int) {
    if (!becomeUser(kUnprivileged)) return 2;
    const std::string bytes = "a person's settings";
    const OSErr err = saveWholeFile(target, {reinterpret_cast<const UInt8*>(bytes.data()), bytes.size()}, kRefusedType,
                                    kRefusedCreator);
    return err == permErr ? 0 : 1;
  });
  EXPECT_EQ(person.release(), 0) << "the person's save did not answer permErr";
  EXPECT_EQ(itemsOf(root_), before);
}

// What is no data file under the name: the save answers fnfErr at once
// (never waiting for a FIFO's reader), makes no temporary, and leaves it as
// it was.
TEST_F(WholeFileSaveRefusalTest, ASaveOverAFolderFifoOrDeviceFailsBeforeItWritesAnything) {
  const struct {
    const char* what;
    std::function<int(const char* path)> make;
  } kRows[] = {
      {"a folder", [](const char* path) { return ::mkdir(path, 0755); }},
      {"a FIFO", [](const char* path) { return ::mkfifo(path, 0666); }},
      {"a device", [](const char* path) { return ::mknod(path, S_IFCHR | 0666, makedev(1, 3)); }},
  };
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.what);
    const std::string path = (root_ / "Saved.pfd").string();
    if (row.make(path.c_str()) != 0) {
      ADD_FAILURE() << "could not make " << row.what << ": " << std::strerror(errno);
      continue;
    }
    const struct stat before = testsupport::lstatOf(path);
    std::vector<SaveStep> reached;
    watchSaveStepsForTests([&](SaveStep step) { reached.push_back(step); });
    EXPECT_EQ(saveNewBytes("Saved.pfd"), fnfErr);
    watchSaveStepsForTests({});
    EXPECT_TRUE(reached.empty()) << "a temporary was made";
    const struct stat after = testsupport::lstatOf(path);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(std::distance(fs::directory_iterator(root_), fs::directory_iterator()), 1);
    fs::remove(path);
  }
}

// What is put at the name in the instant after the save looked at the file
// there is no file it was let replace: a FIFO (its reader waiting, so that
// an open of it would succeed) is neither opened nor replaced (fnfErr), nor
// is another file (permErr). Each stays as it was put, and no temporary is
// left.
TEST_F(WholeFileSaveRefusalTest, WhatIsPutAtTheNameAfterTheLookIsNeitherOpenedNorReplaced) {
  const std::string path = (root_ / "Saved.pfd").string();
  const struct {
    const char* what;
    std::function<int()> put;
    OSErr answer;
  } kRows[] = {
      {"a FIFO", [&] { return ::mkfifo(path.c_str(), 0666); }, fnfErr},
      {"another file",
       [&] {
         writeFile("Saved.pfd", "another file");
         return 0;
       },
       permErr},
  };
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.what);
    writeFile("Saved.pfd", kOldBytes);
    int reader = -1;
    bool wasPut = false;
    struct stat put {};
    actOnceReachedForTests([&] {
      if (wasPut) return;
      wasPut = true;
      fs::remove(path);
      EXPECT_EQ(row.put(), 0);
      put = testsupport::lstatOf(path);
      if (S_ISFIFO(put.st_mode)) reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    });
    EXPECT_EQ(saveNewBytes("Saved.pfd"), row.answer);
    actOnceReachedForTests({});
    ASSERT_TRUE(wasPut);
    if (reader >= 0) ::close(reader);
    const struct stat after = testsupport::lstatOf(path);
    EXPECT_EQ(after.st_ino, put.st_ino);
    EXPECT_EQ(after.st_mode, put.st_mode);
    EXPECT_EQ(std::distance(fs::directory_iterator(root_), fs::directory_iterator()), 1);
    fs::remove(path);
  }
}

// In a sticky folder others may write in (as /tmp, or a team's folder its
// group may write in), a file is replaced only when it is the person's own
// or the folder owner's, whoever saves, root too: another user's file keeps
// its bytes, owner and mode, and no temporary is made. Outside one, or for
// the folder owner's file, the save replaces it and the file keeps its
// owner and mode.
TEST_F(WholeFileSaveRefusalTest, InASharedStickyFolderOnlyTheOwnOrTheFolderOwnersFileIsReplaced) {
  if (::geteuid() != 0) GTEST_SKIP() << "saving as another person takes root";
  const struct {
    const char* what;
    uid_t saver;
    uid_t folderOwner;
    mode_t folderMode;
    uid_t fileOwner;
    OSErr answer;
  } kRows[] = {
      {"root, another user's file in root's sticky folder", 0, 0, 01777, kUnprivileged, permErr},
      {"root, another user's file in a team's sticky folder", 0, 0, 01770, kUnprivileged, permErr},
      {"root, the folder owner's file in their sticky folder", 0, kUnprivileged, 01777, kUnprivileged, noErr},
      {"root, another user's file in a folder without the sticky bit", 0, 0, 0777, kUnprivileged, noErr},
      {"a person, their own file in root's sticky folder", kUnprivileged, 0, 01777, kUnprivileged, noErr},
      {"a person, another user's file in root's sticky folder", kUnprivileged, 0, 01777, kOtherOwner, permErr},
      {"a person, root's file in the person's own sticky folder", kUnprivileged, kUnprivileged, 01777, 0, permErr},
  };
  ASSERT_EQ(::chmod(root_.c_str(), 0755), 0);
  const fs::path shared = root_ / "shared";
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.what);
    fs::remove_all(shared);
    fs::create_directory(shared);
    ASSERT_EQ(::chown(shared.c_str(), row.folderOwner, row.folderOwner), 0);
    ASSERT_EQ(::chmod(shared.c_str(), row.folderMode), 0);
    const std::string path = (shared / "Saved.pfd").string();
    std::ofstream(path) << "the old settings";
    ASSERT_EQ(::chown(path.c_str(), row.fileOwner, row.fileOwner), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
    FSSpec target{};
    ASSERT_EQ(FSMakeFSSpec(0, folderID(shared), PStr("Saved.pfd"), &target), noErr);
    const std::map<std::string, std::string> before = itemsOf(shared);
    testsupport::HeldChild saving([&](int, int) {
      if (row.saver != 0 && (::setgroups(0, nullptr) != 0 || ::setgid(row.saver) != 0 || ::setuid(row.saver) != 0)) {
        return 2;
      }
      bool madeTemporary = false;
      watchSaveStepsForTests([&](SaveStep) { madeTemporary = true; });
      const std::string bytes = "the new settings";
      const OSErr err = saveWholeFile(target, {reinterpret_cast<const UInt8*>(bytes.data()), bytes.size()},
                                      kRefusedType, kRefusedCreator);
      if (err != row.answer) return 10 + (err < 0 ? -err % 100 : 99);
      return madeTemporary == (row.answer == noErr) ? 0 : 3;
    });
    EXPECT_EQ(saving.release(), 0) << "2: could not become the person; 3: a temporary was made or not; "
                                      "10 and up: 10 and the save's answer, negated";
    if (row.answer == noErr) {
      std::map<std::string, std::string> expected = before;
      expected["Saved.pfd"] =
          "the new settings (owner " + std::to_string(row.fileOwner) + ", mode " + std::to_string(0666) + ")";
      EXPECT_EQ(itemsOf(shared), expected);
    } else {
      EXPECT_EQ(itemsOf(shared), before);
    }
  }
}

}  // namespace
}  // namespace platform::files::testing
