// The files the real program writes, in a process of its own: a run ended
// by a signal it does not handle (SIGKILL, SIGALRM, ...) in the middle of a
// download leaves nothing of it in the folder, nor does Ctrl-C while the
// camera holds the download, a `--force capture` run by a
// user who may not replace the file at the image's name (another user's, in
// a sticky folder) keeps the shot under the next free name, and a link in a
// sticky folder is followed where the kernel would follow it.
#include <dirent.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "HeldDownload.h"
#include "HostFixture.h"
#include "RunningHost.h"

namespace qlltest {
namespace {

constexpr const char* kFilesPicture = "A:\\DCIM\\100QUILL\\IMG_0001.JPG";
// Users a test runs the program as, or gives files to (as root).
constexpr uid_t kFolderOwner = 4321;
constexpr uid_t kOtherUser = 4322;
constexpr uid_t kRunningUser = 4323;

using HostProgramFilesTest = HostProcessTest;

// Whether the process `pid` has a file open in `folder` that is not one of
// `existing`: its download under way. A process that ended has none.
bool writesInto(pid_t pid, const std::string& folder, const std::vector<std::string>& existing) {
  const std::string fds = "/proc/" + std::to_string(pid) + "/fd";
  std::error_code listed;
  for (std::filesystem::directory_iterator open(fds, listed), end; !listed && open != end; open.increment(listed)) {
    std::error_code gone;
    const std::string file = std::filesystem::read_symlink(open->path(), gone).string();
    if (gone || file.rfind(folder + "/", 0) != 0) continue;
    bool known = false;
    for (const std::string& name : existing) known = known || file == folder + "/" + name;
    if (!known) return true;
  }
  return false;
}

TEST_F(HostProgramFilesTest, ARunKilledMidDownloadLeavesNothingBehind) {
  // SIGXCPU would leave a core file of its own: none is made.
  struct rlimit cores {};
  ::getrlimit(RLIMIT_CORE, &cores);
  struct rlimit noCores = {0, cores.rlim_max};
  ::setrlimit(RLIMIT_CORE, &noCores);
  const std::string target = folder + "/picture.jpg";
  struct Case {
    const char* what;
    std::vector<std::string> args;
    bool existing;  // a file of the target's name is there before
  } cases[] = {
      {"get", {"get", kFilesPicture, target}, false},
      {"--force get over a file", {"--force", "get", kFilesPicture, target}, true},
      {"capture", {"capture", folder}, false},
  };
  for (int signal : {SIGKILL, SIGALRM, SIGUSR1, SIGXCPU}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + ", " + strsignal(signal));
      std::filesystem::remove_all(folder);
      std::filesystem::create_directory(folder);
      if (c.existing) writeText(target, "my own picture");
      const std::vector<std::string> before = namesIn(folder);
      HeldDownload hold;
      RunningHost host(c.args, hold.setup());
      ASSERT_TRUE(host.started());
      ASSERT_TRUE(hold.reached());
      EXPECT_TRUE(writesInto(host.pid(), folder, before)) << "the download's file is not open";
      host.signal(signal);
      HostProcessEnd end = host.finish();
      // A run the signal did not end was killed by the test, which stops here.
      ASSERT_EQ(end.killedBy, signal) << end.err;
      // What was there stays; the download is there whole, or not at all.
      for (const std::string& name : namesIn(folder)) {
        EXPECT_NE(name[0], '.') << "a temporary file stayed: " << name;
        const std::string bytes = readFile(folder + "/" + name);
        if (c.existing && bytes == "my own picture") continue;
        EXPECT_TRUE(isWholeJpeg(bytes)) << name << " holds " << bytes.size() << " bytes";
      }
    }
  }
  ::setrlimit(RLIMIT_CORE, &cores);
}

// Ctrl-C while the camera holds a download in the middle of its data: the
// run ends within the bound, answers 130 and leaves nothing at the target's
// name (no part of the picture, no hidden temporary), while a file that was
// there before a `--force get` stays as it was.
TEST_F(HostProgramFilesTest, CtrlCWhileTheCameraHoldsADownloadLeavesNothingAtItsName) {
  const std::string target = folder + "/picture.jpg";
  struct Case {
    const char* what;
    std::vector<std::string> args;
    bool existing;  // a file of the target's name is there before
  } cases[] = {
      {"get", {"get", kFilesPicture, target}, false},
      {"--force get over a file", {"--force", "get", kFilesPicture, target}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directory(folder);
    if (c.existing) writeText(target, "my own picture");
    const std::vector<std::string> before = namesIn(folder);
    HeldDownload hold;
    RunningHost host(c.args, hold.setup());
    ASSERT_TRUE(host.started());
    ASSERT_TRUE(hold.reached());
    EXPECT_TRUE(writesInto(host.pid(), folder, before)) << "the download's file is not open";
    host.signal(SIGINT);
    HostProcessEnd end = host.finish();
    EXPECT_EQ(end.killedBy, 0) << "the run did not end by itself: " << end.err;
    EXPECT_EQ(end.exitCode, 130) << end.err;
    EXPECT_NE(end.err.find("downloading interrupted"), std::string::npos) << end.err;
    EXPECT_EQ(namesIn(folder), before) << "the download left something behind";
    if (c.existing) {
      EXPECT_EQ(readFile(target), "my own picture");
    }
  }
}

TEST_F(HostProgramFilesTest, ForcedCaptureOverAnotherUsersFileInAStickyFolderKeepsTheShot) {
  if (::geteuid() != 0) GTEST_SKIP() << "giving files to other users and running as one takes root";
  // A shared folder like /tmp: everyone may make files in it, and only a
  // file's owner may replace or remove it.
  ::chmod(folder.c_str(), 0755);
  const std::string shared = folder + "/shared";
  std::filesystem::create_directory(shared);
  ASSERT_EQ(::chown(shared.c_str(), kFolderOwner, kFolderOwner), 0);
  ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
  const std::string theirs = shared + "/IMG_0001.JPG";
  writeText(theirs, "another user's picture");
  ASSERT_EQ(::chown(theirs.c_str(), kOtherUser, kOtherUser), 0);
  ASSERT_EQ(::chmod(theirs.c_str(), 0666), 0);
  mode_t mask = ::umask(022);
  HostProcessSetup asUser;
  asUser.user = kRunningUser;
  RunningHost host({"--force", "capture", shared}, asUser);
  ::umask(mask);
  ASSERT_TRUE(host.started());
  HostProcessEnd end = host.finish();
  const std::string numbered = shared + "/IMG_0001-1.JPG";
  EXPECT_EQ(end.exitCode, 0) << end.err;
  EXPECT_NE(end.out.find("saved as " + numbered + "\n"), std::string::npos) << end.out;
  EXPECT_NE(end.err.find("cannot replace " + theirs +
                         ": it is a file of another user in a sticky folder others may write in (as /tmp), where only "
                         "this user's files and the folder owner's are replaced; the image took the next free name"),
            std::string::npos)
      << end.err;
  EXPECT_EQ(readFile(theirs), "another user's picture");
  EXPECT_TRUE(isWholeJpeg(readFile(numbered)));
  struct stat saved {};
  ASSERT_EQ(::stat(numbered.c_str(), &saved), 0);
  // The image is the running user's own, made as a new file is.
  EXPECT_EQ(saved.st_uid, kRunningUser);
  EXPECT_EQ(saved.st_mode & 0777, mode_t(0644));
  EXPECT_EQ(namesIn(shared), (std::vector<std::string>{"IMG_0001-1.JPG", "IMG_0001.JPG"}));
}

// Run as a user who is not root, in a sticky folder for all of another
// user's: a link there is followed where it is this user's or the folder
// owner's, as the kernel would, and the file it names replaced, its mode
// kept; a third user's is not followed, with the reason said.
TEST_F(HostProgramFilesTest, AsAnotherUserALinkInAStickyFolderIsFollowedOnlyWhereTheKernelWould) {
  if (::geteuid() != 0) GTEST_SKIP() << "giving links to other users and running as one takes root";
  ::chmod(folder.c_str(), 0755);
  const std::string shared = folder + "/shared", mine = folder + "/mine", notes = mine + "/notes.txt";
  const struct {
    uid_t linkOwner;
    bool followed;
  } rows[] = {{kRunningUser, true}, {kFolderOwner, true}, {kOtherUser, false}};
  for (const auto& row : rows) {
    SCOPED_TRACE("a link of user " + std::to_string(row.linkOwner));
    std::filesystem::remove_all(shared);
    std::filesystem::remove_all(mine);
    std::filesystem::create_directory(shared);
    ASSERT_EQ(::chown(shared.c_str(), kFolderOwner, kFolderOwner), 0);
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    std::filesystem::create_directory(mine);
    ASSERT_EQ(::chown(mine.c_str(), kRunningUser, kRunningUser), 0);
    writeText(notes, "my notes");
    ASSERT_EQ(::chown(notes.c_str(), kRunningUser, kRunningUser), 0);
    ASSERT_EQ(::chmod(notes.c_str(), 0640), 0);
    const std::string link = shared + "/photo.jpg";
    std::filesystem::create_symlink(notes, link);
    ASSERT_EQ(::lchown(link.c_str(), row.linkOwner, row.linkOwner), 0);
    HostProcessSetup asUser;
    asUser.user = kRunningUser;
    RunningHost host({"--force", "get", kFilesPicture, link}, asUser);
    ASSERT_TRUE(host.started());
    HostProcessEnd end = host.finish();
    EXPECT_EQ(end.exitCode, row.followed ? 0 : 5) << end.err;
    if (!row.followed) {
      EXPECT_NE(end.err.find("cannot write " + link +
                             ": the symbolic link photo.jpg is another user's in a sticky folder others may write in "
                             "(as /tmp), where only this user's links and the folder owner's are followed"),
                std::string::npos)
          << end.err;
    }
    const std::string bytes = readFile(notes);
    EXPECT_TRUE(row.followed ? isWholeJpeg(bytes) : bytes == "my notes") << bytes.size() << " bytes";
    struct stat after {};
    ASSERT_EQ(::stat(notes.c_str(), &after), 0);
    EXPECT_EQ(after.st_uid, kRunningUser);
    EXPECT_EQ(after.st_mode & 07777, mode_t(0640));
    EXPECT_EQ(namesIn(mine), std::vector<std::string>{"notes.txt"});
    EXPECT_EQ(namesIn(shared), std::vector<std::string>{"photo.jpg"});
  }
}

// A folder its user may write in but not read (0333) cannot be opened to be
// flushed: the download takes its name there, whole, and the run says that
// the folder could not be written to the disk, and fails.
TEST_F(HostProgramFilesTest, AFolderItsUserCannotReadIsSaidNotWrittenToTheDisk) {
  if (::geteuid() != 0) GTEST_SKIP() << "root reads every folder: the program is run as another user, which takes root";
  ::chmod(folder.c_str(), 0755);
  const std::string dropBox = folder + "/drop";
  std::filesystem::create_directory(dropBox);
  ASSERT_EQ(::chown(dropBox.c_str(), kRunningUser, kRunningUser), 0);
  ASSERT_EQ(::chmod(dropBox.c_str(), 0333), 0);
  HostProcessSetup asUser;
  asUser.user = kRunningUser;
  const std::vector<std::string> runs[] = {{"get", kFilesPicture, dropBox + "/picture.jpg"}, {"capture", dropBox}};
  for (const std::vector<std::string>& args : runs) {
    SCOPED_TRACE(args[0]);
    RunningHost host(args, asUser);
    ASSERT_TRUE(host.started());
    HostProcessEnd end = host.finish();
    EXPECT_EQ(end.exitCode, 5) << end.err;
    const std::string said = " has its name, but its folder could not be written to the disk: Permission denied\n";
    const std::size_t at = end.err.find(said);
    ASSERT_NE(at, std::string::npos) << end.err;
    const std::string named = end.err.substr(end.err.rfind(' ', at - 1) + 1, at - end.err.rfind(' ', at - 1) - 1);
    EXPECT_EQ(named.rfind(dropBox + "/", 0), 0u) << named;
    EXPECT_TRUE(isWholeJpeg(readFile(named))) << named;
  }
  EXPECT_EQ(namesIn(dropBox).size(), 2u) << "a temporary file stayed";
}

}  // namespace
}  // namespace qlltest
