// A file written whole before it takes its name, on each file system it
// meets: with unnamed files, with a named stand-in instead, with links but
// no no-replace rename, with neither. A new name never replaces a file, a
// replacement does, and nothing else is left in the folder. A stand-in a
// killed writer left is removed at the next write of that name, and only
// such a one.
#include "platform/files/PendingFile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

#include "FileStatus.h"
#include "FolderSnapshot.h"
#include "LocalFileSystems.h"
#include "TemporaryScratch.h"

namespace platform::files {
namespace {

namespace fs = std::filesystem;
using testsupport::LocalFilesAsOn;
using testsupport::LocalFileSystem;

constexpr uid_t kAnotherUser = 4331;
const std::string kWritten = "the new picture";
const std::string kThere = "the picture there";

class PendingFileNamingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    held_ = ::open(folder_.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(held_, 0);
  }
  void TearDown() override {
    if (held_ >= 0) ::close(held_);
  }

  // `file` made to be named `name`, with the new bytes written and flushed:
  // 0 or errno.
  int written(PendingFile& file, const std::string& name) {
    if (int error = file.make(held_, name)) return error;
    if (::write(file.fd(), kWritten.data(), kWritten.size()) != ssize_t(kWritten.size())) return errno;
    return file.flush();
  }

  // The names in the folder, sorted, between spaces.
  std::string names() const {
    std::string joined;
    for (const auto& [name, item] : testsupport::folderSnapshot(folder_)) joined += (joined.empty() ? "" : " ") + name;
    return joined;
  }

  void plant(const std::string& name, const std::string& bytes) { std::ofstream(folder_ / name) << bytes; }

  testing::TemporaryScratch scratch_{"pending-file"};
  const fs::path folder_ = scratch_.path();
  int held_ = -1;
};

TEST_F(PendingFileNamingTest, TheFileTakesItsNameAsEachFileSystemAllowsAndLeavesNothingElse) {
  enum class Naming { kNew, kNewOverATakenName, kOver };
  const struct {
    const char* what;
    Naming naming;
    bool taken;
    int answer;
    const char* contents;
  } rows[] = {
      {"a new name", Naming::kNew, false, 0, kWritten.c_str()},
      {"a new name already taken", Naming::kNewOverATakenName, true, EEXIST, kThere.c_str()},
      {"a replacement", Naming::kOver, true, 0, kWritten.c_str()},
  };
  for (const LocalFileSystem kind : testsupport::kLocalFileSystems) {
    for (const auto& row : rows) {
      SCOPED_TRACE(std::string(testsupport::describe(kind)) + ", " + row.what);
      fs::remove_all(folder_ / "IMG_0001.JPG");
      if (row.taken) plant("IMG_0001.JPG", kThere);
      LocalFilesAsOn fileSystem(kind);
      {
        PendingFile file;
        ASSERT_EQ(written(file, "IMG_0001.JPG"), 0);
        const int answer =
            row.naming == Naming::kOver ? file.takeNameOver("IMG_0001.JPG") : file.takeNewName("IMG_0001.JPG");
        EXPECT_EQ(answer, row.answer);
        if (answer == 0) {
          EXPECT_EQ(file.finish(), 0);
        }
      }
      EXPECT_EQ(testsupport::fileBytes(folder_ / "IMG_0001.JPG"), row.contents);
      EXPECT_EQ(names(), "IMG_0001.JPG") << "something else was left";
    }
  }
}

// Where the file system takes neither a no-replace rename nor a link, the
// name is reserved first; another program removing that reservation in the
// instant before the rename, and perhaps putting a file of its own there.
TEST_F(PendingFileNamingTest, AReservedNameRemovedBeforeTheRenameIsReservedAgainAndAFilePutThereKept) {
  enum class Removal { kOnce, kAndAFilePut, kEveryTime };
  const struct {
    const char* what;
    Removal removal;
    int answer;
    std::string contents;
  } rows[] = {
      {"removed once", Removal::kOnce, 0, kWritten},
      {"removed, and a file put there", Removal::kAndAFilePut, EEXIST, kThere},
      {"removed every time", Removal::kEveryTime, kNameKeptRemoved, ""},
  };
  const fs::path name = folder_ / "IMG_0001.JPG";
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    fs::remove_all(name);
    LocalFilesAsOn fileSystem(LocalFileSystem::withoutLinks);
    int looks = 0;
    lookWhileTemporarilyNamedForTests([&](const std::string&) {
      if (row.removal != Removal::kEveryTime && looks++ > 0) return;
      fs::remove(name);
      if (row.removal == Removal::kAndAFilePut) plant("IMG_0001.JPG", kThere);
    });
    {
      PendingFile file;
      ASSERT_EQ(written(file, "IMG_0001.JPG"), 0);
      EXPECT_EQ(file.takeNewName("IMG_0001.JPG"), row.answer);
    }
    lookWhileTemporarilyNamedForTests({});
    EXPECT_EQ(testsupport::fileBytes(name), row.contents);
    EXPECT_EQ(names(), row.contents.empty() ? "" : "IMG_0001.JPG") << "something else was left";
  }
}

// Where the file system makes no unnamed file: stand-ins a killed writer of
// this user's left for the name go; nothing else does.
TEST_F(PendingFileNamingTest, AStandInAKilledWriterLeftIsRemovedAtTheNextWriteOfItsName) {
  if (::geteuid() != 0) GTEST_SKIP() << "planting another user's stand-in takes root";
  plant(".IMG_0001.JPG.part-Ab3dE9", "left by a killed writer");
  plant(".IMG_0001.JPG.part-zzzzzz", "left by another killed writer");
  plant(".IMG_0001.JPG.part-Theirs", "another user's");
  ASSERT_EQ(::chown((folder_ / ".IMG_0001.JPG.part-Theirs").c_str(), kAnotherUser, kAnotherUser), 0);
  plant(".IMG_0002.JPG.part-Ab3dE9", "another name's");
  plant(".IMG_0001.JPG.part-Ab3dE", "one character short");
  plant(".IMG_0001.JPG.part-Ab3dE99", "one character more");
  plant(".IMG_0001.JPG.part-Ab3d-9", "a character no random name has");
  plant("IMG_0001.JPG.part-Ab3dE9", "not hidden");
  plant("linked-to", "what a link leads to");
  fs::create_symlink("linked-to", folder_ / ".IMG_0001.JPG.part-Link01");
  fs::create_directory(folder_ / ".IMG_0001.JPG.part-Fold01");
  const std::string kept =
      ".IMG_0001.JPG.part-Ab3d-9 .IMG_0001.JPG.part-Ab3dE .IMG_0001.JPG.part-Ab3dE99 .IMG_0001.JPG.part-Fold01 "
      ".IMG_0001.JPG.part-Link01 .IMG_0001.JPG.part-Theirs .IMG_0002.JPG.part-Ab3dE9 IMG_0001.JPG "
      "IMG_0001.JPG.part-Ab3dE9 linked-to";

  LocalFilesAsOn fileSystem(LocalFileSystem::withoutUnnamedFiles);
  {
    PendingFile file;
    ASSERT_EQ(written(file, "IMG_0001.JPG"), 0);
    ASSERT_EQ(file.takeNewName("IMG_0001.JPG"), 0);
    EXPECT_EQ(file.finish(), 0);
  }
  EXPECT_EQ(names(), kept);
  EXPECT_EQ(testsupport::fileBytes(folder_ / "linked-to"), "what a link leads to");
}

// Two writes of one name at once (two programs, or two saves in one): the
// stand-in of the one still writing is no leftover to the other.
TEST_F(PendingFileNamingTest, TheStandInOfAWriteStillGoingOnIsLeftToIt) {
  LocalFilesAsOn fileSystem(LocalFileSystem::withoutUnnamedFiles);
  PendingFile first;
  ASSERT_EQ(written(first, "IMG_0001.JPG"), 0);
  {
    PendingFile second;
    ASSERT_EQ(written(second, "IMG_0001.JPG"), 0);
  }
  EXPECT_EQ(first.takeNewName("IMG_0001.JPG"), 0) << "the first write's stand-in was removed";
  EXPECT_EQ(first.finish(), 0);
  EXPECT_EQ(testsupport::fileBytes(folder_ / "IMG_0001.JPG"), kWritten);
}

}  // namespace
}  // namespace platform::files
