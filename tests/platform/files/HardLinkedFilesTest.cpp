// A file with more than one name in a sticky folder others may write in (as
// /tmp) is never written into or emptied, whatever fs.protected_hardlinks
// says: where the kernel lets anyone link a file they do not own, another
// user may have linked this user's own private file there, under a name
// this user then writes. Replacing it by a new file at its name stays
// allowed: the file linked keeps its bytes. Root stands in for the other
// user and makes the links; each row runs as root and as an unprivileged
// user, whose own file is the one linked.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "CallAsUser.h"
#include "FilesFixture.h"
#include "platform/files/FinderInfoStore.h"
#include "platform/files/NamedPlaces.h"
#include "platform/files/WholeFileSave.h"

namespace platform::files::testing {
namespace {

namespace fs = std::filesystem;

const std::string kPrivateBytes = "the user's own private file";
const FInfo kTyped{FOUR_CHAR_CODE("TEXT"), FOUR_CHAR_CODE("Orva"), 0, {0, 0}, 0};

// The answer of FSpOpenDF with `permission`, and of `then` on the path it
// opened.
std::string openedThen(FSSpec spec, SInt8 permission, const std::function<OSErr(SInt16)>& then = {}) {
  SInt16 refNum = 0;
  if (OSErr err = FSpOpenDF(&spec, permission, &refNum)) return said(err);
  const OSErr err = then ? then(refNum) : noErr;
  FSClose(refNum);
  return said(err);
}

OSErr writtenOver(SInt16 refNum) {
  SInt32 count = 5;
  return FSWrite(refNum, &count, "WRONG");
}

class HardLinkedFilesTest : public FilesFixture, public ::testing::WithParamInterface<uid_t> {
 protected:
  void SetUp() override {
    FilesFixture::SetUp();
    if (::geteuid() != 0) GTEST_SKIP() << "linking another user's file takes root";
    ASSERT_EQ(::chmod(root_.c_str(), 0755), 0);
    writeFile("private.txt", kPrivateBytes);
    own("private.txt", 0600);
    folder("shared", 01777);
    // A folder only the user writes in: the rule has nothing to fear there.
    folder("own", 0755);
    ASSERT_EQ(::chown((root_ / "own").c_str(), GetParam(), GetParam()), 0);
  }

  void own(const std::string& name, mode_t mode) {
    ASSERT_EQ(::chown((root_ / name).c_str(), GetParam(), GetParam()), 0);
    ASSERT_EQ(::chmod((root_ / name).c_str(), mode), 0);
  }
  void folder(const std::string& name, mode_t mode) {
    fs::create_directory(root_ / name);
    ASSERT_EQ(::chmod((root_ / name).c_str(), mode), 0);
  }
  // A second name of the user's private file, made where `name` says.
  void link(const std::string& name) { fs::create_hard_link(root_ / "private.txt", root_ / name); }

  std::string privateBytes() { return readFile("private.txt"); }
};

TEST_P(HardLinkedFilesTest, AFileLinkedIntoAStickySharedFolderIsNeitherWrittenNorEmptied) {
  link("shared/linked.txt");
  const FSSpec linked = specFor(":shared:linked.txt");
  const struct {
    const char* what;
    std::function<std::string()> call;
    std::string answer;
  } kRows[] = {
      {"opened to write", [&] { return openedThen(linked, fsWrPerm); }, said(permErr)},
      {"opened to read and write", [&] { return openedThen(linked, fsRdWrPerm); }, said(permErr)},
      {"opened with the access there is, then written", [&] { return openedThen(linked, fsCurPerm, writtenOver); },
       said(wrPermErr)},
      {"opened with the access there is, then emptied",
       [&] { return openedThen(linked, fsCurPerm, [](SInt16 refNum) { return SetEOF(refNum, 0); }); }, said(wrPermErr)},
      {"read", [&] { return openedThen(linked, fsRdPerm); }, said(noErr)},
      {"typed", [&] { return said(FSpSetFInfo(&linked, &kTyped)); }, said(permErr)},
      {"recorded into (openNamedFileToWrite)",
       [&] {
         std::string reason;
         const int fd = openNamedFileToWrite(root_ / "shared/linked.txt", &reason);
         if (fd >= 0) ::close(fd);
         return fd >= 0 ? std::string("written") : reason;
       },
       "it is a file with more than one name (a hard link) in a sticky folder others may write in (as /tmp), where "
       "such a file is never written into: it may be another user's file linked there"},
  };
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(answerAs(GetParam(), row.call), row.answer);
    EXPECT_EQ(privateBytes(), kPrivateBytes);
    EXPECT_EQ(fs::hard_link_count(root_ / "private.txt"), 2u);
  }
}

TEST_P(HardLinkedFilesTest, ASidecarRecordLinkedToTheUsersFileIsNotWritten) {
  // The sidecar folder the shared folder's owner made for all, as sticky as
  // the folder; the record of the user's file there is a link to its
  // private file.
  writeFile("shared/typed.txt", "typed");
  own("shared/typed.txt", 0644);
  folder(std::string("shared/") + kSidecarFolderName, 01777);
  link(std::string("shared/") + kSidecarFolderName + "/typed.txt");
  const FSSpec typed = specFor(":shared:typed.txt");
  EXPECT_EQ(answerAs(GetParam(),
                     [&] {
                       setExtendedAttributesAvailableForTests(false);
                       return said(FSpSetFInfo(&typed, &kTyped));
                     }),
            said(permErr));
  EXPECT_EQ(privateBytes(), kPrivateBytes);
}

TEST_P(HardLinkedFilesTest, AFileOfMoreNamesIsReplacedOrWrittenWhereNoOneElseCouldHaveLinkedIt) {
  link("shared/linked.txt");
  link("own/linked.txt");
  const FSSpec shared = specFor(":shared:linked.txt");
  const FSSpec own = specFor(":own:linked.txt");
  // A save gives the name a new file: the linked one keeps its bytes.
  EXPECT_EQ(answerAs(GetParam(),
                     [&] {
                       const std::string bytes = kNewBytes;
                       return said(saveWholeFile(shared, {reinterpret_cast<const UInt8*>(bytes.data()), bytes.size()},
                                                 0, 0));
                     }),
            said(noErr));
  EXPECT_EQ(readFile("shared/linked.txt"), kNewBytes);
  EXPECT_EQ(privateBytes(), kPrivateBytes);
  // In a folder only the user writes in, its own second name is its own.
  EXPECT_EQ(answerAs(GetParam(), [&] { return openedThen(own, fsWrPerm, writtenOver); }), said(noErr));
  EXPECT_EQ(privateBytes().substr(0, 5), "WRONG");
}

INSTANTIATE_TEST_SUITE_P(Users, HardLinkedFilesTest, ::testing::Values(uid_t(0), kUnprivileged),
                         [](const auto& info) { return info.param == 0 ? "Root" : "Nobody"; });

}  // namespace
}  // namespace platform::files::testing
