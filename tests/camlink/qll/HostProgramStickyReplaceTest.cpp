// A tour's picture replaces a symbolic link at its name, never following
// it; in a sticky folder others may write in (as /tmp) only a link of this
// user's or of the folder's owner, as the kernel's rule for links in such
// folders has it. Another user's is refused with that rule in words, for
// root too, and left as it is. The folder owner's link, which the sticky
// bit lets only its owner and the folder's rename over, is refused with
// that rule in words, not the system's bare "Operation not permitted".
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "FileStatus.h"
#include "HostFixture.h"
#include "RunningHost.h"

namespace qlltest {
namespace {

constexpr const char* kTourPicture = "camlink-camera-connection.png";
constexpr uid_t kTourFolderOwner = 4331;
constexpr uid_t kTourRunner = 4332;
constexpr uid_t kTourThirdUser = 4333;

using HostProgramStickyReplaceTest = HostProcessTest;

TEST_F(HostProgramStickyReplaceTest, OnlyTheKernelsLinksInAStickyFolderAreReplaced) {
  if (::geteuid() != 0) GTEST_SKIP() << "planting other users' links and running as one takes root";
  ::chmod(folder.c_str(), 0755);
  const std::string shared = folder + "/shared", picture = shared + "/" + kTourPicture;
  const struct {
    const char* what;
    uid_t runner;
    uid_t linkOwner;
    bool replaced;
  } rows[] = {
      {"the runner's own link", kTourRunner, kTourRunner, true},
      {"the folder owner's link, run by root", 0, kTourFolderOwner, true},
      // Followed where the kernel would follow it, but only its owner and
      // the folder's may remove or replace it.
      {"the folder owner's link", kTourRunner, kTourFolderOwner, false},
      {"a third user's link", kTourRunner, kTourThirdUser, false},
      {"a third user's link, run by root", 0, kTourThirdUser, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    std::filesystem::remove_all(shared);
    std::filesystem::create_directory(shared);
    ASSERT_EQ(::chown(shared.c_str(), kTourFolderOwner, kTourFolderOwner), 0);
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    std::filesystem::create_symlink("elsewhere.png", picture);
    ASSERT_EQ(::lchown(picture.c_str(), row.linkOwner, row.linkOwner), 0);
    HostProcessSetup setup;
    if (row.runner != 0) setup.user = row.runner;
    RunningHost host({"choose", "--tour", shared}, setup);
    ASSERT_TRUE(host.started());
    HostProcessEnd end = host.finish();
    EXPECT_EQ(end.exitCode, row.replaced ? 0 : 5) << end.err;
    const struct stat after = testsupport::lstatOf(picture);
    EXPECT_EQ(S_ISREG(after.st_mode), row.replaced);
    EXPECT_EQ(namesIn(shared), std::vector<std::string>{kTourPicture});
    if (row.replaced) continue;
    EXPECT_EQ(after.st_uid, row.linkOwner);
    EXPECT_EQ(std::filesystem::read_symlink(picture).string(), "elsewhere.png");
    const std::string why = row.linkOwner == kTourFolderOwner
                                ? "in a sticky folder, where only its owner and the folder's owner may replace it"
                                : "in a sticky folder others may write in (as /tmp), where only this user's links and "
                                  "the folder owner's are replaced";
    EXPECT_NE(end.err.find("cannot replace " + picture + ": it is a symbolic link of another user " + why),
              std::string::npos)
        << end.err;
  }
}

// `--force get` over the folder owner's file in such a folder: the rule
// for what is written into lets it through, the sticky bit refuses its
// replacement by anyone but its owner and the folder's; the run says so.
TEST_F(HostProgramStickyReplaceTest, ForcedGetOverTheFolderOwnersFileSaysTheStickyRule) {
  if (::geteuid() != 0) GTEST_SKIP() << "planting other users' files and running as one takes root";
  ::chmod(folder.c_str(), 0755);
  const std::string shared = folder + "/shared", theirs = shared + "/photo.jpg";
  std::filesystem::create_directory(shared);
  ASSERT_EQ(::chown(shared.c_str(), kTourFolderOwner, kTourFolderOwner), 0);
  ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
  writeText(theirs, "the folder owner's picture");
  ASSERT_EQ(::chown(theirs.c_str(), kTourFolderOwner, kTourFolderOwner), 0);
  ASSERT_EQ(::chmod(theirs.c_str(), 0666), 0);
  HostProcessSetup asRunner;
  asRunner.user = kTourRunner;
  RunningHost host({"--force", "get", "A:\\DCIM\\100QUILL\\IMG_0001.JPG", theirs}, asRunner);
  ASSERT_TRUE(host.started());
  HostProcessEnd end = host.finish();
  EXPECT_EQ(end.exitCode, 5) << end.err;
  EXPECT_NE(end.err.find("cannot replace " + theirs +
                         ": it is a file of another user in a sticky folder, where only its owner and the folder's "
                         "owner may replace it"),
            std::string::npos)
      << end.err;
  EXPECT_EQ(readFile(theirs), "the folder owner's picture");
  EXPECT_EQ(namesIn(shared), std::vector<std::string>{"photo.jpg"});
}

}  // namespace
}  // namespace qlltest
