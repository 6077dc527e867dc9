// The File Manager's calls in a sticky folder everyone may write in (as
// /tmp): another user's entry there, not the folder owner's, is neither
// followed (a link) nor written into, typed, renamed, swapped or deleted
// (permErr), whatever the system's fs.protected_* settings; it may still be
// read. The folder owner's entries and the user's own are used as anywhere.
// Each row runs as root and as an unprivileged user.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "CallAsUser.h"
#include "FilesFixture.h"
#include "FolderSnapshot.h"

namespace platform::files::testing {
namespace {

namespace fs = std::filesystem;


// The parameter is the user each row runs as: 0 for root, or kUnprivileged.
class StickyFolderSpecTest : public FilesFixture, public ::testing::WithParamInterface<uid_t> {
 protected:
  void SetUp() override {
    FilesFixture::SetUp();
    // Files are handed to other owners with chown, which only root may do.
    if (::geteuid() != 0) GTEST_SKIP() << "planting another user's files takes root";
    // Reachable by the unprivileged user; the shared folder is root's, as /tmp.
    ASSERT_EQ(::chmod(root_.c_str(), 0755), 0);
    fs::create_directory(root_ / "shared");
    // 01777 sets the sticky bit and lets everyone create entries, as on /tmp.
    ASSERT_EQ(::chmod((root_ / "shared").c_str(), 01777), 0);
    // victim.txt sits outside shared and belongs to the running user. The link planted below leads
    // to it, so following the link would reach the user's own file.
    plant("victim.txt", "the user's own file", GetParam(), 0644);
    // Their file is 0666, so plain permission bits would let anyone write it; any refusal must
    // come from the sticky-folder rule.
    plant("shared/theirs.txt", "their bytes", kOtherUser, 0666);
    // Owned by uid 0, the shared folder's owner, whose entries are to be used like any other.
    plant("shared/owners.txt", "the folder owner's bytes", 0, 0666);
    plant("shared/mine.txt", "my bytes", GetParam(), 0644);
    fs::create_symlink(root_ / "victim.txt", root_ / "shared/link");
    // lchown changes the owner of the link itself, not of victim.txt.
    ASSERT_EQ(::lchown((root_ / "shared/link").c_str(), kOtherUser, kOtherUser), 0);
  }

  void plant(const std::string& name, const std::string& bytes, uid_t owner, mode_t mode) {
    writeFile(name, bytes);
    ASSERT_EQ(::chown((root_ / name).c_str(), owner, owner), 0);
    ASSERT_EQ(::chmod((root_ / name).c_str(), mode), 0);
  }

  // The leading ':' makes a partial name resolved from the scratch root.
  FSSpec shared(const std::string& name) { return specFor(":shared:" + name); }
};

std::string openedAs(FSSpec spec, SInt8 permission) {
  SInt16 refNum = 0;
  const OSErr err = FSpOpenDF(&spec, permission, &refNum);
  // The reference number is closed on success so that no open file carries over into the next row.
  if (err == noErr) FSClose(refNum);
  return said(err);
}

// The status of writing `bytes` at the start of the file opened so.
std::string writtenAs(FSSpec spec, SInt8 permission, const std::string& bytes) {
  SInt16 refNum = 0;
  // If opening fails, that status is the answer, and nothing is written.
  if (OSErr err = FSpOpenDF(&spec, permission, &refNum)) return said(err);
  SInt32 count = SInt32(bytes.size());
  const OSErr err = FSWrite(refNum, &count, bytes.data());
  FSClose(refNum);
  return said(err);
}

TEST_P(StickyFolderSpecTest, AnotherUsersEntryIsNeitherFollowedNorChanged) {
  const FSSpec theirs = shared("theirs.txt");
  const FSSpec link = shared("link");
  const FSSpec mine = shared("mine.txt");
  const FInfo typed{FOUR_CHAR_CODE("TEXT"), FOUR_CHAR_CODE("Orva"), 0, {0, 0}, 0};
  const struct {
    const char* what;
    std::function<std::string()> call;
    std::string answer;
  } kRows[] = {
      {"their file opened to write", [&] { return openedAs(theirs, fsWrPerm); }, said(permErr)},
      {"their file opened to read and write", [&] { return openedAs(theirs, fsRdWrPerm); }, said(permErr)},
      {"their file opened to read", [&] { return openedAs(theirs, fsRdPerm); }, said(noErr)},
      {"their file opened with the access there is, then written",
       [&] { return writtenAs(theirs, fsCurPerm, "mine"); }, said(wrPermErr)},
      {"their link opened to read", [&] { return openedAs(link, fsRdPerm); }, said(permErr)},
      {"their link opened to write", [&] { return openedAs(link, fsWrPerm); }, said(permErr)},
      {"the type through their link",
       [&] {
         FInfo info{};
         return said(FSpGetFInfo(&link, &info));
       },
       said(permErr)},
      {"their file typed", [&] { return said(FSpSetFInfo(&theirs, &typed)); }, said(permErr)},
      {"their file deleted", [&] { return said(FSpDelete(&theirs)); }, said(permErr)},
      {"their link deleted", [&] { return said(FSpDelete(&link)); }, said(permErr)},
      {"their file renamed", [&] { return said(FSpRename(&theirs, PStr("taken.txt"))); }, said(permErr)},
      {"their file swapped with mine", [&] { return said(FSpExchangeFiles(&mine, &theirs)); }, said(permErr)},
      {"mine swapped with theirs", [&] { return said(FSpExchangeFiles(&theirs, &mine)); }, said(permErr)},
      {"a file made at their file's name", [&] { return said(FSpCreate(&theirs, 0, 0, 0)); }, said(dupFNErr)},
  };
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.what);
    // The whole tree is compared before and after, so a refused call, a read, or a dupFNErr create
    // must change nothing, including victim.txt behind the link.
    const std::map<std::string, std::string> before = testsupport::folderSnapshot(root_);
    // answerAs runs the call as the row's user and brings back its answer string.
    EXPECT_EQ(answerAs(GetParam(), row.call), row.answer);
    EXPECT_EQ(testsupport::folderSnapshot(root_), before);
  }
}

TEST_P(StickyFolderSpecTest, TheFolderOwnersEntriesAndTheUsersOwnAreUsed) {
  // A second file of the user's, so the swap has two of the user's own files to exchange.
  plant("shared/other.txt", "my other bytes", GetParam(), 0644);
  const FSSpec owners = shared("owners.txt");
  const FSSpec mine = shared("mine.txt");
  const FSSpec other = shared("other.txt");
  const struct {
    const char* what;
    std::function<std::string()> call;
    fs::path changed;
    std::string bytes;  // what it then holds
  } kRows[] = {
      {"the folder owner's file written", [&] { return writtenAs(owners, fsWrPerm, "THE"); }, "shared/owners.txt",
       "THE folder owner's bytes"},
      {"my files swapped", [&] { return said(FSpExchangeFiles(&mine, &other)); }, "shared/mine.txt",
       "my other bytes"},
      {"my file renamed", [&] { return said(FSpRename(&mine, PStr("renamed.txt"))); }, "shared/renamed.txt",
       "my other bytes"},
  };
  // The rows build on each other. "THE" overwrites the first three bytes of the owner's file.
  // After the swap, mine.txt holds "my other bytes", and the rename then carries those bytes to
  // renamed.txt.
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(answerAs(GetParam(), row.call), said(noErr));
    EXPECT_EQ(readFile(row.changed), row.bytes);
  }
  // other.txt holds "my bytes" after the swap; deleting it must succeed and remove it.
  EXPECT_EQ(answerAs(GetParam(), [&] { return said(FSpDelete(&other)); }), said(noErr));
  EXPECT_FALSE(fs::exists(root_ / "shared/other.txt"));
}

// Each test runs once as root and once as kUnprivileged, named Root and Nobody.
INSTANTIATE_TEST_SUITE_P(Users, StickyFolderSpecTest, ::testing::Values(uid_t(0), kUnprivileged),
                         [](const auto& info) { return info.param == 0 ? "Root" : "Nobody"; });

}  // namespace
}  // namespace platform::files::testing
