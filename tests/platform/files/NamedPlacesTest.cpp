// Files and folders at places a person names, written by the named rule: in
// a sticky folder others may write in, only this user's entries and the
// folder owner's are followed or written into; elsewhere, as the system
// allows. What is refused is left as it was.
#include "platform/files/NamedPlaces.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

#include "CallAsUser.h"
#include "FileStatus.h"
#include "HeldChild.h"

namespace platform::files {
namespace {

namespace fs = std::filesystem;
using testing::becomeUser;
using testing::kUnprivileged;

constexpr uid_t kFolderOwner = 4321;
constexpr uid_t kThirdUser = 4322;
const std::string kTheirs = "their bytes";
const std::string kOurs = "our bytes";

void writeText(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Writes `text` through the descriptor openNamedFileToWrite gives for
// `path`: empty when written, else the reason it was refused.
std::string writeNamed(const fs::path& path, const std::string& text) {
  std::string reason;
  const int fd = openNamedFileToWrite(path, &reason);
  if (fd < 0) return reason.empty() ? "refused without a reason" : reason;
  const bool written = ::write(fd, text.data(), text.size()) == ssize_t(text.size());
  ::close(fd);
  return written ? std::string() : "not written";
}

class NamedPlacesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "planting other users' files and links takes root";
    char pattern[] = "/tmp/named-places-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    scratch_ = pattern;
    // Reachable by the other users the rows run as.
    ASSERT_EQ(::chmod(scratch_.c_str(), 0755), 0);
    shared_ = scratch_ / "shared";
    notes_ = scratch_ / "notes.txt";
  }
  void TearDown() override {
    if (!scratch_.empty()) fs::remove_all(scratch_);
  }

  void makeShared(mode_t mode, uid_t owner) {
    fs::remove_all(shared_);
    ASSERT_TRUE(fs::create_directory(shared_));
    ASSERT_EQ(::chown(shared_.c_str(), owner, owner), 0);
    ASSERT_EQ(::chmod(shared_.c_str(), mode), 0);
    plantFile(notes_, kThirdUser, 0640);
  }
  void plantFile(const fs::path& path, uid_t owner, mode_t mode) {
    writeText(path, kTheirs);
    ASSERT_EQ(::chown(path.c_str(), owner, owner), 0);
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
  }
  void plantLink(const fs::path& target, const fs::path& path, uid_t owner) {
    fs::create_symlink(target, path);
    ASSERT_EQ(::lchown(path.c_str(), owner, owner), 0);
  }

  fs::path scratch_, shared_, notes_;
  testsupport::ScopedUmask mask_{022};
};

// Root (this user) writing at a name another user may have planted.
TEST_F(NamedPlacesTest, AnEntryPlantedInASharedFolderIsWrittenOnlyWhereTheKernelWould) {
  enum Kind { kFile, kLink };
  struct Row {
    const char* what;
    mode_t folderMode;
    uid_t folderOwner;
    Kind kind;
    uid_t entryOwner;
    bool used;
  } rows[] = {
      {"a third user's file in root's 1777 folder", 01777, 0, kFile, kThirdUser, false},
      {"a third user's link in root's 1777 folder", 01777, 0, kLink, kThirdUser, false},
      {"a third user's file in another user's 1770 folder", 01770, kFolderOwner, kFile, kThirdUser, false},
      {"this user's file in root's 1777 folder", 01777, 0, kFile, 0, true},
      {"this user's link in root's 1777 folder", 01777, 0, kLink, 0, true},
      {"the folder owner's file in their 1777 folder", 01777, kFolderOwner, kFile, kFolderOwner, true},
      {"the folder owner's link in their 1777 folder", 01777, kFolderOwner, kLink, kFolderOwner, true},
      {"a third user's file in a 0777 folder, not sticky", 0777, kFolderOwner, kFile, kThirdUser, true},
      {"a third user's link in a 0777 folder, not sticky", 0777, kFolderOwner, kLink, kThirdUser, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    makeShared(row.folderMode, row.folderOwner);
    const fs::path name = shared_ / "recording.pcap";
    if (row.kind == kFile) {
      plantFile(name, row.entryOwner, 0666);
    } else {
      plantLink(notes_, name, row.entryOwner);
    }
    const fs::path written = row.kind == kFile ? name : notes_;
    const std::string reason = writeNamed(name, kOurs);
    EXPECT_EQ(reason.empty(), row.used) << reason;
    EXPECT_EQ(testsupport::fileBytes(written), row.used ? kOurs : kTheirs);
    EXPECT_EQ(testsupport::lstatOf(name).st_uid, row.entryOwner) << "the name was replaced";
    if (!row.used) {
      EXPECT_NE(
          reason.find(row.kind == kFile ? "it is a file of another user in a sticky folder"
                                        : "the symbolic link recording.pcap is another user's in a sticky folder"),
          std::string::npos)
          << reason;
    }
  }
}

TEST_F(NamedPlacesTest, WhatIsNoRegularFileOrNoFileIsNotWrittenThrough) {
  makeShared(01777, 0);
  const fs::path fifo = shared_ / "fifo.pcap";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
  const fs::path dangling = shared_ / "dangling.pcap";
  plantLink(scratch_ / "made-through-the-link", dangling, 0);

  // Nobody reads the FIFO: an open that waited would never return.
  EXPECT_EQ(writeNamed(fifo, kOurs), "not a regular file");
  EXPECT_FALSE(writeNamed(dangling, kOurs).empty());
  EXPECT_FALSE(fs::exists(scratch_ / "made-through-the-link")) << "a file was made where a link leads";
  EXPECT_FALSE(writeNamed(shared_, kOurs).empty()) << "a folder was opened as a file";

  // A missing name is made, with the mode a new file takes.
  const fs::path made = shared_ / "new.pcap";
  EXPECT_EQ(writeNamed(made, kOurs), "");
  EXPECT_EQ(testsupport::fileBytes(made), kOurs);
  EXPECT_EQ(testsupport::lstatOf(made).st_mode & 07777, 0644u);
  // Written again, it is emptied first.
  EXPECT_EQ(writeNamed(made, "x"), "");
  EXPECT_EQ(testsupport::fileBytes(made), "x");
}

// The rule for another user than root: root's files in root's sticky
// folder are the folder owner's, theirs are their own, a third user's are
// refused.
TEST_F(NamedPlacesTest, AnotherUserWritesTheirOwnAndTheFolderOwnersEntriesOnly) {
  makeShared(01777, 0);
  plantFile(shared_ / "roots.pcap", 0, 0666);
  plantFile(shared_ / "mine.pcap", kUnprivileged, 0666);
  plantFile(shared_ / "thirds.pcap", kThirdUser, 0666);
  plantLink(notes_, shared_ / "thirds-link.pcap", kThirdUser);
  ASSERT_EQ(::chmod(notes_.c_str(), 0666), 0);
  const fs::path shared = shared_;
  testsupport::HeldChild person([&](int, int) {
    if (!becomeUser(kUnprivileged)) return 100;
    int wrong = 0;
    if (!writeNamed(shared / "roots.pcap", kOurs).empty()) wrong |= 1;
    if (!writeNamed(shared / "mine.pcap", kOurs).empty()) wrong |= 2;
    if (writeNamed(shared / "thirds.pcap", kOurs).empty()) wrong |= 4;
    if (writeNamed(shared / "thirds-link.pcap", kOurs).empty()) wrong |= 8;
    return wrong;
  });
  EXPECT_EQ(person.release(), 0) << "1: root's file refused, 2: their own refused, 4: a third user's file written, "
                                    "8: a third user's link followed";
  EXPECT_EQ(testsupport::fileBytes(shared_ / "roots.pcap"), kOurs);
  EXPECT_EQ(testsupport::fileBytes(shared_ / "mine.pcap"), kOurs);
  EXPECT_EQ(testsupport::fileBytes(shared_ / "thirds.pcap"), kTheirs);
  EXPECT_EQ(testsupport::fileBytes(notes_), kTheirs);
}

TEST_F(NamedPlacesTest, AFolderIsMadeWithTheMissingOnesAboveItButNeverThroughAnotherUsersLink) {
  makeShared(01777, 0);
  ReachedName reached;
  const fs::path deep = shared_ / "tour" / "windows" / "pages";
  EXPECT_EQ(makeNamedFolder(deep.string() + "/", reached), 0);
  EXPECT_TRUE(fs::is_directory(deep));
  EXPECT_EQ(testsupport::lstatOf(deep).st_mode & 07777, 0755u);
  EXPECT_EQ(makeNamedFolder(deep, reached), 0) << "a folder already there";

  const fs::path elsewhere = scratch_ / "elsewhere";
  ASSERT_TRUE(fs::create_directory(elsewhere));
  plantLink(elsewhere, shared_ / "planted", kThirdUser);
  EXPECT_EQ(makeNamedFolder(shared_ / "planted" / "windows", reached), ELOOP);
  EXPECT_EQ(reached.refusedLink(), "planted");
  EXPECT_TRUE(fs::is_empty(elsewhere)) << "a folder was made through the link";

  plantFile(shared_ / "file", 0, 0644);
  EXPECT_EQ(makeNamedFolder(shared_ / "file", reached), ENOTDIR);
  EXPECT_TRUE(reached.found());
  EXPECT_EQ(makeNamedFolder(shared_ / "file" / "below", reached), ENOTDIR);
}

}  // namespace
}  // namespace platform::files
