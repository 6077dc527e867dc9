// Where others may plant names: a sticky folder that others may write in
// (as /tmp, root's or another user's). A symbolic link there is followed,
// and a file there replaced or written into, only where the kernel's own
// rules for such folders would let this user (those of
// fs.protected_symlinks, fs.protected_regular and fs.protected_fifos,
// whatever the system's setting): the link's or the file's owner is this
// user or the folder's owner. Otherwise `get` refuses with words that say
// why, and `capture` takes the next free name. Anywhere else a link is
// followed and a replaced file keeps its mode and owner, as always. The
// runs here are root's, as the tests are; HostProgramFilesTest runs the
// program as another user.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "FileStatus.h"
#include "HostFixture.h"
#include "QllFixture.h"
#include "platform/files/ReachedName.h"
#include "sim/compact/ReleaseProtocol.h"
#include "sim/compact/Protocol.h"

namespace qlltest {
namespace {

using namespace sim::host;
using platform::files::actOnceReachedForTests;
using testsupport::lstatOf;
using testsupport::statOf;

constexpr const char* kStickyPicture = "A:\\DCIM\\100QUILL\\IMG_0001.JPG";
// Users whose files and links a test plants (its runs are root's).
constexpr uid_t kSharedFolderOwner = 4321;
constexpr uid_t kThirdUser = 4322;

const std::string kTheirs = "their file";
const std::string kLinkRefused =
    " is another user's in a sticky folder others may write in (as /tmp), where only this user's links and the "
    "folder owner's are followed";
const std::string kFileRefused =
    ": it is a file of another user in a sticky folder others may write in (as /tmp), where only this user's files "
    "and the folder owner's are replaced";

// The folder names are planted in.
struct SharedFolder {
  const char* what;
  mode_t mode;
  uid_t owner;
};
const SharedFolder kRootsForAll{"sticky, for all, root's (as /tmp)", 01777, 0};
const SharedFolder kUsersForAll{"sticky, for all, another user's", 01777, kSharedFolderOwner};
const SharedFolder kUsersForGroup{"sticky, for its group, another user's", 01770, kSharedFolderOwner};
const SharedFolder kNotSticky{"not sticky, for all, another user's", 0777, kSharedFolderOwner};
const SharedFolder kOwnersOnly{"sticky, for its owner only", 01755, kSharedFolderOwner};

// A name planted in a folder of a kind, by its owner, and whether this user
// (root) may use it there as the kernel's rules have it.
struct PlantedName {
  const SharedFolder& kind;
  uid_t owner;
  bool used;
};
const PlantedName kPlantedNames[] = {
    {kRootsForAll, 0, true},           {kRootsForAll, kThirdUser, false},
    {kUsersForAll, 0, true},           {kUsersForAll, kSharedFolderOwner, true},
    {kUsersForAll, kThirdUser, false}, {kUsersForGroup, kThirdUser, false},
    {kNotSticky, kThirdUser, true},    {kOwnersOnly, kThirdUser, true},
};

// Who planted a name: this user (root), the folder's owner or a third user.
const char* plantedBy(uid_t owner) {
  return owner == 0 ? "this user's" : owner == kSharedFolderOwner ? "the folder owner's" : "a third user's";
}

class HostStickyFoldersTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    if (::geteuid() != 0) GTEST_SKIP() << "planting other users' files and links takes root";
    shared = folder + "/shared";
    elsewhere = folder + "/elsewhere";
    notes = elsewhere + "/notes.txt";
  }

  // `shared` made anew as `kind` says, and `elsewhere` with a third user's
  // 0640 notes.txt, which a link in `shared` may name.
  void makeFolders(const SharedFolder& kind) {
    std::filesystem::remove_all(shared);
    std::filesystem::remove_all(elsewhere);
    std::filesystem::create_directory(shared);
    ASSERT_EQ(::chown(shared.c_str(), kind.owner, kind.owner), 0);
    ASSERT_EQ(::chmod(shared.c_str(), kind.mode), 0);
    std::filesystem::create_directory(elsewhere);
    plantFile(notes, kThirdUser, 0640);
  }
  // A file holding kTheirs at `path`, of `owner` and `mode`.
  void plantFile(const std::string& path, uid_t owner, mode_t mode) {
    writeText(path, kTheirs);
    ASSERT_EQ(::chown(path.c_str(), owner, owner), 0);
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
  }
  // A symbolic link at `path` to `target`, of `owner`.
  void plantLink(const std::string& target, const std::string& path, uid_t owner) {
    std::filesystem::create_symlink(target, path);
    ASSERT_EQ(::lchown(path.c_str(), owner, owner), 0);
  }

  std::string shared, elsewhere, notes;
  // New files readable by everyone: a mode a kept file's is told from.
  testsupport::ScopedUmask newFilesReadableByAll_{022};
};

// A link at the name that `get` is given: followed to the file it names
// (refused without --force, that file replaced with it, keeping its mode
// and owner), or not followed at all, with or without --force.
TEST_F(HostStickyFoldersTest, GetFollowsALinkThereOnlyWhereTheKernelWould) {
  for (const PlantedName& row : kPlantedNames) {
    for (bool force : {false, true}) {
      SCOPED_TRACE(std::string(row.kind.what) + ", " + plantedBy(row.owner) + " link" +
                   (force ? ", --force" : ""));
      makeFolders(row.kind);
      const std::string link = shared + "/photo.jpg";
      plantLink(notes, link, row.owner);
      std::vector<std::string> args = {"get", kStickyPicture, link};
      if (force) args.insert(args.begin(), "--force");
      const int code = run(args);
      const bool replaced = row.used && force;
      EXPECT_EQ(code, replaced ? kExitOK : kExitLocalFile) << out << err;
      if (!row.used) {
        EXPECT_NE(err.find("cannot write " + link + ": the symbolic link photo.jpg" + kLinkRefused), std::string::npos)
            << err;
        EXPECT_EQ(err.find("--force"), std::string::npos) << "--force offered where it would not help: " << err;
      } else if (!force) {
        EXPECT_NE(err.find(link + " exists (--force replaces it)"), std::string::npos) << err;
      }
      EXPECT_TRUE(readFile(notes) == (replaced ? cardFile("DCIM\\100QUILL\\IMG_0001.JPG") : kTheirs))
          << "replaced: " << replaced;
      EXPECT_EQ(statOf(notes).st_uid, kThirdUser);
      EXPECT_EQ(statOf(notes).st_mode & 07777, mode_t(0640));
      EXPECT_EQ(std::filesystem::read_symlink(link).string(), notes) << "the link itself changed";
      EXPECT_EQ(namesIn(shared), std::vector<std::string>{"photo.jpg"});
      EXPECT_EQ(namesIn(elsewhere), std::vector<std::string>{"notes.txt"});
    }
  }
}

// A regular file at the name: replaced with --force (keeping its mode and
// owner) where the kernel would let this user open it to write, or else
// left as it is: `get` refuses, saying why, `capture` takes the next free
// name and says why.
TEST_F(HostStickyFoldersTest, AFileThereIsReplacedOnlyWhereTheKernelWouldOpenIt) {
  for (const PlantedName& row : kPlantedNames) {
    const std::string label = std::string(row.kind.what) + ", " + plantedBy(row.owner) + " file";
    {
      SCOPED_TRACE(label + ", get");
      makeFolders(row.kind);
      const std::string photo = shared + "/photo.jpg";
      plantFile(photo, row.owner, 0666);
      EXPECT_EQ(run({"get", kStickyPicture, photo}), kExitLocalFile) << out << err;
      EXPECT_NE(err.find(row.used ? photo + " exists (--force replaces it)" : "cannot replace " + photo + kFileRefused),
                std::string::npos)
          << err;
      EXPECT_EQ(readFile(photo), kTheirs);
    }
    {
      SCOPED_TRACE(label + ", --force get");
      makeFolders(row.kind);
      const std::string photo = shared + "/photo.jpg";
      plantFile(photo, row.owner, 0666);
      EXPECT_EQ(run({"--force", "get", kStickyPicture, photo}), row.used ? kExitOK : kExitLocalFile) << out << err;
      if (!row.used) {
        EXPECT_NE(err.find("cannot replace " + photo + kFileRefused), std::string::npos) << err;
        EXPECT_EQ(err.find("--force"), std::string::npos) << "--force offered where it would not help: " << err;
      }
      EXPECT_TRUE(readFile(photo) == (row.used ? cardFile("DCIM\\100QUILL\\IMG_0001.JPG") : kTheirs));
      EXPECT_EQ(statOf(photo).st_uid, row.owner);
      EXPECT_EQ(statOf(photo).st_mode & 07777, mode_t(0666));
      EXPECT_EQ(namesIn(shared), std::vector<std::string>{"photo.jpg"});
    }
    {
      SCOPED_TRACE(label + ", --force capture");
      makeFolders(row.kind);
      char shot[32];
      std::snprintf(shot, sizeof shot, "IMG_%04u", unsigned(camera->camera().releaseStatus().lastSequenceId + 1));
      const std::string theirs = shared + "/" + shot + ".JPG", numbered = shared + "/" + shot + "-1.JPG";
      plantFile(theirs, row.owner, 0666);
      // While the image comes, its file is as the file it replaces, or
      // this user's own and made as a new file is: never another user's.
      std::vector<struct stat> seen;
      camera->actAtRead({sim::compact::kMessageTransferReleasedData}, 2, [&] {
        for (const OpenFile& open : filesOpenIn(shared)) seen.push_back(statOf(open.descriptor));
      });
      EXPECT_EQ(run({"--force", "capture", shared}), kExitOK) << out << err;
      ASSERT_EQ(seen.size(), 1u) << "the image's file was not seen while it came";
      EXPECT_EQ(seen[0].st_uid, row.used ? row.owner : 0u);
      EXPECT_EQ(seen[0].st_mode & 07777, mode_t(row.used ? 0666 : 0644));
      const std::string saved = row.used ? theirs : numbered;
      EXPECT_NE(out.find("saved as " + saved + "\n"), std::string::npos) << out;
      EXPECT_TRUE(isWholeJpeg(readFile(saved)));
      if (row.used) {
        EXPECT_EQ(namesIn(shared), std::vector<std::string>{std::string(shot) + ".JPG"});
        EXPECT_EQ(statOf(saved).st_uid, row.owner);
        EXPECT_EQ(statOf(saved).st_mode & 07777, mode_t(0666));
      } else {
        EXPECT_NE(err.find("cannot replace " + theirs + kFileRefused + "; the image took the next free name"),
                  std::string::npos)
            << err;
        EXPECT_EQ(readFile(theirs), kTheirs);
        EXPECT_EQ(statOf(theirs).st_uid, row.owner);
        // The shot is this user's own, made as a new file is.
        EXPECT_EQ(statOf(saved).st_uid, 0u);
        EXPECT_EQ(statOf(saved).st_mode & 07777, mode_t(0644));
      }
    }
  }
}

// A link at a tour picture's name: the picture takes the name in the
// link's place where the kernel would let this user (root) replace it, and
// else it is left as it is, with why: whether it was there at the look or
// came after it. What the link names is never written either way.
TEST_F(HostStickyFoldersTest, ATourPictureReplacesALinkThereOnlyWhereTheKernelWould) {
  const std::vector<std::uint8_t> picture{'p', 'n', 'g'};
  const std::string kLinkNotReplaced =
      ": it is a symbolic link of another user in a sticky folder others may write in (as /tmp), where only this "
      "user's links and the folder owner's are replaced";
  for (const PlantedName& row : kPlantedNames) {
    for (const bool afterTheLook : {false, true}) {
      SCOPED_TRACE(std::string(row.kind.what) + ", " + plantedBy(row.owner) + " link" +
                   (afterTheLook ? ", put there after the look" : ""));
      makeFolders(row.kind);
      const std::string png = shared + "/window.png";
      const auto plant = [&] { plantLink(notes, png, row.owner); };
      bool planted = false;
      if (afterTheLook) {
        actOnceReachedForTests([&] {
          if (!planted) plant();
          planted = true;
        });
      } else {
        plant();
      }
      std::string reason;
      const bool written = writeWholeFile(png, picture, &reason);
      actOnceReachedForTests({});
      EXPECT_EQ(written, row.used) << reason;
      if (row.used) {
        EXPECT_FALSE(std::filesystem::is_symlink(png));
        EXPECT_EQ(readFile(png), "png");
      } else {
        EXPECT_EQ(reason, "cannot replace " + png + kLinkNotReplaced +
                              (afterTheLook ? " (it came there during the download)" : ""));
        EXPECT_EQ(lstatOf(png).st_uid, row.owner);
        EXPECT_TRUE(std::filesystem::is_symlink(png));
      }
      EXPECT_EQ(readFile(notes), kTheirs);
      EXPECT_EQ(namesIn(shared), std::vector<std::string>{"window.png"});
    }
  }
}

// What else a third user may plant in root's sticky folder for all: a link
// to a folder on the way of `get`'s name or as `capture`'s folder, a link
// of theirs that this user's own link names, a FIFO of theirs. None is
// followed or written into; nothing outside `shared` changes and a capture
// shoots nothing. This user's own link on the way is followed.
TEST_F(HostStickyFoldersTest, NothingOfAnotherUserThereIsFollowedOrWrittenInto) {
  // Small enough for a FIFO's buffer: a run that wrote into the FIFO would
  // not wait for a reader to read it.
  putOnCard("DCIM\\100QUILL\\NOTE.TXT", std::vector<std::uint8_t>(100, 'n'));
  struct Row {
    const char* what;
    std::function<void()> plant;
    std::vector<std::string> args;
    int exitCode;
    std::string says;  // in err, or out for a success
  };
  const Row rows[] = {
      {"a third user's link to a folder on the way",
       [&] { plantLink(elsewhere, shared + "/pictures", kThirdUser); },
       {"--force", "get", kStickyPicture, shared + "/pictures/notes.txt"},
       kExitLocalFile,
       "cannot write " + shared + "/pictures/notes.txt: the symbolic link pictures" + kLinkRefused},
      {"a third user's link as capture's folder",
       [&] { plantLink(elsewhere, shared + "/pictures", kThirdUser); },
       {"--force", "capture", shared + "/pictures"},
       kExitLocalFile,
       "cannot save in " + shared + "/pictures: the symbolic link pictures" + kLinkRefused},
      {"this user's link naming a third user's link",
       [&] {
         plantLink(notes, shared + "/theirs", kThirdUser);
         plantLink("theirs", shared + "/mine", 0);
       },
       {"--force", "get", kStickyPicture, shared + "/mine"},
       kExitLocalFile,
       "cannot write " + shared + "/mine: the symbolic link theirs" + kLinkRefused},
      {"a third user's FIFO",
       [&] {
         ASSERT_EQ(::mkfifo((shared + "/pipe").c_str(), 0666), 0);
         ASSERT_EQ(::chown((shared + "/pipe").c_str(), kThirdUser, kThirdUser), 0);
       },
       {"get", "A:\\DCIM\\100QUILL\\NOTE.TXT", shared + "/pipe"},
       kExitLocalFile,
       "cannot write " + shared +
           "/pipe: it is a FIFO of another user in a sticky folder others may write in (as /tmp), where only this "
           "user's files and the folder owner's are written into"},
      {"a third user's link as the tour's folder",
       [&] { plantLink(elsewhere, shared + "/tour", kThirdUser); },
       {"settings", "--tour", shared + "/tour/windows"},
       kExitLocalFile,
       "cannot make " + shared + "/tour/windows: the symbolic link tour" + kLinkRefused},
      {"a third user's link as the file put",
       [&] { plantLink(notes, shared + "/photo.jpg", kThirdUser); },
       {"put", shared + "/photo.jpg", "A:\\DCIM\\100QUILL\\IMG_0009.JPG"},
       kExitLocalFile,
       "cannot read " + shared + "/photo.jpg: the symbolic link photo.jpg" + kLinkRefused},
      {"this user's own link to a folder on the way",
       [&] { plantLink(elsewhere, shared + "/pictures", 0); },
       {"--force", "get", kStickyPicture, shared + "/pictures/notes.txt"},
       kExitOK,
       " -> " + shared + "/pictures/notes.txt"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    makeFolders(kRootsForAll);
    row.plant();
    const std::vector<std::string> planted = namesIn(shared);
    // The FIFO's reader, open before the run so that no open of it waits.
    const int reader = ::open((shared + "/pipe").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    const unsigned shotsBefore = unsigned(camera->camera().releaseStatus().lastSequenceId);
    EXPECT_EQ(run(row.args), row.exitCode) << out << err;
    EXPECT_NE((row.exitCode == kExitOK ? out : err).find(row.says), std::string::npos) << out << err;
    EXPECT_EQ(unsigned(camera->camera().releaseStatus().lastSequenceId), shotsBefore) << "the camera shot";
    if (reader >= 0) {
      char byte = 0;
      EXPECT_LE(::read(reader, &byte, 1), 0) << "the FIFO was written into";
      ::close(reader);
    }
    EXPECT_EQ(namesIn(shared), planted);
    EXPECT_EQ(namesIn(elsewhere), std::vector<std::string>{"notes.txt"});
    EXPECT_TRUE(readFile(notes) == (row.exitCode == kExitOK ? cardFile("DCIM\\100QUILL\\IMG_0001.JPG") : kTheirs));
    EXPECT_EQ(statOf(notes).st_uid, kThirdUser);
  }
}

// What was looked at changed before it is used: a folder on the way
// renamed and a link of this user's put at its place naming another
// folder, in the instant after the name was reached or while the download
// runs; a third user's file put at a free name meanwhile; a FIFO swapped
// for a file after the look. The file takes its name in the folder reached
// (held open since), nothing comes to the folder the new link names, and
// neither the third user's file nor a file put where the FIFO was is
// replaced or written into.
TEST_F(HostStickyFoldersTest, WhatChangesAfterTheLookIsNotUsed) {
  putOnCard("DCIM\\100QUILL\\MVI_0001.MOV", std::vector<std::uint8_t>(1 << 20, 3));
  putOnCard("DCIM\\100QUILL\\NOTE.TXT", std::vector<std::uint8_t>(100, 'n'));
  const std::string mine = shared + "/mine", moved = shared + "/moved", movie = "A:\\DCIM\\100QUILL\\MVI_0001.MOV";
  const auto swapMine = [&] {
    std::filesystem::rename(mine, moved);
    std::filesystem::create_directory_symlink(elsewhere, mine);
  };
  enum When { afterTheLook, duringTheDownload };
  struct Row {
    const char* what;
    std::vector<std::string> args;
    When when;
    std::function<void()> change;
    int exitCode;
    std::string says;  // in err, or out for a success
    std::function<void()> expectAfter;
  };
  const auto movieInMoved = [&] {
    EXPECT_TRUE(readFile(moved + "/movie.mov") == cardFile("DCIM\\100QUILL\\MVI_0001.MOV"));
    EXPECT_EQ(statOf(moved + "/movie.mov").st_mode & 07777, mode_t(0600));
    EXPECT_EQ(namesIn(moved), std::vector<std::string>{"movie.mov"});
  };
  const Row rows[] = {
      {"--force get, a folder swapped after the look",
       {"--force", "get", movie, mine + "/movie.mov"},
       afterTheLook,
       swapMine,
       kExitOK,
       " -> " + mine + "/movie.mov",
       movieInMoved},
      {"get to a new name, a folder swapped after the look",
       {"get", movie, mine + "/new.mov"},
       afterTheLook,
       swapMine,
       kExitOK,
       " -> " + mine + "/new.mov",
       [&] {
         EXPECT_TRUE(readFile(moved + "/new.mov") == cardFile("DCIM\\100QUILL\\MVI_0001.MOV"));
         EXPECT_EQ(namesIn(moved), (std::vector<std::string>{"movie.mov", "new.mov"}));
       }},
      {"--force get, a folder swapped during the download",
       {"--force", "get", movie, mine + "/movie.mov"},
       duringTheDownload,
       swapMine,
       kExitOK,
       " -> " + mine + "/movie.mov",
       movieInMoved},
      {"--force get through this user's link, its folder swapped after the look",
       {"--force", "get", movie, shared + "/link"},
       afterTheLook,
       swapMine,
       kExitOK,
       " -> " + shared + "/link",
       movieInMoved},
      {"capture, its folder swapped after the look",
       {"capture", mine},
       afterTheLook,
       swapMine,
       kExitOK,
       "saved as " + mine + "/",
       [&] {
         const std::vector<std::string> names = namesIn(moved);
         ASSERT_EQ(names.size(), 2u) << testing::PrintToString(names);
         EXPECT_TRUE(isWholeJpeg(readFile(moved + "/" + (names[0] == "movie.mov" ? names[1] : names[0]))));
       }},
      {"--force get, a third user's file put at the free name during the download",
       {"--force", "get", movie, shared + "/new.mov"},
       duringTheDownload,
       [&] { plantFile(shared + "/new.mov", kThirdUser, 0666); },
       kExitLocalFile,
       "cannot replace " + shared + "/new.mov" + kFileRefused + " (it came there during the download)",
       [&] { EXPECT_EQ(readFile(shared + "/new.mov"), kTheirs); }},
      {"get into a FIFO swapped for a file after the look",
       {"get", "A:\\DCIM\\100QUILL\\NOTE.TXT", shared + "/pipe"},
       afterTheLook,
       [&] {
         std::filesystem::remove(shared + "/pipe");
         writeText(shared + "/pipe", kTheirs);
       },
       kExitLocalFile,
       "cannot write " + shared + "/pipe: another file was put at its name as it was opened; left as it is",
       [&] { EXPECT_EQ(readFile(shared + "/pipe"), kTheirs); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    makeFolders(kRootsForAll);
    std::filesystem::create_directory(mine);
    plantFile(mine + "/movie.mov", 0, 0600);
    plantLink("mine/movie.mov", shared + "/link", 0);
    ASSERT_EQ(::mkfifo((shared + "/pipe").c_str(), 0600), 0);
    bool changed = false;
    const auto changeOnce = [&] {
      if (!changed) row.change();
      changed = true;
    };
    if (row.when == afterTheLook) actOnceReachedForTests(changeOnce);
    if (row.when == duringTheDownload) camera->actAtRead({sim::compact::kMessageGetFile}, 2, changeOnce);
    const int code = run(row.args);
    actOnceReachedForTests({});
    EXPECT_TRUE(changed) << "the run did not come to the change";
    EXPECT_EQ(code, row.exitCode) << out << err;
    EXPECT_NE((row.exitCode == kExitOK ? out : err).find(row.says), std::string::npos) << out << err;
    row.expectAfter();
    EXPECT_EQ(namesIn(elsewhere), std::vector<std::string>{"notes.txt"});
    EXPECT_EQ(readFile(notes), kTheirs);
  }
}

}  // namespace
}  // namespace qlltest
