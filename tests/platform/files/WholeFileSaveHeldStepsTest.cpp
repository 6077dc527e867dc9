// A whole-file save held at each of its steps while the folder changes
// under it, as another user who may write in the folder changes it (the
// folder writable by all without the sticky bit), or while its process is
// killed: the temporary is the user's alone until it takes the file's bits,
// nothing is ever written through a name, and nothing of the save is left
// behind where the file system makes unnamed files.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "FileStatus.h"
#include "FilesFixture.h"
#include "FolderSnapshot.h"
#include "HeldChild.h"
#include "WithoutUnnamedFiles.h"
#include "platform/files/WholeFileSave.h"

namespace platform::files::testing {
namespace {

namespace fs = std::filesystem;

constexpr OSType kHeldType = FOUR_CHAR_CODE("TEXT");
constexpr OSType kHeldCreator = FOUR_CHAR_CODE("Orva");
const std::string kVictimBytes = "another file's bytes";

constexpr SaveStep kHeldSteps[] = {SaveStep::kTemporaryMade, SaveStep::kAccessKept, SaveStep::kTemporaryWritten};

const char* describe(SaveStep step) {
  switch (step) {
    case SaveStep::kTemporaryMade:
      return "held with its temporary made";
    case SaveStep::kAccessKept:
      return "held with the temporary given the file's access";
    case SaveStep::kTemporaryWritten:
      return "held with the temporary written";
    case SaveStep::kFileReplaced:
      return "held with the file replaced";
  }
  return "";
}

// The modes of the regular files of `folder` this process holds open but
// for `except`: a save's temporary, named or not.
std::vector<mode_t> modesOfOpenFilesIn(const fs::path& folder, const std::string& except) {
  std::vector<mode_t> modes;
  for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
    std::error_code error;
    const fs::path target = fs::read_symlink(entry.path(), error);
    if (error || target.parent_path() != folder || target.filename() == except) continue;
    const struct stat info = testsupport::statOf(entry.path());
    if (S_ISREG(info.st_mode)) modes.push_back(info.st_mode & 07777);
  }
  return modes;
}

class WholeFileSaveHeldStepsTest : public FilesFixture {
 protected:
  void SetUp() override {
    FilesFixture::SetUp();
    ASSERT_EQ(::chmod(root_.c_str(), 0777), 0);
  }

  // Saves the new bytes as Saved.pfd, calling `meanwhile` once the save
  // reaches `step`.
  OSErr saveHeldAt(SaveStep step, const std::function<void()>& meanwhile) {
    watchSaveStepsForTests([&](SaveStep reached) {
      if (reached == step) meanwhile();
    });
    const OSErr err =
        saveWholeFile(specFor("Saved.pfd"), {reinterpret_cast<const UInt8*>(kNewBytes.data()), kNewBytes.size()},
                      kHeldType, kHeldCreator);
    watchSaveStepsForTests({});
    return err;
  }

  // Empties the folder; the file to be saved is there with the old bytes
  // (mode `mode`) when `existing`.
  void freshFolder(bool existing, mode_t mode = 0644) {
    for (const auto& entry : fs::directory_iterator(root_)) fs::remove_all(entry);
    if (!existing) return;
    writeFile("Saved.pfd", kOldBytes);
    ASSERT_EQ(::chmod((root_ / "Saved.pfd").c_str(), mode), 0);
  }

  // Calls `check` for a save held at each step, new or over a file, on a
  // file system with unnamed files and on one without, in a fresh folder
  // holding the old file when one is replaced and another file, "Victim".
  void forEachHeldSave(const std::function<void(bool unnamedFiles, SaveStep step, bool existing)>& check) {
    for (const bool unnamedFiles : {true, false}) {
      for (const SaveStep step : kHeldSteps) {
        for (const bool existing : {false, true}) {
          SCOPED_TRACE(std::string(unnamedFiles ? "unnamed temporaries, " : "named temporaries, ") + describe(step) +
                       (existing ? ", a file replaced" : ", a new file"));
          std::optional<testsupport::WithoutUnnamedFiles> namedTemporaries;
          if (!unnamedFiles) namedTemporaries.emplace();
          freshFolder(existing);
          writeFile("Victim", kVictimBytes);
          check(unnamedFiles, step, existing);
        }
      }
    }
  }

  // New files readable by everyone: what the temporary must not be.
  testsupport::ScopedUmask newFilesReadableByAll_{022};
};

// Another user swaps every name the save may have made in the folder for a
// link to a file of the user's: the save never writes through it, and never
// puts it at the file's name. Where the temporary has no name there is
// nothing to swap and the save is done; a named temporary that was swapped
// fails the save, the file (or its absence) as it was and the link left.
TEST_F(WholeFileSaveHeldStepsTest, ATemporarySwappedForALinkGetsNoByteAndNeverTheName) {
  forEachHeldSave([&](bool unnamedFiles, SaveStep step, bool existing) {
    std::vector<std::string> swapped;
    const OSErr err = saveHeldAt(step, [&] {
      for (const auto& entry : fs::directory_iterator(root_)) {
        const std::string name = entry.path().filename();
        if (name == "Saved.pfd" || name == "Victim") continue;
        fs::remove(entry.path());
        fs::create_symlink("Victim", entry.path());
        swapped.push_back(name);
      }
    });
    EXPECT_EQ(swapped.size(), unnamedFiles ? 0u : 1u) << ::testing::PrintToString(swapped);
    std::map<std::string, std::string> expected = {{"Victim", "file " + kVictimBytes}};
    for (const std::string& name : swapped) expected[name] = "link to Victim";
    if (unnamedFiles) {
      EXPECT_EQ(err, noErr);
      expected["Saved.pfd"] = "file " + kNewBytes;
    } else {
      EXPECT_EQ(err, fnfErr);
      if (existing) expected["Saved.pfd"] = "file " + kOldBytes;
    }
    EXPECT_EQ(testsupport::folderSnapshot(root_), expected);
  });
}

// The temporary is the user's alone (0600) from the moment it is made,
// whatever the creation mask lets new files be, until it is given the
// replaced file's bits before the first byte, or a new file's once written.
TEST_F(WholeFileSaveHeldStepsTest, TheTemporaryIsTheUsersAloneUntilItTakesTheFilesBits) {
  const struct {
    SaveStep step;
    std::optional<mode_t> replaced;  // none: a new file
    mode_t temporary;
  } kRows[] = {
      {SaveStep::kTemporaryMade, std::nullopt, 0600},    {SaveStep::kTemporaryMade, 0644, 0600},
      {SaveStep::kAccessKept, std::nullopt, 0600},       {SaveStep::kAccessKept, 0640, 0640},
      {SaveStep::kTemporaryWritten, std::nullopt, 0644}, {SaveStep::kTemporaryWritten, 0640, 0640},
  };
  for (const bool unnamedFiles : {true, false}) {
    for (const auto& row : kRows) {
      SCOPED_TRACE(std::string(unnamedFiles ? "unnamed temporaries, " : "named temporaries, ") + describe(row.step) +
                   (row.replaced ? ", a file replaced" : ", a new file"));
      std::optional<testsupport::WithoutUnnamedFiles> namedTemporaries;
      if (!unnamedFiles) namedTemporaries.emplace();
      freshFolder(row.replaced.has_value(), row.replaced.value_or(0));
      std::vector<mode_t> seen;
      EXPECT_EQ(saveHeldAt(row.step, [&] { seen = modesOfOpenFilesIn(root_, "Saved.pfd"); }), noErr);
      EXPECT_EQ(seen, std::vector<mode_t>{row.temporary});
      EXPECT_EQ(testsupport::folderSnapshot(root_),
                (std::map<std::string, std::string>{{"Saved.pfd", "file " + kNewBytes}}));
    }
  }
}

// A link put at the name while the save is held: a new file does not take
// the name (dupFNErr), nor does one that replaces the file looked at (a
// link is no data file: fnfErr); the link stays, the file it leads to gets
// no byte, and no temporary is left either way.
TEST_F(WholeFileSaveHeldStepsTest, ALinkPutAtTheNameMidSaveGetsNoByteAndLeavesNoTemporary) {
  forEachHeldSave([&](bool, SaveStep step, bool existing) {
    const OSErr err = saveHeldAt(step, [&] {
      fs::remove(root_ / "Saved.pfd");
      fs::create_symlink("Victim", root_ / "Saved.pfd");
    });
    EXPECT_EQ(err, existing ? OSErr(fnfErr) : OSErr(dupFNErr));
    EXPECT_EQ(testsupport::folderSnapshot(root_),
              (std::map<std::string, std::string>{{"Victim", "file " + kVictimBytes}, {"Saved.pfd", "link to Victim"}}));
  });
}

// A save whose process is killed (SIGKILL) at any step leaves the old file
// or the new one whole under the name, and nothing else in the folder where
// the file system makes unnamed files.
TEST_F(WholeFileSaveHeldStepsTest, ASaveKilledAtAnyStepLeavesNothingBehind) {
  for (const SaveStep step :
       {SaveStep::kTemporaryMade, SaveStep::kAccessKept, SaveStep::kTemporaryWritten, SaveStep::kFileReplaced}) {
    for (const bool existing : {false, true}) {
      SCOPED_TRACE(std::string(describe(step)) + (existing ? ", a file replaced" : ", a new file"));
      freshFolder(existing);
      {
        testsupport::HeldChild saving([&](int say, int wait) {
          (void)saveHeldAt(step, [&] {
            char go = 0;
            if (::write(say, "held\n", 5) == 5) (void)::read(wait, &go, 1);
          });
          return 0;
        });
        ASSERT_EQ(saving.heard(), "held");
      }  // killed here
      std::map<std::string, std::string> expected;
      if (step == SaveStep::kFileReplaced) {
        expected["Saved.pfd"] = "file " + kNewBytes;
      } else if (existing) {
        expected["Saved.pfd"] = "file " + kOldBytes;
      }
      EXPECT_EQ(testsupport::folderSnapshot(root_), expected);
    }
  }
}

}  // namespace
}  // namespace platform::files::testing
