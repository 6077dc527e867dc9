// Files named on a file system that makes no unnamed file and takes neither
// a no-replace rename nor a hard link (an SMB share without Unix
// extensions, some FUSE mounts): the name is reserved first, an empty file
// of the run's own, and the finished file renamed over it. `get`, `--force
// get` and `capture` name their files there as anywhere else: a taken name
// is never replaced without --force (get refuses it, capture takes the next
// number), and a file put at the name in place of the reservation stays.
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>

#include "FileStatus.h"
#include "HostFixture.h"
#include "UnnamedFiles.h"
#include "platform/files/PendingFile.h"

namespace qlltest {
namespace {

using namespace sim::host;
using platform::files::lookWhileTemporarilyNamedForTests;
using platform::files::NamingCall;

constexpr const char* kReservedPicture = "A:\\DCIM\\100QUILL\\IMG_0001.JPG";
const std::string kMine = "my own picture";

class HostReservedNamesTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    local = folder + "/local";
    std::filesystem::create_directory(local);
  }
  void TearDown() override {
    lookWhileTemporarilyNamedForTests({});
    HostTest::TearDown();
  }

  std::string cameraPicture() { return cardFile("DCIM\\100QUILL\\IMG_0001.JPG"); }
  // The name the camera's next shot takes, "IMG_NNNN.JPG", with `suffix`
  // before its extension.
  std::string nextShot(const std::string& suffix = "") {
    char name[32];
    std::snprintf(name, sizeof name, "IMG_%04u%s.JPG", unsigned(camera->camera().releaseStatus().lastSequenceId + 1),
                  suffix.c_str());
    return name;
  }
  // A fresh `local` holding my own private picture as `name`, if one is named.
  void freshFolder(const std::string& name = "") {
    std::filesystem::remove_all(local);
    std::filesystem::create_directory(local);
    if (name.empty()) return;
    writeText(local + "/" + name, kMine);
    ::chmod((local + "/" + name).c_str(), 0600);
  }

  std::string local;

 private:
  // New files readable by everyone: what a new file's mode then is.
  testsupport::ScopedUmask newFilesReadableByAll_{022};
};

TEST_F(HostReservedNamesTest, EveryCommandNamesItsFileWithoutReplacingWhatIsThere) {
  // The answers of file systems without the calls.
  const struct {
    int renameError;
    int linkError;
  } kRefusals[] = {{EINVAL, EPERM}, {ENOSYS, EOPNOTSUPP}, {EOPNOTSUPP, ENOSYS}};
  struct Case {
    const char* what;
    std::vector<std::string> args;
    std::string mine;  // my own private picture's name there before, if any
    int exitCode;
    std::string says;   // in out, or err for a failure
    std::string saved;  // the download's name after, if it has one
    mode_t savedMode;
    std::vector<std::string> names;  // in the folder after
  };
  const std::string picture = local + "/picture.jpg";
  for (const auto& refusal : kRefusals) {
    LocalFilesAsOn fileSystem(LocalFileSystem::withoutLinks, {{NamingCall::renameNoReplace, refusal.renameError},
                                                              {NamingCall::link, refusal.linkError}});
    // Each made as its run comes: a capture's name is the camera's next shot.
    const std::function<Case()> cases[] = {
        [&] {
          return Case{
              "get",          {"get", kReservedPicture, picture}, "", kExitOK, " -> " + picture, "picture.jpg", 0644,
              {"picture.jpg"}};
        },
        [&] {
          return Case{"get over a taken name",
                      {"get", kReservedPicture, picture},
                      "picture.jpg",
                      kExitLocalFile,
                      picture + " exists (--force replaces it)",
                      "",
                      0,
                      {"picture.jpg"}};
        },
        [&] {
          return Case{"--force get",
                      {"--force", "get", kReservedPicture, picture},
                      "picture.jpg",
                      kExitOK,
                      " -> " + picture,
                      "picture.jpg",
                      0600,
                      {"picture.jpg"}};
        },
        [&] {
          return Case{"capture", {"capture", local}, "", kExitOK, "saved as " + local + "/" + nextShot(), nextShot(),
                      0644,      {nextShot()}};
        },
        [&] {
          return Case{"capture over a taken name",
                      {"capture", local},
                      nextShot(),
                      kExitOK,
                      "saved as " + local + "/" + nextShot("-1"),
                      nextShot("-1"),
                      0644,
                      {nextShot("-1"), nextShot()}};
        },
    };
    for (const auto& made : cases) {
      const Case c = made();
      SCOPED_TRACE(std::string(c.what) + ", renames refused with " + std::strerror(refusal.renameError) +
                   ", links with " + std::strerror(refusal.linkError));
      freshFolder(c.mine);
      EXPECT_EQ(run(c.args), c.exitCode) << out << err;
      EXPECT_NE((c.exitCode == kExitOK ? out : err).find(c.says), std::string::npos) << out << err;
      EXPECT_EQ(namesIn(local), c.names) << "a temporary or a reservation stayed, or a name was replaced";
      if (!c.mine.empty() && c.mine != c.saved) {
        EXPECT_EQ(readFile(local + "/" + c.mine), kMine);
      }
      if (c.saved.empty()) continue;
      const std::string saved = readFile(local + "/" + c.saved);
      EXPECT_TRUE(c.args[0] == "capture" ? isWholeJpeg(saved) : saved == cameraPicture()) << "not the download";
      EXPECT_EQ(testsupport::lstatOf(local + "/" + c.saved).st_mode & 07777, c.savedMode);
    }
  }
}

// The instant before the finished file is renamed over its reserved name:
// the name holds an empty, private file of this run's own, the temporary
// the whole file, and a signal that would end the run by its default waits.
TEST_F(HostReservedNamesTest, AReservedNameHoldsAnEmptyFileOfTheRunsOwnWithSignalsHeldBack) {
  const std::string picture = local + "/picture.jpg";
  LocalFilesAsOn fileSystem(LocalFileSystem::withoutLinks);
  struct Seen {
    int looks = 0;
    struct stat reservation {};
    std::string temporary;
    bool held = false;
  } seen;
  lookWhileTemporarilyNamedForTests([&](const std::string& temporary) {
    ++seen.looks;
    seen.reservation = testsupport::lstatOf(picture);
    seen.temporary = readFile(temporary);
    struct sigaction now {};
    sigaction(SIGUSR1, nullptr, &now);
    seen.held = now.sa_handler != SIG_DFL;
  });
  EXPECT_EQ(run({"get", kReservedPicture, picture}), kExitOK) << err;
  EXPECT_EQ(seen.looks, 1);
  EXPECT_TRUE(S_ISREG(seen.reservation.st_mode));
  EXPECT_EQ(seen.reservation.st_size, 0);
  EXPECT_EQ(seen.reservation.st_uid, ::geteuid());
  EXPECT_EQ(seen.reservation.st_mode & 077, mode_t(0)) << "a reservation others may open";
  EXPECT_TRUE(seen.temporary == cameraPicture()) << "not the whole file";
  EXPECT_TRUE(seen.held) << "SIGUSR1 could end the run while the name is reserved";
  EXPECT_TRUE(readFile(picture) == cameraPicture());
  EXPECT_EQ(namesIn(local), std::vector<std::string>{"picture.jpg"});
}

// What another program does to the reserved name in that instant: a file
// put in the reservation's place is never replaced (get refuses the name,
// saying it was taken meanwhile, capture takes the next number); a
// reservation removed is made again, and one removed every time is said so,
// not as a name taken; a rename that fails leaves no reservation behind.
// None of it offers --force, which would help with none.
TEST_F(HostReservedNamesTest, AReservationTakenOrRemovedMeanwhileIsNeverReplacedNorLeft) {
  const std::string picture = local + "/picture.jpg";
  LocalFilesAsOn fileSystem(LocalFileSystem::withoutLinks);
  struct Case {
    const char* what;
    std::vector<std::string> args;
    std::string name;  // the name reserved
    // Done at the first look, or at every one: to the reserved name and the
    // temporary.
    std::function<void(const std::string& name, const std::string& temporary)> meanwhile;
    bool everyLook;
    int exitCode;
    std::string says;
    std::vector<std::string> names;  // in the folder after
    bool theirsStays;                // the file put at the name holds what it did
  };
  const auto theirs = [](const std::string& name, const std::string&) {
    std::filesystem::remove(name);
    writeText(name, "their picture");
  };
  const auto removed = [](const std::string& name, const std::string&) { std::filesystem::remove(name); };
  // Whatever the name reserved (a capture's comes with its shot): all but
  // the temporary, whose name begins with a dot.
  const auto reservationRemoved = [&](const std::string&, const std::string&) {
    for (const std::string& name : namesIn(local)) {
      if (name[0] != '.') std::filesystem::remove(local + "/" + name);
    }
  };
  const Case cases[] = {
      {"get, another file put in the reservation's place",
       {"get", kReservedPicture, picture},
       "picture.jpg",
       theirs,
       false,
       kExitLocalFile,
       picture + " was taken by another file during the download; that file is left as it is",
       {"picture.jpg"},
       true},
      {"capture, another file put in the reservation's place",
       {"capture", local},
       nextShot(),
       theirs,
       false,
       kExitOK,
       "saved as " + local + "/" + nextShot("-1"),
       {nextShot("-1"), nextShot()},
       true},
      {"get, the reservation removed",
       {"get", kReservedPicture, picture},
       "picture.jpg",
       removed,
       false,
       kExitOK,
       " -> " + picture,
       {"picture.jpg"},
       false},
      {"get, the reservation removed every time",
       {"get", kReservedPicture, picture},
       "picture.jpg",
       reservationRemoved,
       true,
       kExitLocalFile,
       "cannot write " + picture + ": another program removed the name again and again as this run reserved it",
       {},
       false},
      {"capture, the reservation removed every time",
       {"capture", local},
       "",
       reservationRemoved,
       true,
       kExitLocalFile,
       ": another program removed the name again and again as this run reserved it for the file); the camera keeps "
       "no copy of it",
       {},
       false},
      {"get, the rename failing (its temporary gone)",
       {"get", kReservedPicture, picture},
       "picture.jpg",
       [](const std::string&, const std::string& temporary) { std::filesystem::remove(temporary); },
       false,
       kExitLocalFile,
       "cannot write " + picture + ": No such file or directory",
       {},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    freshFolder();
    const std::string name = local + "/" + c.name;
    int looks = 0;
    lookWhileTemporarilyNamedForTests([&](const std::string& temporary) {
      if (++looks == 1 || c.everyLook) c.meanwhile(name, temporary);
    });
    EXPECT_EQ(run(c.args), c.exitCode) << out << err;
    lookWhileTemporarilyNamedForTests({});
    EXPECT_NE((c.exitCode == kExitOK ? out : err).find(c.says), std::string::npos) << out << err;
    EXPECT_EQ(err.find("--force"), std::string::npos) << "--force offered where it would not help: " << err;
    EXPECT_EQ(namesIn(local), c.names);
    if (c.theirsStays) {
      EXPECT_TRUE(readFile(name) == "their picture") << "their file was replaced";
    }
  }
}

}  // namespace
}  // namespace qlltest
