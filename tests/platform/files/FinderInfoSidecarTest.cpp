// The type sidecar on a file system without extended attributes, where what
// is at the sidecar's names may be another user's: a FIFO at a record's name
// is never waited on, and another user's sidecar folder in a sticky folder
// everyone may write in is neither read nor written, nor anything its links
// lead to. Each call runs in a child process, so that a call that would wait
// for ever fails its row instead.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "CallAsUser.h"
#include "FilesFixture.h"
#include "FolderSnapshot.h"
#include "platform/files/FinderInfoStore.h"
#include "platform/files/WholeFileSave.h"

namespace platform::files::testing {
namespace {

namespace fs = std::filesystem;

constexpr OSType kType = FOUR_CHAR_CODE("TEXT");
constexpr OSType kCreator = FOUR_CHAR_CODE("Orva");


// The status of FSpGetFInfo, and the type and creator it gave.
std::string typesOf(const FSSpec& spec) {
  FInfo info{};
  const OSErr err = FSpGetFInfo(&spec, &info);
  return said(err) + " type " + std::to_string(info.fdType) + " creator " + std::to_string(info.fdCreator);
}

std::string savedTyped(const FSSpec& spec) {
  const std::string bytes = "the saved settings";
  return said(saveWholeFile(spec, {reinterpret_cast<const UInt8*>(bytes.data()), bytes.size()}, kType, kCreator));
}

class FinderInfoSidecarTest : public FilesFixture {
 protected:
  void SetUp() override {
    FilesFixture::SetUp();
    if (::geteuid() != 0) GTEST_SKIP() << "planting another user's files takes root";
    setExtendedAttributesAvailableForTests(false);
    // Reachable by the unprivileged user.
    ASSERT_EQ(::chmod(root_.c_str(), 0755), 0);
  }

  void own(const fs::path& relative, uid_t owner, mode_t mode) {
    ASSERT_EQ(::lchown((root_ / relative).c_str(), owner, owner), 0);
    if (!fs::is_symlink(root_ / relative)) {
      ASSERT_EQ(::chmod((root_ / relative).c_str(), mode), 0);
    }
  }
};

// The tester's frozen dialogs: another user's FIFO at the name of a file's
// record, in a sidecar folder of the user's. Every call answers at once; a
// FIFO is no record (no type) and is not written.
TEST_F(FinderInfoSidecarTest, AFifoAtARecordsNameIsNeverWaitedOn) {
  writeFile("Settings.pfd", "settings");
  writeFile("Other.pfd", "other settings");
  fs::create_directory(root_ / kSidecarFolderName);
  for (const char* name : {"Settings.pfd", "New.pfd"}) {
    const fs::path record = fs::path(kSidecarFolderName) / name;
    ASSERT_EQ(::mkfifo((root_ / record).c_str(), 0666), 0);
    own(record, kOtherUser, 0666);
  }
  const FSSpec settings = specFor("Settings.pfd");
  const FSSpec other = specFor("Other.pfd");
  const FSSpec fresh = specFor("New.pfd");
  const FInfo typed{kType, kCreator, 0, {0, 0}, 0};
  const struct {
    const char* what;
    std::function<std::string()> call;
    std::string answer;
  } kRows[] = {
      {"FSpGetFInfo", [&] { return typesOf(settings); }, "0 type 0 creator 0"},
      {"the catalogue",
       [&] {
         CInfoPBRec block{};
         PStr name("Settings.pfd");
         block.hFileInfo.ioNamePtr = name;
         block.hFileInfo.ioDirID = rootID_;
         const OSErr err = PBGetCatInfoSync(&block);
         return said(err) + " type " + std::to_string(block.hFileInfo.ioFlFndrInfo.fdType);
       },
       "0 type 0"},
      {"FSpSetFInfo", [&] { return said(FSpSetFInfo(&settings, &typed)); }, said(permErr)},
      {"FSpExchangeFiles", [&] { return said(FSpExchangeFiles(&other, &settings)); }, said(noErr)},
      {"FSpCreate with a type", [&] { return said(FSpCreate(&fresh, kCreator, kType, 0)); }, said(permErr)},
  };
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(answerAs(0, row.call), row.answer);
    EXPECT_TRUE(fs::is_fifo(root_ / kSidecarFolderName / "Settings.pfd"));
    EXPECT_TRUE(fs::is_fifo(root_ / kSidecarFolderName / "New.pfd"));
    EXPECT_FALSE(fs::exists(root_ / "New.pfd")) << "a file whose type was not written stays";
  }
}

// In a sidecar folder of the user's that others may write in (made under a
// creation mask that lets them), what another user put at a record's name
// is not written: not through a link, not into their file.
TEST_F(FinderInfoSidecarTest, ARecordThatIsNotTheUsersOwnIsNotWritten) {
  writeFile("victim.pfd", "the user's own bytes");
  writeFile("Settings.pfd", "settings");
  fs::create_directory(root_ / kSidecarFolderName);
  ASSERT_EQ(::chmod((root_ / kSidecarFolderName).c_str(), 0777), 0);
  const fs::path record = fs::path(kSidecarFolderName) / "Settings.pfd";
  const FSSpec settings = specFor("Settings.pfd");
  const FInfo typed{kType, kCreator, 0, {0, 0}, 0};
  const struct {
    const char* what;
    std::function<void()> plant;
  } kRows[] = {
      {"a link to a file of the user's", [&] { fs::create_symlink(root_ / "victim.pfd", root_ / record); }},
      {"a record of theirs", [&] { writeFile(record, "THEIRSxx"); }},
  };
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.what);
    row.plant();
    own(record, kOtherUser, 0666);
    const std::map<std::string, std::string> before = testsupport::folderSnapshot(root_);
    EXPECT_EQ(answerAs(0, [&] { return said(FSpSetFInfo(&settings, &typed)); }), said(permErr));
    EXPECT_EQ(testsupport::folderSnapshot(root_), before);
    fs::remove(root_ / record);
  }
}

// The tester's truncated file: in a sticky folder everyone may write in,
// another user made the sidecar folder first, with links named after the
// files saved there to a file of the saving user's, and a record of their
// choosing for a file of the user's. That folder is not used: the user's
// files read as untyped, a type cannot be written (permErr), a rename or
// delete leaves it be, and nothing its links lead to is written. As root
// and as an unprivileged user.
class AnotherUsersSidecarFolderTest : public FinderInfoSidecarTest, public ::testing::WithParamInterface<uid_t> {};

TEST_P(AnotherUsersSidecarFolderTest, IsNeitherReadNorWrittenNorFollowed) {
  const uid_t user = GetParam();
  const fs::path theirs = fs::path("shared") / kSidecarFolderName;
  const struct {
    const char* what;
    std::function<std::string(const FSSpec& typed, const FSSpec& fresh)> call;
    std::string answer;
    bool typedStays;  // the user's typed file is still at its name
  } kRows[] = {
      {"a typed save of a new file", [](const FSSpec&, const FSSpec& fresh) { return savedTyped(fresh); },
       said(permErr), true},
      {"a typed save over the user's file", [](const FSSpec& typed, const FSSpec&) { return savedTyped(typed); },
       said(permErr), true},
      {"FSpCreate with a type",
       [](const FSSpec&, const FSSpec& fresh) { return said(FSpCreate(&fresh, kCreator, kType, 0)); },
       said(permErr), true},
      {"FSpSetFInfo",
       [](const FSSpec& typed, const FSSpec&) {
         const FInfo info{kType, kCreator, 0, {0, 0}, 0};
         return said(FSpSetFInfo(&typed, &info));
       },
       said(permErr), true},
      {"FSpGetFInfo", [](const FSSpec& typed, const FSSpec&) { return typesOf(typed); },
       "0 type 0 creator 0", true},
      {"FSpRename", [](const FSSpec& typed, const FSSpec&) { return said(FSpRename(&typed, PStr("Moved.pfd"))); },
       said(noErr), false},
      {"FSpDelete", [](const FSSpec& typed, const FSSpec&) { return said(FSpDelete(&typed)); }, said(noErr), false},
  };
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.what);
    fs::create_directories(root_ / theirs);
    ASSERT_EQ(::chmod((root_ / "shared").c_str(), 01777), 0);
    own(theirs, kOtherUser, 0777);
    writeFile("victim.pfd", "the user's own bytes");
    own("victim.pfd", user, 0644);
    writeFile("shared/Typed.pfd", "the user's settings");
    own("shared/Typed.pfd", user, 0644);
    writeFile(theirs / "Typed.pfd", "LIESLIES");
    own(theirs / "Typed.pfd", kOtherUser, 0666);
    for (const char* name : {"Saved.pfd", "~Saved.pfd.1", "~Typed.pfd.1"}) {
      fs::create_symlink(root_ / "victim.pfd", root_ / theirs / name);
      own(theirs / name, kOtherUser, 0);
    }
    const std::map<std::string, std::string> before = testsupport::folderSnapshot(root_ / theirs);
    const FSSpec typed = specFor(":shared:Typed.pfd");
    const FSSpec fresh = specFor(":shared:Saved.pfd");
    EXPECT_EQ(answerAs(user, [&] { return row.call(typed, fresh); }), row.answer);
    EXPECT_EQ(readFile("victim.pfd"), "the user's own bytes");
    EXPECT_EQ(testsupport::folderSnapshot(root_ / theirs), before);
    EXPECT_FALSE(fs::exists(root_ / "shared/Saved.pfd"));
    EXPECT_EQ(fs::exists(root_ / "shared/Typed.pfd"), row.typedStays);
    fs::remove_all(root_ / "shared");
  }
}

INSTANTIATE_TEST_SUITE_P(Users, AnotherUsersSidecarFolderTest, ::testing::Values(uid_t(0), kUnprivileged),
                         [](const auto& info) { return info.param == 0 ? "Root" : "Nobody"; });

}  // namespace
}  // namespace platform::files::testing
