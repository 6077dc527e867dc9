// A whole-file save keeps the saved file's permission bits, and its owner
// where the saving user may give it: a private settings file stays private,
// and its new contents are never readable by more users than the old ones,
// not even in the temporary they are written into. A new file takes the
// mode a new file takes.
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

#include "FileStatus.h"
#include "FilesFixture.h"
#include "WatchedFsyncs.h"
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
    WatchedFsyncs watch([&](const std::string& path) {
      const struct stat info = testsupport::statOf(path);
      if (S_ISREG(info.st_mode)) flushedModes.push_back(info.st_mode & 07777);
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

}  // namespace
}  // namespace platform::files::testing
