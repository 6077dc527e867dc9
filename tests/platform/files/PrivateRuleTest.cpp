// The private rule the user's own folders are reached by: how many links a
// path may lead through, what TMPDIR names, and the rule as another user
// than root meets it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "CallAsUser.h"
#include "FilesFixture.h"
#include "Folders.h"
#include "HeldChild.h"
#include "ScopedEnvironment.h"
#include "platform/files/FileLocations.h"
#include "platform/files/FolderRoot.h"

namespace platform::files::testing {
namespace {

namespace fs = std::filesystem;

// The user the rows run as in a forked child (kPlanter owns what is
// planted on that user's way).

class PrivateRuleTest : public FilesFixture {
 protected:
  void SetUp() override {
    FilesFixture::SetUp();
    setFolderRootForTests({});
    environment_.unset(kHomeRootVariable);
    environment_.unset("XDG_RUNTIME_DIR");
  }

  // FindFolder's answer for `type`, and the folder it names.
  static OSErr findFolder(OSType type, std::string& path) {
    SInt16 vRefNum = 0;
    SInt32 dirID = 0;
    OSErr err = FindFolder(kOnSystemDisk, type, kDontCreateFolder, &vRefNum, &dirID);
    return err ? err : pathOfFolder(vRefNum, dirID, path);
  }

  testsupport::ScopedEnvironment environment_;
};

// A path leads through at most as many links as the kernel follows (40):
// TMPDIR reached through a chain of 40 is used, through 41 it is not.
TEST_F(PrivateRuleTest, APathLeadsThroughAtMost40Links) {
  fs::create_directory(root_ / "tmp");
  // link-1 leads to the folder, each link-n to link-(n-1).
  for (int n = 1; n <= 41; ++n) {
    const fs::path target = n == 1 ? root_ / "tmp" : root_ / ("link-" + std::to_string(n - 1));
    fs::create_directory_symlink(target, root_ / ("link-" + std::to_string(n)));
  }
  const struct {
    int links;
    OSErr expected;
  } kRows[] = {{1, noErr}, {40, noErr}, {41, permErr}};
  for (const auto& row : kRows) {
    resetForTests();
    environment_.set("TMPDIR", (root_ / ("link-" + std::to_string(row.links))).string());
    std::string path;
    EXPECT_EQ(findFolder(kTemporaryFolderType, path), row.expected) << row.links << " links";
  }
}

// An empty TMPDIR is an unset one: the system's own temporary folder.
TEST_F(PrivateRuleTest, AnEmptyTmpdirMeansTheSystemsTemporaryFolder) {
  environment_.set("TMPDIR", "");
  std::string path;
  ASSERT_EQ(findFolder(kTemporaryFolderType, path), noErr);
  EXPECT_EQ(fs::canonical(path).parent_path(), fs::path("/tmp") / ("camlink-" + std::to_string(::getuid())));
}

// As a user other than root: folders and links of root on the way are the
// system's, which the user may pass (/ and /tmp are root's); another user's
// link on the way, a folder another user may change, or a last folder not
// the user's alone is not used.
TEST_F(PrivateRuleTest, AnotherUserPassesRootsFoldersAndLinksButNoOneElses) {
  if (::geteuid() != 0) GTEST_SKIP() << "running as another user takes root";
  ASSERT_EQ(::chmod(root_.c_str(), 0755), 0);
  const fs::path own = root_ / "own";  // nobody's folder, holding their folders
  fs::create_directories(own / "tmp");
  fs::create_directories(own / "config");
  for (const fs::path& folder : {own, own / "tmp", own / "config"}) {
    ASSERT_EQ(::chown(folder.c_str(), kUnprivileged, kUnprivileged), 0);
    ASSERT_EQ(::chmod(folder.c_str(), 0700), 0);
  }
  fs::create_directory_symlink(own, root_ / "roots-link");
  fs::create_directory_symlink(own, root_ / "planters-link");
  ASSERT_EQ(::lchown((root_ / "planters-link").c_str(), kPlanter, kPlanter), 0);
  fs::create_directory(root_ / "planters");
  ASSERT_EQ(::chown((root_ / "planters").c_str(), kPlanter, kPlanter), 0);
  fs::create_directory_symlink(own, root_ / "planters" / "link");  // root's link in the planter's folder
  fs::create_directory(root_ / "open");
  ASSERT_EQ(::chmod((root_ / "open").c_str(), 0777), 0);
  fs::create_directory_symlink(own, root_ / "open" / "link");
  fs::create_directory(root_ / "roots");  // root's folder, 0755
  const struct {
    const char* what;
    const char* variable;
    fs::path value;
    OSType type;
    OSErr expected;
  } kRows[] = {
      {"temporary items through root's folders", "TMPDIR", own / "tmp", kTemporaryFolderType, noErr},
      {"preferences through root's folders", "XDG_CONFIG_HOME", own / "config", kPreferencesFolderType, noErr},
      {"temporary items through root's link", "TMPDIR", root_ / "roots-link" / "tmp", kTemporaryFolderType, noErr},
      {"preferences through root's link", "XDG_CONFIG_HOME", root_ / "roots-link" / "config", kPreferencesFolderType,
       noErr},
      {"another user's link on the way", "TMPDIR", root_ / "planters-link" / "tmp", kTemporaryFolderType, permErr},
      {"another user's link to preferences", "XDG_CONFIG_HOME", root_ / "planters-link" / "config",
       kPreferencesFolderType, permErr},
      {"another user's folder on the way", "TMPDIR", root_ / "planters" / "link" / "tmp", kTemporaryFolderType,
       permErr},
      {"a folder everyone may change on the way", "XDG_CONFIG_HOME", root_ / "open" / "link" / "config",
       kPreferencesFolderType, permErr},
      {"root's folder for preferences", "XDG_CONFIG_HOME", root_ / "roots", kPreferencesFolderType, permErr},
  };
  for (const auto& row : kRows) {
    resetForTests();
    environment_.set(row.variable, row.value.string());
    testsupport::HeldChild nobody([&](int, int) {
      if (!becomeUser(kUnprivileged)) return 1;
      std::string path;
      // The answer, as an exit code: noErr 0, permErr 54.
      return int(-findFolder(row.type, path));
    });
    EXPECT_EQ(nobody.release(), -row.expected) << row.what;
  }
}

}  // namespace
}  // namespace platform::files::testing
