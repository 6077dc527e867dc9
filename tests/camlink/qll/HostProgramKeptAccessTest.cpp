// A file the program would replace keeps out of the new file whomever it
// kept out: where a new file of this user's cannot be given the replaced
// file's group (a file of a group the user is not in), the members of the
// user's own group would read the new file where that group alone could,
// and the members of the file's group would read it as others where others
// could and they could not, so nothing is replaced. `--force get` and a tour's picture fail
// with the reason (exit 5), the file as it was; `--force capture` keeps the
// shot under the next free name, a file of the user's own. The program runs
// as a user who is not root: root may give a file any group.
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

constexpr uid_t kNotRootUser = 4323;
// A group the running user is not in (it runs in its own group alone).
constexpr gid_t kForeignGroup = 4324;
const std::string kOldBytes = "my old file";
const char* const kOpenToTheGroup =
    "it is open to its group (4324) but not to others, and a new file of this user's cannot be given that group (it "
    "would be open to this user's group instead); left as it is";

using HostProgramKeptAccessTest = HostProcessTest;

TEST_F(HostProgramKeptAccessTest, AFileWhoseGroupCannotBeKeptIsNotReplaced) {
  if (::geteuid() != 0) GTEST_SKIP() << "giving files to a group and running as another user takes root";
  ::chmod(folder.c_str(), 0755);
  const std::string mine = folder + "/mine";
  const struct {
    const char* what;
    std::vector<std::string> args;  // with "DIR" for the folder
    const char* name;               // the file at the name the run takes
    mode_t mode;
    gid_t group;
    bool replaced;
    const char* refusal;  // why not, after "cannot replace F: "
  } rows[] = {
      {"--force get, a file of a foreign group open to it",
       {"--force", "get", "A:\\DCIM\\100QUILL\\IMG_0001.JPG", "DIR/IMG_0001.JPG"},
       "IMG_0001.JPG",
       0640,
       kForeignGroup,
       false,
       kOpenToTheGroup},
      {"--force capture, a file of a foreign group open to it",
       {"--force", "capture", "DIR"},
       "IMG_0001.JPG",
       0640,
       kForeignGroup,
       false,
       kOpenToTheGroup},
      {"a tour, a picture of a foreign group open to it",
       {"choose", "--tour", "DIR"},
       "camlink-camera-connection.png",
       0660,
       kForeignGroup,
       false,
       kOpenToTheGroup},
      {"--force get, a file of a foreign group open to others but not to it",
       {"--force", "get", "A:\\DCIM\\100QUILL\\IMG_0001.JPG", "DIR/IMG_0001.JPG"},
       "IMG_0001.JPG",
       0604,
       kForeignGroup,
       false,
       "it keeps its group (4324) out of what others may do, and a new file of this user's cannot be given that "
       "group (its members would be let in as others); left as it is"},
      // Replaced: the new file lets no one in whom the old one kept out.
      {"--force get, a file of a foreign group open to all alike",
       {"--force", "get", "A:\\DCIM\\100QUILL\\IMG_0001.JPG", "DIR/IMG_0001.JPG"},
       "IMG_0001.JPG",
       0644,
       kForeignGroup,
       true,
       ""},
      {"--force get, a file of the user's own group",
       {"--force", "get", "A:\\DCIM\\100QUILL\\IMG_0001.JPG", "DIR/IMG_0001.JPG"},
       "IMG_0001.JPG",
       0640,
       kNotRootUser,
       true,
       ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    std::filesystem::remove_all(mine);
    std::filesystem::create_directory(mine);
    ASSERT_EQ(::chown(mine.c_str(), kNotRootUser, kNotRootUser), 0);
    const std::string old = mine + "/" + row.name;
    writeText(old, kOldBytes);
    ASSERT_EQ(::chown(old.c_str(), kNotRootUser, row.group), 0);
    ASSERT_EQ(::chmod(old.c_str(), row.mode), 0);
    std::vector<std::string> args = row.args;
    for (std::string& arg : args) {
      if (arg.rfind("DIR", 0) == 0) arg = mine + arg.substr(3);
    }
    HostProcessSetup asUser;
    asUser.user = kNotRootUser;
    testsupport::ScopedUmask newFilesReadableByAll(022);
    RunningHost host(args, asUser);
    ASSERT_TRUE(host.started());
    HostProcessEnd end = host.finish();
    const bool capture = args[1] == "capture";
    EXPECT_EQ(end.exitCode, row.replaced || capture ? 0 : 5) << end.err;
    const struct stat after = testsupport::statOf(old);
    EXPECT_EQ(after.st_mode & 07777, row.mode);
    EXPECT_EQ(after.st_uid, kNotRootUser);
    if (row.replaced) {
      EXPECT_TRUE(isWholeJpeg(readFile(old)));
      // The group it could not be given is given no more than others had.
      EXPECT_EQ(after.st_gid, row.group == kForeignGroup ? gid_t(kNotRootUser) : row.group);
      EXPECT_EQ(namesIn(mine), std::vector<std::string>{row.name});
      continue;
    }
    EXPECT_TRUE(readFile(old) == kOldBytes) << "the file was replaced";
    EXPECT_EQ(after.st_gid, kForeignGroup);
    EXPECT_NE(end.err.find("cannot replace " + old + ": " + row.refusal), std::string::npos) << end.err;
    if (!capture) {
      EXPECT_EQ(namesIn(mine), std::vector<std::string>{row.name}) << "something was left beside it";
      continue;
    }
    // The shot is kept under the next free name, a new file of the user's.
    const std::string numbered = mine + "/IMG_0001-1.JPG";
    EXPECT_NE(end.err.find("left as it is; the image took the next free name"), std::string::npos) << end.err;
    EXPECT_NE(end.out.find("saved as " + numbered + "\n"), std::string::npos) << end.out;
    EXPECT_TRUE(isWholeJpeg(readFile(numbered)));
    const struct stat image = testsupport::statOf(numbered);
    EXPECT_EQ(image.st_uid, kNotRootUser);
    EXPECT_EQ(image.st_gid, gid_t(kNotRootUser));
    EXPECT_EQ(image.st_mode & 07777, mode_t(0644));
    EXPECT_EQ(namesIn(mine), (std::vector<std::string>{"IMG_0001-1.JPG", "IMG_0001.JPG"}));
  }
}

}  // namespace
}  // namespace qlltest
