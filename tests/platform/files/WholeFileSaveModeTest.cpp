// A whole-file save keeps the saved file's permission bits, and its owner
// where the saving user may give it: a private settings file stays private,
// and its new contents are never readable by more users than the old ones,
// not even in the temporary they are written into. A new file takes the
// mode a new file takes.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "FileStatus.h"
#include "FilesFixture.h"
#include "RefusedAccessChanges.h"
#include "WatchedFsyncs.h"
#include "platform/files/PendingFile.h"
#include "platform/files/WholeFileSave.h"

namespace platform::files::testing {
namespace {

constexpr OSType kModeType = FOUR_CHAR_CODE("TEXT");
constexpr OSType kModeCreator = FOUR_CHAR_CODE("Orva");
// Owner and group a file is given when the test may (as root).
constexpr uid_t kSomeOwner = 4321;
constexpr gid_t kSomeGroup = 1234;

class WholeFileSaveModeTest : public FilesFixture {
 protected:
  // Saves new contents as `name`; every mode the save flushed its files
  // with (the temporary's, as it was written) into `flushedModes`.
  OSErr save(const std::string& name, std::vector<mode_t>& flushedModes) {
    WatchedFsyncs watch([&](const FlushedFile& flushed) {
      if (S_ISREG(flushed.status.st_mode)) flushedModes.push_back(flushed.status.st_mode & 07777);
      return 0;
    });
    const std::string bytes = "the new settings";
    return saveWholeFile(specFor(name), {reinterpret_cast<const UInt8*>(bytes.data()), bytes.size()}, kModeType,
                         kModeCreator);
  }

  // New files readable by everyone: what a private file must not become.
  testsupport::ScopedUmask newFilesReadableByAll_{022};
};

TEST_F(WholeFileSaveModeTest, ASavedFileKeepsItsModeAndANewOneTakesANewFilesMode) {
  const struct {
    const char* what;
    std::optional<mode_t> before;  // none: no file before the save
    mode_t after;
  } kRows[] = {
      {"a private file", 0600, 0600},          {"a file its group may read", 0640, 0640},
      {"a file everyone may run", 0755, 0755}, {"a file everyone may write", 0666, 0666},
      {"a new file", std::nullopt, 0644},
  };
  int number = 0;
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.what);
    const std::string name = "Saved" + std::to_string(++number) + ".pfd";
    const std::string path = (root_ / name).string();
    if (row.before) {
      writeFile(name, "the old settings");
      ASSERT_EQ(::chmod(path.c_str(), *row.before), 0);
    }
    std::vector<mode_t> flushedModes;
    ASSERT_EQ(save(name, flushedModes), noErr);
    EXPECT_EQ(readFile(name), "the new settings");
    EXPECT_EQ(testsupport::statOf(path).st_mode & 07777, row.after);
    EXPECT_EQ(flushedModes, std::vector<mode_t>{row.after}) << "the new contents were flushed with another mode";
  }
}

TEST_F(WholeFileSaveModeTest, ASavedFileKeepsItsOwnerWhereTheUserMayGiveIt) {
  if (::geteuid() != 0) GTEST_SKIP() << "giving a file to another user takes root";
  writeFile("Theirs.pfd", "the old settings");
  const std::string path = (root_ / "Theirs.pfd").string();
  ASSERT_EQ(::chown(path.c_str(), kSomeOwner, kSomeGroup), 0);
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  std::vector<mode_t> flushedModes;
  ASSERT_EQ(save("Theirs.pfd", flushedModes), noErr);
  const struct stat after = testsupport::statOf(path);
  EXPECT_EQ(readFile("Theirs.pfd"), "the new settings");
  EXPECT_EQ(after.st_uid, kSomeOwner);
  EXPECT_EQ(after.st_gid, kSomeGroup);
  EXPECT_EQ(after.st_mode & 07777, mode_t(0640));
}

// Where the file's mode or group cannot be given to the temporary (as on a
// file system that keeps one for all its files: there a temporary has the
// mode a new file takes from the moment it is made), the save goes on only
// when the new file lets no one in whom the old one kept out: it fails
// otherwise, the file keeping its bytes, owner and mode, and nothing else
// is left in the folder.
TEST_F(WholeFileSaveModeTest, AccessThatCannotBeKeptFailsTheSaveWhereItWouldLetMoreIn) {
  if (::geteuid() != 0) GTEST_SKIP() << "giving a file to another user takes root";
  const struct {
    const char* what;
    AccessChange refused;
    mode_t mode;
    bool saved;
  } kRows[] = {
      {"a private file whose mode cannot be given", AccessChange::kMode, 0600, false},
      {"a file only its group may read, whose mode cannot be given", AccessChange::kMode, 0640, false},
      {"a file with a new file's mode, which it gets anyway", AccessChange::kMode, 0644, true},
      {"a file only its group may read, whose group cannot be given", AccessChange::kOwner, 0640, false},
      {"a file its group may read as everyone may, whose group cannot be given", AccessChange::kOwner, 0644, true},
      // Its group's members, kept out where others are not, would be others.
      {"a file its group may not read, whose group cannot be given", AccessChange::kOwner, 0604, false},
      // Its owner, of the others now, could give itself any bits before.
      {"a file its owner may not read, whose owner cannot be given", AccessChange::kOwner, 0044, true},
  };
  int number = 0;
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.what);
    const std::string name = "Kept" + std::to_string(++number) + ".pfd";
    const std::string path = (root_ / name).string();
    writeFile(name, "the old settings");
    ASSERT_EQ(::chown(path.c_str(), kSomeOwner, kSomeGroup), 0);
    ASSERT_EQ(::chmod(path.c_str(), row.mode), 0);
    std::vector<mode_t> flushedModes;
    OSErr err = noErr;
    {
      RefusedAccessChanges refused(row.refused);
      if (row.refused == AccessChange::kMode) {
        platform::files::openUnnamedFilesWithForTests(
            [](const std::string& folder) { return ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666); });
      }
      err = save(name, flushedModes);
      platform::files::openUnnamedFilesWithForTests({});
    }
    const struct stat after = testsupport::statOf(path);
    EXPECT_EQ(after.st_mode & 07777, row.mode);
    if (row.saved) {
      EXPECT_EQ(err, noErr);
      EXPECT_EQ(readFile(name), "the new settings");
    } else {
      EXPECT_EQ(err, permErr);
      EXPECT_EQ(readFile(name), "the old settings");
      EXPECT_EQ(after.st_uid, kSomeOwner);
      EXPECT_EQ(after.st_gid, kSomeGroup);
      EXPECT_TRUE(flushedModes.empty()) << "the new contents were written, readable by more";
    }
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(root_)) names.push_back(entry.path().filename());
    EXPECT_EQ(names, std::vector<std::string>{name}) << "a temporary was left";
    std::filesystem::remove(path);
  }
}

}  // namespace
}  // namespace platform::files::testing
