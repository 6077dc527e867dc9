// A file that `--force` replaces on this computer keeps its permission bits
// and its owner (where this user may give it), from the moment the download
// begins: a private file never becomes readable by others, not even for the
// time of the download. Its other hard links keep the old file.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "FileStatus.h"
#include "HostFixture.h"
#include "QllFixture.h"
#include "UnnamedFiles.h"
#include "sim/compact/Protocol.h"

namespace qlltest {
namespace {

using namespace sim::host;
using testsupport::statOf;

constexpr const char* kReplacedPicture = "A:\\DCIM\\100QUILL\\IMG_0001.JPG";
// Owner and group of a file this test gives away, when it may (as root).
constexpr uid_t kOtherOwner = 4321;
constexpr gid_t kOtherGroup = 1234;

class HostReplacedFileTest : public HostTest {
 protected:
  // New files are readable by everyone: what the replaced file must not become.
  testsupport::ScopedUmask newFilesReadableByAll{022};
};

// A run over a file made for it.
struct Replacing {
  std::vector<std::string> args;
  std::string replaced;  // the file replaced, in the case's folder
};

struct ReplacedCase {
  const char* what;
  // Makes the file to replace in `dir` (and whatever else the case needs).
  std::function<Replacing(const std::string& dir)> make;
  mode_t mode;     // the file's permission bits before and after
  bool givenAway;  // owned by kOtherOwner:kOtherGroup (where this user may)
};

TEST_F(HostReplacedFileTest, TheReplacedFileKeepsItsModeAndOwner) {
  auto file = [](const std::string& path, mode_t mode) {
    writeText(path, "my own file");
    ::chmod(path.c_str(), mode);
  };
  const ReplacedCase cases[] = {
      {"a private file",
       [&](const std::string& dir) {
         file(dir + "/x.jpg", 0600);
         return Replacing{{"--force", "get", kReplacedPicture, dir + "/x.jpg"}, "x.jpg"};
       },
       0600, false},
      {"a file of its group, someone else's",
       [&](const std::string& dir) {
         file(dir + "/x.jpg", 0640);
         (void)::chown((dir + "/x.jpg").c_str(), kOtherOwner, kOtherGroup);
         return Replacing{{"--force", "get", kReplacedPicture, dir + "/x.jpg"}, "x.jpg"};
       },
       0640, true},
      {"a private file through a symbolic link",
       [&](const std::string& dir) {
         file(dir + "/x.jpg", 0600);
         std::filesystem::create_symlink("x.jpg", dir + "/link.jpg");
         return Replacing{{"--force", "get", kReplacedPicture, dir + "/link.jpg"}, "x.jpg"};
       },
       0600, false},
      {"a private file with a second hard link",
       [&](const std::string& dir) {
         file(dir + "/x.jpg", 0600);
         std::filesystem::create_hard_link(dir + "/x.jpg", dir + "/other-name.jpg");
         return Replacing{{"--force", "get", kReplacedPicture, dir + "/x.jpg"}, "x.jpg"};
       },
       0600, false},
      {"capture --force over a private file of the image's name",
       [&](const std::string& dir) {
         char image[16];
         std::snprintf(image, sizeof image, "IMG_%04u.JPG",
                       unsigned(camera->camera().releaseStatus().lastSequenceId + 1));
         file(dir + "/" + image, 0600);
         return Replacing{{"--force", "capture", dir}, image};
       },
       0600, false},
  };
  int caseNumber = 0;
  for (const ReplacedCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string dir = folder + "/case" + std::to_string(++caseNumber);
    std::filesystem::create_directory(dir);
    const Replacing replacing = c.make(dir);
    const std::string replaced = dir + "/" + replacing.replaced;
    const struct stat before = statOf(replaced);
    ASSERT_EQ(before.st_mode & 0777, c.mode);
    ASSERT_EQ(run(replacing.args), kExitOK) << out << err;
    const struct stat after = statOf(replaced);
    EXPECT_NE(readFile(replaced), "my own file") << "not replaced";
    EXPECT_EQ(after.st_mode & 0777, c.mode);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    if (c.givenAway && ::geteuid() == 0) {
      EXPECT_EQ(after.st_uid, kOtherOwner);
    }
  }
  // The other hard link is the file as it was: the new file took the name
  // given, the old one lives on under its other names.
  EXPECT_EQ(readFile(folder + "/case4/other-name.jpg"), "my own file");
  EXPECT_EQ(readFile(folder + "/case1/x.jpg"), cardFile("DCIM\\100QUILL\\IMG_0001.JPG"));
}

// The file the download is written into is as private as the file it will
// replace while the data comes, unnamed or, where the file system makes no
// unnamed file, under its temporary name.
TEST_F(HostReplacedFileTest, TheDownloadIsPrivateWhileItRuns) {
  putOnCard("DCIM\\100QUILL\\MVI_0001.MOV", std::vector<std::uint8_t>(16 << 20, 3));
  const std::string movie = folder + "/movie.mov";
  for (LocalFileSystem kind : kLocalFileSystems) {
    SCOPED_TRACE(describe(kind));
    LocalFilesAsOn fileSystem(kind);
    writeText(movie, "my own film");
    ::chmod(movie.c_str(), 0600);
    mode_t seen = 0;
    std::string seenAs;
    camera->actAtRead({sim::compact::kMessageGetFile}, 2, [&] {
      // The files this process has open in the folder: the download's.
      for (const OpenFile& open : filesOpenIn(folder)) {
        if (open.name == movie) continue;
        seen = statOf(open.descriptor).st_mode & 0777;
        seenAs = open.name;
      }
    });
    EXPECT_EQ(run({"--force", "get", "A:\\DCIM\\100QUILL\\MVI_0001.MOV", movie}), kExitOK) << err;
    EXPECT_EQ(seen, mode_t(0600)) << "the download's file was not seen private: " << seenAs;
    EXPECT_EQ(seenAs.find(".movie.mov.part-") != std::string::npos, kind != LocalFileSystem::withUnnamedFiles)
        << seenAs;
    EXPECT_EQ(statOf(movie).st_mode & 0777, mode_t(0600));
    EXPECT_EQ(namesIn(folder), std::vector<std::string>{"movie.mov"});
  }
}

}  // namespace
}  // namespace qlltest
