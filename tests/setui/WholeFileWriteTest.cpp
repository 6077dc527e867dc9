// A settings file is saved through a temporary file beside it. The save
// touches no other file in the folder, whatever its name (a person's
// "~Studio.pfd" included), two saves never share a temporary, a temporary
// left by a save that never ended neither stops the next save nor shows as
// a settings file, and a save that fails leaves every file as it was.
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "AppleEvents.h"
#include "Navigation.h"
#include "ToneCurveTestSupport.h"
#include "WithoutUnnamedFiles.h"
#include "platform/files/DiskSpace.h"
#include "platform/files/FinderInfoStore.h"
#include "setui/common/PersonalFunctionFile.h"
#include "setui/common/PluginOpenDialog.h"

namespace setuitest {
namespace {

constexpr OSType kSettingsFileType = FOUR_CHAR_CODE(".PFD");
constexpr OSType kSettingsFileCreator = FOUR_CHAR_CODE("Orva");

std::vector<UInt8> settingsBytesOf(const std::string& text) { return {text.begin(), text.end()}; }

// Every item of the folder (the platform's own hidden records aside) with
// its contents; a folder holds "<folder>", a FIFO "<FIFO>", a symbolic link
// "<link to NAME>".
std::map<std::string, std::string> folderContents(const std::filesystem::path& folder) {
  std::map<std::string, std::string> items;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(".platform-", 0) == 0) continue;
    if (entry.is_symlink()) {
      items[name] = "<link to " + std::filesystem::read_symlink(entry.path()).string() + ">";
      continue;
    }
    if (entry.is_directory()) {
      items[name] = "<folder>";
      continue;
    }
    if (entry.is_fifo()) {
      items[name] = "<FIFO>";
      continue;
    }
    std::ifstream in(entry.path(), std::ios::binary);
    items[name] = std::string(std::istreambuf_iterator<char>(in), {});
  }
  return items;
}

// The first 30 bytes of a name, as two long names share them.
const std::string kLongStem = "Studio portraits, north light ";

class WholeFileWriteTest : public SetuiTest {
 protected:
  // Empties the folder; it stays the current folder.
  void emptyFolder() const {
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) std::filesystem::remove_all(entry);
  }
  FInfo finderInfoOf(const std::string& name) const {
    const FSSpec spec = folder.SpecOf(name);
    FInfo info{};
    EXPECT_EQ(FSpGetFInfo(&spec, &info), noErr) << name;
    return info;
  }

  // Saves "the new settings" as `target`, new or over "the old settings",
  // in a folder holding only a person's files named `neighbours`: the save
  // succeeds, and the folder then holds the person's files as they were,
  // the target with the new bytes and the settings type, and nothing else.
  void expectSavedBeside(const std::string& target, const std::vector<std::string>& neighbours, bool existing) const {
    emptyFolder();
    std::map<std::string, std::string> expected;
    for (const std::string& name : neighbours) {
      expected[name] = "a person's own bytes of " + name;
      folder.Write(name, settingsBytesOf(expected[name]));
    }
    if (existing) folder.Write(target, settingsBytesOf("the old settings"));
    EXPECT_EQ(setui::WriteWholeFile(folder.SpecOf(target), settingsBytesOf("the new settings"), kSettingsFileType,
                                    kSettingsFileCreator),
              setui::kPFnFileOK);
    expected[target] = "the new settings";
    EXPECT_EQ(folderContents(folder.Path()), expected);
    if (!std::filesystem::is_regular_file(folder.Path() / target)) return;
    const FInfo info = finderInfoOf(target);
    EXPECT_EQ(info.fdType, kSettingsFileType);
    EXPECT_EQ(info.fdCreator, kSettingsFileCreator);
  }

  FileFolder folder;
};

// A person's files beside the target, named as a temporary might be, are
// never opened or deleted; the target holds the new bytes, new or replaced,
// and no temporary is left.
TEST_F(WholeFileWriteTest, APersonsFilesBesideTheTargetSurviveTheSave) {
  const struct {
    std::string target;
    std::vector<std::string> neighbours;
  } kRows[] = {
      {"Studio.pfd", {"~Studio.pfd", "~Studio.pfd.1", "~Studio.pfd.2"}},
      {kLongStem + "one.pfd", {"~" + kLongStem, "~" + kLongStem.substr(0, 24) + ".1"}},
  };
  for (const auto& row : kRows) {
    for (bool existing : {false, true}) {
      SCOPED_TRACE(row.target + (existing ? ", replaced" : ", new"));
      expectSavedBeside(row.target, row.neighbours, existing);
    }
  }
}

// Every length a name may have, and names of which a temporary "~", the
// first 24 bytes and "." with a number would be the name itself: each
// saves, new and replaced, reads back and leaves no temporary.
TEST_F(WholeFileWriteTest, EveryNameSavesAndLeavesNoTemporary) {
  struct Row {
    std::string what;
    std::string target;
    std::vector<std::string> neighbours;
  };
  const std::string kTildes(25, '~');
  std::vector<Row> rows = {
      {"its own first temporary", kTildes + ".1", {}},
      {"its own second temporary, the first taken", kTildes + ".2", {kTildes + ".1"}},
  };
  const std::string kLongestName = "Studio portraits in the north light, winter session, 14th A.pfd";
  ASSERT_EQ(kLongestName.size(), 63u);
  for (std::size_t length = 1; length <= kLongestName.size(); ++length) {
    rows.push_back({std::to_string(length) + " bytes", kLongestName.substr(kLongestName.size() - length), {}});
  }
  for (const Row& row : rows) {
    for (bool existing : {false, true}) {
      SCOPED_TRACE(row.what + ": \"" + row.target + (existing ? "\", replaced" : "\", new"));
      expectSavedBeside(row.target, row.neighbours, existing);
    }
  }
}

// Two saves at the same moment, of names whose first 30 bytes are the
// same: every save succeeds and each file holds its own bytes.
TEST_F(WholeFileWriteTest, TwoSavesOfLongNamesSharingThirtyBytesBothSucceed) {
  const std::string kNames[2] = {kLongStem + "one.pfd", kLongStem + "two.pfd"};
  const FSSpec specs[2] = {folder.SpecOf(kNames[0]), folder.SpecOf(kNames[1])};
  constexpr int kSaves = 200;
  int failed[2] = {0, 0};
  auto saveOften = [&](int which) {
    for (int round = 0; round < kSaves; ++round) {
      const std::string text = kNames[which] + " saved " + std::to_string(round);
      if (setui::WriteWholeFile(specs[which], settingsBytesOf(text), kSettingsFileType, kSettingsFileCreator) !=
          setui::kPFnFileOK)
        ++failed[which];
    }
  };
  std::thread other(saveOften, 1);
  saveOften(0);
  other.join();
  EXPECT_EQ(failed[0], 0);
  EXPECT_EQ(failed[1], 0);
  const std::string last = " saved " + std::to_string(kSaves - 1);
  EXPECT_EQ(folderContents(folder.Path()),
            (std::map<std::string, std::string>{{kNames[0], kNames[0] + last}, {kNames[1], kNames[1] + last}}));
}

// Saves while the process may write no byte to a file: the first write
// ends the process.
void saveWithNoByteAllowed(const FSSpec& target) {
  const rlimit none{0, 0};
  setrlimit(RLIMIT_FSIZE, &none);
  setui::WriteWholeFile(target, settingsBytesOf("the new settings"), kSettingsFileType, kSettingsFileCreator);
}

// A save that dies part-way (the process may write no byte to a file)
// leaves the file as it was. Where the file system makes unnamed files it
// leaves nothing else. Where it makes none, its temporary stays behind: the
// file dialog does not show it as a settings file, and the next save of the
// file succeeds and removes it.
TEST_F(WholeFileWriteTest, ADeadSaveLeavesNoTemporaryOrOneTheNextSaveRemoves) {
  GTEST_FLAG_SET(death_test_style, "fast");
  for (const bool unnamedFiles : {true, false}) {
    SCOPED_TRACE(unnamedFiles ? "a file system that makes unnamed files" : "one that makes none");
    emptyFolder();
    std::optional<testsupport::WithoutUnnamedFiles> namedTemporaries;
    if (!unnamedFiles) namedTemporaries.emplace();
    folder.Write("Studio.pfd", settingsBytesOf("the old settings"));
    const FSSpec target = folder.SpecOf("Studio.pfd");
    EXPECT_EXIT(saveWithNoByteAllowed(target), ::testing::KilledBySignal(SIGXFSZ), "");
    std::map<std::string, std::string> left = folderContents(folder.Path());
    EXPECT_EQ(left["Studio.pfd"], "the old settings");
    left.erase("Studio.pfd");
    ASSERT_EQ(left.size(), unnamedFiles ? 0u : 1u);
    const std::map<std::string, std::string> expected = {{"Studio.pfd", "the new settings"}};
    for (const auto& [leftover, bytes] : left) {
      FSSpec spec = folder.SpecOf(leftover);
      AEDesc item{typeNull, nullptr};
      ASSERT_EQ(AECreateDesc(typeFSS, &spec, sizeof spec, &item), noErr);
      NavFileOrFolderInfo about{};
      about.fileAndFolder.fileInfo.finderInfo = finderInfoOf(leftover);
      EXPECT_FALSE(setui::ShowsInOpenDialog(&item, &about, kNavFilteringBrowserList, kSettingsFileType, "pfd"))
          << leftover;
      AEDisposeDesc(&item);
    }
    ASSERT_EQ(
        setui::WriteWholeFile(target, settingsBytesOf("the new settings"), kSettingsFileType, kSettingsFileCreator),
        setui::kPFnFileOK);
    EXPECT_EQ(folderContents(folder.Path()), expected);
  }
}

// Saves over `target` as a person who is not the system's administrator
// (whose writes no mode stops): as the unprivileged user when run as the
// administrator. Exits with 0 when the save answered a failure.
[[noreturn]] void saveAsAnUnprivilegedPerson(const FSSpec& target) {
  constexpr uid_t kUnprivileged = 65534;
  if (::geteuid() == 0 && (::setgid(kUnprivileged) != 0 || ::setuid(kUnprivileged) != 0)) std::_Exit(2);
  const UInt32 result =
      setui::WriteWholeFile(target, settingsBytesOf("the new settings"), kSettingsFileType, kSettingsFileCreator);
  std::_Exit(result == setui::kPFnFileIOFailed ? 0 : 1);
}

// A settings file whose write bits are cleared is locked: a save over it
// fails and leaves it as it was, though its folder would let the person
// make, rename and swap files in it. A folder the person may not write
// takes no save, of a new file or over one the person may write.
TEST_F(WholeFileWriteTest, ALockedFileOrFolderTakesNoSave) {
  GTEST_FLAG_SET(death_test_style, "fast");
  using std::filesystem::perms;
  constexpr perms kReadOnly = perms::owner_read | perms::group_read | perms::others_read;
  constexpr perms kOpenFolder = perms::all;
  constexpr perms kReadOnlyFolder = kReadOnly | perms::owner_exec | perms::group_exec | perms::others_exec;
  const struct {
    const char* what;
    std::optional<perms> file;  // nullopt: no file yet
    perms folder;
  } kRows[] = {
      {"a locked file", kReadOnly, kOpenFolder},
      {"a read-only folder, its file writable", perms::all, kReadOnlyFolder},
      {"a read-only folder, a new file", std::nullopt, kReadOnlyFolder},
  };
  const FSSpec target = folder.SpecOf("Studio.pfd");
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.what);
    std::filesystem::permissions(folder.Path(), perms::all);
    emptyFolder();
    if (row.file) {
      folder.Write("Studio.pfd", settingsBytesOf("the old settings"));
      FInfo settingsFile{};
      settingsFile.fdType = kSettingsFileType;
      settingsFile.fdCreator = kSettingsFileCreator;
      ASSERT_EQ(FSpSetFInfo(&target, &settingsFile), noErr);
      std::filesystem::permissions(folder.Path() / "Studio.pfd", *row.file);
    }
    std::filesystem::permissions(folder.Path(), row.folder);
    const std::map<std::string, std::string> before = folderContents(folder.Path());
    EXPECT_EXIT(saveAsAnUnprivilegedPerson(target), ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(folderContents(folder.Path()), before);
  }
  std::filesystem::permissions(folder.Path(), perms::all);
}

// A shared folder on a file system that keeps types in records beside the
// files, where the settings file (which everyone may write) has a type
// record another person owns: the save swaps the new contents in, cannot
// give the file its type, and swaps the old contents back. The save fails,
// the file keeps its old bytes and type, and no temporary is left.
TEST_F(WholeFileWriteTest, ASaveWhoseTypeCannotBeGivenAfterTheSwapPutsTheOldFileBack) {
  GTEST_FLAG_SET(death_test_style, "fast");
  using std::filesystem::perms;
  const std::string kOldBytes = std::string("the old settings\0\xFF\r\n", 20);
  platform::files::setExtendedAttributesAvailableForTests(false);
  folder.Write("Studio.pfd", settingsBytesOf(kOldBytes));
  const FSSpec target = folder.SpecOf("Studio.pfd");
  FInfo settingsFile{};
  settingsFile.fdType = kSettingsFileType;
  settingsFile.fdCreator = kSettingsFileCreator;
  ASSERT_EQ(FSpSetFInfo(&target, &settingsFile), noErr);
  const std::filesystem::path records = folder.Path() / ".platform-finderinfo";
  ASSERT_TRUE(std::filesystem::is_regular_file(records / "Studio.pfd"));
  std::filesystem::permissions(folder.Path(), perms::all);
  constexpr perms kEveryoneWrites = perms::owner_read | perms::owner_write | perms::group_read | perms::group_write |
                                    perms::others_read | perms::others_write;
  std::filesystem::permissions(folder.Path() / "Studio.pfd", kEveryoneWrites);
  std::filesystem::permissions(records, perms::all);
  // Read-only: the person may not write it, whoever runs the tests.
  std::filesystem::permissions(records / "Studio.pfd", perms::owner_read | perms::group_read | perms::others_read);

  EXPECT_EXIT(saveAsAnUnprivilegedPerson(target), ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(folderContents(folder.Path()), (std::map<std::string, std::string>{{"Studio.pfd", kOldBytes}}));
  const FInfo info = finderInfoOf("Studio.pfd");
  EXPECT_EQ(info.fdType, kSettingsFileType);
  EXPECT_EQ(info.fdCreator, kSettingsFileCreator);
  EXPECT_EQ(folderContents(records), (std::map<std::string, std::string>{{"Studio.pfd", ".PFDOrva"}}))
      << "the temporary's type record was left";
  platform::files::setExtendedAttributesAvailableForTests(true);
}

// A save that fails part-way, or that finds no file of its own under the
// name, leaves the target (or its absence) and the person's files beside it
// as they were, and no temporary behind. A symbolic link is no file of its
// own: the person's file it leads to keeps its bytes, type and creator.
TEST_F(WholeFileWriteTest, AFailedSaveLeavesEveryFileAsItWas) {
  enum class Target { kNone, kOldSettings, kFolder, kFifo, kLink };
  // A file of another program that a link under the settings file's name leads to.
  const FInfo kPersonsFileInfo{FOUR_CHAR_CODE("note"), FOUR_CHAR_CODE("Prsn"), 0, {0, 0}, 0};
  const struct {
    const char* what;
    Target target;
    std::int64_t freeBytes;
    bool typeRecordRefused;
  } kRows[] = {
      {"disk full, file replaced", Target::kOldSettings, 5, false},
      {"disk full, new file", Target::kNone, 5, false},
      {"disk full before the first byte", Target::kOldSettings, 0, false},
      {"a folder of the file's name", Target::kFolder, platform::files::kNoFreeSpaceLimit, false},
      {"a FIFO of the file's name", Target::kFifo, platform::files::kNoFreeSpaceLimit, false},
      {"a symbolic link of the file's name", Target::kLink, platform::files::kNoFreeSpaceLimit, false},
      {"the file's type cannot be kept", Target::kOldSettings, platform::files::kNoFreeSpaceLimit, true},
  };
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.what);
    emptyFolder();
    folder.Write("~Studio.pfd", settingsBytesOf("a person's own bytes"));
    const std::filesystem::path target = folder.Path() / "Studio.pfd";
    if (row.target == Target::kOldSettings) folder.Write("Studio.pfd", settingsBytesOf("the old settings"));
    if (row.target == Target::kFolder) std::filesystem::create_directory(target);
    if (row.target == Target::kFifo) {
      ASSERT_EQ(::mkfifo(target.c_str(), 0666), 0);
    }
    if (row.target == Target::kLink) {
      folder.Write("Linked.pfd", settingsBytesOf("a person's own bytes"));
      const FSSpec linked = folder.SpecOf("Linked.pfd");
      ASSERT_EQ(FSpSetFInfo(&linked, &kPersonsFileInfo), noErr);
      std::filesystem::create_symlink("Linked.pfd", target);
    }
    if (row.typeRecordRefused) {
      // Where the file system keeps no extended attributes, types are kept
      // in records beside the files: a folder where the file's record goes
      // refuses every type written for it.
      platform::files::setExtendedAttributesAvailableForTests(false);
      std::filesystem::create_directories(folder.Path() / ".platform-finderinfo" / "Studio.pfd");
    }
    const std::map<std::string, std::string> before = folderContents(folder.Path());
    platform::files::setFreeSpaceForTests(row.freeBytes);
    EXPECT_EQ(setui::WriteWholeFile(folder.SpecOf("Studio.pfd"), settingsBytesOf("the new settings"), kSettingsFileType,
                                    kSettingsFileCreator),
              setui::kPFnFileIOFailed);
    platform::files::setFreeSpaceForTests(platform::files::kNoFreeSpaceLimit);
    platform::files::setExtendedAttributesAvailableForTests(true);
    EXPECT_EQ(folderContents(folder.Path()), before);
    if (row.target == Target::kLink) {
      const FInfo linked = finderInfoOf("Linked.pfd");
      EXPECT_EQ(linked.fdType, kPersonsFileInfo.fdType);
      EXPECT_EQ(linked.fdCreator, kPersonsFileInfo.fdCreator);
    }
  }
}

}  // namespace
}  // namespace setuitest
