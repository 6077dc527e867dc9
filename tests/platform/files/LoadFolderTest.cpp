// Folders and files code is loaded from: the user's or the system's alone,
// held for the user who runs (root here) and for another one (a child that
// becomes the unprivileged user and reports through its exit code).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "CallAsUser.h"
#include "FileStatus.h"
#include "HeldChild.h"
#include "MacErrors.h"
#include "ScratchBesideProgram.h"
#include "platform/files/LoadFolder.h"

namespace {

namespace fs = std::filesystem;
using platform::files::HeldLoadFolder;
using platform::files::testing::becomeUser;
using platform::files::testing::kUnprivileged;

// A user who is neither of the two the rule runs for.
constexpr uid_t kOtherUser = 4332;
// The unprivileged user of the system.

enum class Who { root, nobody };

// A folder to load from, and what each user must find it: the folder held
// (noErr) or the error, with the place the refusal names.
struct FolderCase {
  const char* name;  // in the scratch folder
  OSErr forRoot;
  OSErr forNobody;
  const char* blamed;  // the place at fault, in the scratch folder ("" for none)
};

const std::vector<FolderCase> kFolders = {
    {"own", noErr, noErr, ""},
    {"nobodys", permErr, noErr, "nobodys"},
    {"others", permErr, permErr, "others"},
    {"group-writable", permErr, permErr, "group-writable"},
    {"sticky", permErr, permErr, "sticky"},
    // A sticky folder on the way lets no one else replace what is in it.
    {"sticky/inner", noErr, noErr, ""},
    {"through-sticky", noErr, noErr, ""},
    {"own/group-writable-inside", permErr, permErr, "own/group-writable-inside"},
    {"root-link", noErr, noErr, ""},
    {"others-link", permErr, permErr, "others-link"},
    {"others-link/deeper", permErr, permErr, "others-link"},
    {"plain-file", permErr, permErr, "plain-file"},
    {"missing", fnfErr, fnfErr, "missing"},
    {"own/missing/deeper", fnfErr, fnfErr, "own/missing"},
};

class LoadFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(root_.empty());
    makeFolder("own", 0755, 0);
    makeFolder("nobodys", 0755, kUnprivileged);
    makeFolder("others", 0755, kOtherUser);
    makeFolder("group-writable", 0775, 0);
    makeFolder("sticky", 01777, 0);
    makeFolder("sticky/inner", 0755, 0);
    makeFolder("own/group-writable-inside", 0775, 0);
    makeFolder("own/deeper", 0755, 0);
    makeLink("through-sticky", root_ / "sticky" / "inner", 0);
    makeLink("root-link", "own", 0);
    makeLink("others-link", "own", kOtherUser);
    std::ofstream(root_ / "plain-file") << "not a folder";
  }

  void makeFolder(const std::string& name, mode_t mode, uid_t owner) {
    fs::create_directory(root_ / name);
    ASSERT_EQ(::chown((root_ / name).c_str(), owner, owner), 0);
    ASSERT_EQ(::chmod((root_ / name).c_str(), mode), 0);
  }

  void makeLink(const std::string& name, const fs::path& target, uid_t owner) {
    fs::create_symlink(target, root_ / name);
    ASSERT_EQ(::lchown((root_ / name).c_str(), owner, owner), 0);
  }

  // The first case `who` finds otherwise than the rule says, described; empty when none.
  std::string mismatchFor(Who who) const {
    for (const FolderCase& c : kFolders) {
      const std::string path = (root_ / c.name).string();
      OSErr err = noErr;
      std::string reason;
      int fd = platform::files::openLoadFolder(path, err, reason);
      const OSErr expected = who == Who::root ? c.forRoot : c.forNobody;
      const std::string blamed = (root_ / c.blamed).string();
      bool right = expected == noErr ? fd >= 0 && sameItem(fd, path) : fd < 0 && err == expected;
      if (expected != noErr && reason.find(blamed + " ") == std::string::npos) right = false;
      if (expected != noErr && reason.find("nothing is loaded from " + path + ": ") != 0) right = false;
      if (fd >= 0) ::close(fd);
      if (!right) return std::string(c.name) + ": err " + std::to_string(err) + ", " + reason;
    }
    return {};
  }

  static bool sameItem(int fd, const std::string& path) {
    struct stat held {};
    const struct stat named = testsupport::statOf(path);
    return ::fstat(fd, &held) == 0 && held.st_dev == named.st_dev && held.st_ino == named.st_ino;
  }

  testsupport::ScratchBesideProgram scratch_{"load-folders"};
  const fs::path root_ = scratch_.path();
};

TEST_F(LoadFolderTest, FoldersOfTheUserOrTheSystemAloneAreHeld) { EXPECT_EQ(mismatchFor(Who::root), ""); }

TEST_F(LoadFolderTest, AnotherUserIsHeldToTheSameRule) {
  testsupport::HeldChild person([&](int, int) {
    if (!becomeUser(kUnprivileged)) return 2;
    std::string mismatch = mismatchFor(Who::nobody);
    if (mismatch.empty()) return 0;
    std::fprintf(stderr, "as the unprivileged user: %s\n", mismatch.c_str());
    return 1;
  });
  EXPECT_EQ(person.release(), 0) << "the unprivileged user found a folder otherwise than the rule says";
}

TEST_F(LoadFolderTest, TheSystemsTemporaryFolderIsRefusedAndARelativePathToo) {
  struct Case {
    std::string path;
    std::string reason;
  } cases[] = {
      {"/tmp", "nothing is loaded from /tmp: /tmp may be written by others than its owner"},
      {"bundles", "nothing is loaded from bundles: it is not an absolute path"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    OSErr err = noErr;
    std::string reason;
    EXPECT_EQ(platform::files::openLoadFolder(c.path, err, reason), -1);
    EXPECT_EQ(err, permErr);
    EXPECT_EQ(reason, c.reason);
  }
}

// Files are read from a held folder only when they are the user's or the
// system's alone, through a link only of theirs to such a file in a folder
// held to the same rule.
TEST_F(LoadFolderTest, FilesAreOpenedOnlyWhenTheyAreTheUsersOrTheSystemsAlone) {
  const fs::path own = root_ / "own";
  for (const char* file : {"own/lib.so", "own/writable.so", "own/others.so", "sticky/lib.so", "others/lib.so"}) {
    std::ofstream(root_ / file) << "code";
  }
  ASSERT_EQ(::chmod((own / "writable.so").c_str(), 0666), 0);
  ASSERT_EQ(::chown((own / "others.so").c_str(), kOtherUser, kOtherUser), 0);
  ASSERT_EQ(::mkfifo((own / "pipe").c_str(), 0644), 0);
  makeLink("own/versioned.so", "lib.so", 0);
  makeLink("own/chained.so", "versioned.so", 0);
  makeLink("own/absolute.so", (own / "lib.so").string(), 0);
  makeLink("own/through-deeper.so", "deeper/../lib.so", 0);
  makeLink("own/others-link.so", "lib.so", kOtherUser);
  makeLink("own/into-sticky.so", "../sticky/lib.so", 0);
  makeLink("own/into-others.so", (root_ / "others" / "lib.so").string(), 0);
  makeLink("own/looping.so", "looping.so", 0);
  struct Case {
    const char* name;
    OSErr err;
    const char* blamed;  // the place the refusal names
  } cases[] = {
      {"lib.so", noErr, ""},
      {"versioned.so", noErr, ""},
      {"chained.so", noErr, ""},
      {"absolute.so", noErr, ""},
      {"through-deeper.so", noErr, ""},
      {"writable.so", permErr, "own/writable.so"},
      {"others.so", permErr, "own/others.so"},
      {"pipe", permErr, "own/pipe"},
      {"others-link.so", permErr, "own/others-link.so"},
      {"into-sticky.so", permErr, "own/../sticky"},
      {"into-others.so", permErr, "others"},
      {"looping.so", permErr, "own/looping.so"},
      {"absent.so", fnfErr, "own/absent.so"},
  };
  HeldLoadFolder folder(own.string());
  ASSERT_TRUE(folder.held()) << folder.refusal();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OSErr err = noErr;
    std::string reason;
    int fd = folder.openFile(c.name, err, reason);
    std::string through = folder.pathThrough(c.name, reason);
    if (c.err != noErr) {
      EXPECT_EQ(fd, -1);
      EXPECT_EQ(err, c.err);
      EXPECT_EQ(through, "");
      EXPECT_EQ(reason.rfind("nothing is loaded from ", 0), 0u) << reason;
      EXPECT_NE(reason.find((root_ / c.blamed).string()), std::string::npos) << reason;
      continue;
    }
    ASSERT_GE(fd, 0) << reason;
    char bytes[8] = {};
    EXPECT_EQ(::read(fd, bytes, sizeof bytes), 4);
    EXPECT_STREQ(bytes, "code");
    ::close(fd);
    EXPECT_EQ(testsupport::statOf(through).st_ino, testsupport::statOf((own / "lib.so").string()).st_ino);
  }
}

// The path given to a loader leads through the held folder: a folder put at
// the held one's place afterwards is not where it leads.
TEST_F(LoadFolderTest, ThePathThroughTheFolderLeadsToTheHeldOneAfterItsPlaceChanges) {
  std::ofstream(root_ / "own" / "lib.so") << "held";
  HeldLoadFolder folder((root_ / "own").string());
  ASSERT_TRUE(folder.held()) << folder.refusal();
  fs::rename(root_ / "own", root_ / "moved");
  fs::create_directory(root_ / "own");
  std::ofstream(root_ / "own" / "lib.so") << "planted";
  std::string reason;
  std::string through = folder.pathThrough("lib.so", reason);
  std::string text;
  std::ifstream(through) >> text;
  EXPECT_EQ(text, "held") << reason;
}

TEST_F(LoadFolderTest, AFolderThatIsNotHeldListsNothingAndOpensNothing) {
  HeldLoadFolder folder((root_ / "sticky").string());
  EXPECT_FALSE(folder.held());
  EXPECT_EQ(folder.status(), permErr);
  const std::string expected = "nothing is loaded from " + (root_ / "sticky").string() + ": " +
                               (root_ / "sticky").string() + " may be written by others than its owner";
  EXPECT_EQ(folder.refusal(), expected);
  std::vector<std::string> names;
  std::string reason;
  EXPECT_FALSE(folder.names(names, reason));
  EXPECT_EQ(reason, expected);
  OSErr err = noErr;
  EXPECT_EQ(folder.openFile("anything", err, reason), -1);
  EXPECT_EQ(err, permErr);
}

}  // namespace
