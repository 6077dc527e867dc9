// The preferences record, its file and the default port settings from
// camlink's resources.
#include "dialogs/Preferences.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "../tools/PascalText.h"
#include "DialogsFixture.h"
#include "FileStatus.h"
#include "HeldChild.h"
#include "PreferencesSamples.h"
#include "platform/files/DiskSpace.h"
#include "platform/files/WholeFileSave.h"
#include "tools/CameraCatalogue.h"

namespace camlink::testing {
namespace {

PrefRecord decoded(const std::string& bytes) {
  std::array<UInt8, kPrefRecordBytes> in{};
  // This copies the first in.size() bytes, so callers pass sampleFileBytes() or a string of the
  // same length.
  std::memcpy(in.data(), bytes.data(), in.size());
  return DecodePrefRecord(in);
}

// sampleRecord() as the original host wrote it: big-endian, no gaps.
std::string sampleFileBytes() {
  std::string bytes;
  // These are prefVer 0x0102, port 4, bps 0x3113 and reserve2 -3 of sampleRecord(), each as two
  // bytes, high byte first.
  bytes += std::string("\x01\x02\x00\x04\x31\x13\xFF\xFD", 8);
  std::string name("\x07Quill X", 8);
  // Length byte 7 and "Quill X" fill eight bytes, and zeros pad them to the 36-byte name field.
  bytes += name + std::string(36 - name.size(), '\0');
  // reserve[0] comes first, then 23 zero entries, then reserve[24] = -2. That makes 8 + 36 + 25 *
  // 4 = 144 bytes in all.
  bytes += std::string("\x01\x02\x03\x04", 4);
  bytes += std::string(23 * 4, '\0');
  bytes += std::string("\xFF\xFF\xFF\xFE", 4);
  return bytes;
}

class PreferencesTest : public DialogsFixture {
 protected:
  void SetUp() override {
    DialogsFixture::SetUp();
    // Each test here takes defaults and the file's name from camlink's resources, so they are
    // opened first.
    openCamlinkResources();
  }

  // The Preferences folder under the fixture's root_, where SavePref and ReadPref work in these
  // tests.
  std::filesystem::path preferencesFolder() const { return root_ / "Preferences"; }
  std::filesystem::path prefFile() const { return preferencesFolder() / kPrefFileName; }
};

TEST_F(PreferencesTest, DefaultsNameACompactCameraOfTheCatalogueOnUSB) {
  EXPECT_EQ(GetDefaultPort(), 4);
  SInt16 product = GetDefaultProductID();
  EXPECT_TRUE(AvailableProductID(product, kCompactProductListID)) << product;
  // The default bps is the default product ID itself.
  EXPECT_EQ(GetDefaultBps(), product);

  Str255 name;
  // GetDefaultName returns the buffer it was given.
  EXPECT_EQ(GetDefaultName(name), name);
  Str255 driverName;
  ChangeProductIDToDriverName(product, driverName);
  // A driver name is a kind tag followed by the model's name.
  EXPECT_EQ(text(name), text(driverName).substr(1));
}

TEST_F(PreferencesTest, InitPrefValClearsTheRecordAndFillsTheDefaults) {
  PrefRecord record;
  // The 0xEE fill shows that InitPrefVal writes every field, each reserve entry included.
  std::memset(&record, 0xEE, sizeof record);
  InitPrefVal(&record);
  // 258 is 0x0102, the version every save writes.
  EXPECT_EQ(record.prefVer, 258);
  EXPECT_EQ(record.port, GetDefaultPort());
  EXPECT_EQ(record.bps, GetDefaultBps());
  EXPECT_EQ(record.reserve2, 0);
  Str255 name{};
  GetDefaultName(name);
  EXPECT_EQ(std::memcmp(record.cameraModelName, name, kCameraModelNameBytes), 0);
  for (SInt32 value : record.reserve) EXPECT_EQ(value, 0);
}

TEST_F(PreferencesTest, TheRecordIsStoredBigEndianFieldByField) {
  EXPECT_EQ(encoded(sampleRecord()), sampleFileBytes());
  // Decoding the stored bytes and encoding them again gives the same bytes.
  EXPECT_EQ(encoded(decoded(sampleFileBytes())), sampleFileBytes());
}

TEST_F(PreferencesTest, DecodingCutsTheModelNameToItsField) {
  // Each pair is a stored length and the length kept. Lengths up to 35 stay as they are, while 36
  // and 255 are cut to 35, the most a 36-byte field holds after its length byte.
  const std::pair<UInt8, UInt8> cases[] = {{0, 0}, {35, 35}, {36, 35}, {255, 35}};
  for (auto [stored, kept] : cases) {
    std::string bytes = sampleFileBytes();
    // Byte 8 is the name's length byte, right after the four two-byte fields.
    bytes[8] = char(stored);
    EXPECT_EQ(decoded(bytes).cameraModelName[0], kept) << int(stored);
  }
}

TEST_F(PreferencesTest, SavePrefCreatesTheFileWithItsCreatorAndTypeAndWritesTheRecord) {
  std::filesystem::create_directories(preferencesFolder());
  PrefRecord record = sampleRecord();
  // SavePref writes version 258 whatever prefVer the caller gives, and it updates the caller's
  // record to match.
  record.prefVer = 7;
  ASSERT_EQ(SavePref(&record), noErr);
  EXPECT_EQ(record.prefVer, 258) << "the caller's record carries the version written";

  std::string expected = sampleFileBytes();
  // 258 stored high byte first is 0x01, 0x02. The sample already holds these bytes, so the
  // expected file equals sampleFileBytes().
  expected[0] = 0x01;
  expected[1] = 0x02;
  EXPECT_EQ(readFile(prefFile()), expected);

  FInfo info{};
  ASSERT_EQ(finderInfo(kPreferencesFolderType, kPrefFileName, info), noErr);
  EXPECT_EQ(info.fdCreator, FOUR_CHAR_CODE("VrCL"));
  EXPECT_EQ(info.fdType, FOUR_CHAR_CODE("pref"));
}

TEST_F(PreferencesTest, SavePrefCutsALongerFileToTheRecord) {
  // An older file of 200 bytes is longer than the record. After the save, the file holds exactly
  // the 144 record bytes.
  writeFile(prefFile(), std::string(200, 'x'));
  PrefRecord record = sampleRecord();
  ASSERT_EQ(SavePref(&record), noErr);
  EXPECT_EQ(readFile(prefFile()), sampleFileBytes());
}

TEST_F(PreferencesTest, SavePrefWithoutAPreferencesFolderFailsAndCreatesNone) {
  PrefRecord record = sampleRecord();
  // With the folder missing the save gives fnfErr, and SavePref does not create the folder.
  EXPECT_EQ(SavePref(&record), fnfErr);
  EXPECT_FALSE(std::filesystem::exists(preferencesFolder()));
}

TEST_F(PreferencesTest, SavePrefReportsAFailedWrite) {
  std::filesystem::create_directories(preferencesFolder());
  // 100 free bytes is less than the record needs, so the failed write is reported as dskFulErr.
  platform::files::setFreeSpaceForTests(100);
  PrefRecord record = sampleRecord();
  EXPECT_EQ(SavePref(&record), dskFulErr);
}

TEST_F(PreferencesTest, ReadPrefTakesAWholeRecordAndOtherwiseTheDefaults) {
  std::string other = sampleFileBytes();
  // Changing byte 0 only alters the version. The record is still used as read, not swapped for the
  // defaults.
  other[0] = 0x7F;  // another version is used as read
  std::string longName = sampleFileBytes();
  longName[8] = char(0xFF);
  std::string longNameKept = longName;
  longNameKept[8] = 35;
  struct Case {
    const char* what;
    bool folder;
    bool file;
    std::string contents;
    std::string expected;  // empty: the defaults
  };
  // Any file shorter than 144 bytes gives the defaults. A longer file gives its first 144 bytes.
  const Case cases[] = {
      {"no Preferences folder", false, false, "", ""},
      {"no file", true, false, "", ""},
      {"an empty file", true, true, "", ""},
      {"100 bytes", true, true, std::string(100, 'x'), ""},
      {"143 bytes", true, true, sampleFileBytes().substr(0, 143), ""},
      {"144 bytes", true, true, sampleFileBytes(), sampleFileBytes()},
      {"200 bytes", true, true, sampleFileBytes() + std::string(56, 'x'), sampleFileBytes()},
      {"another version", true, true, other, other},
      {"a name longer than its field", true, true, longName, longNameKept},
  };
  for (const Case& c : cases) {
    // Each case starts with no Preferences folder and adds only what it names.
    std::filesystem::remove_all(preferencesFolder());
    if (c.folder) std::filesystem::create_directories(preferencesFolder());
    if (c.file) writeFile(prefFile(), c.contents);
    PrefRecord record;
    // The 0xEE fill shows that ReadPref writes every field, whatever the case.
    std::memset(&record, 0xEE, sizeof record);
    ReadPref(&record);
    EXPECT_EQ(encoded(record), c.expected.empty() ? defaultsBytes() : c.expected) << c.what;
  }
}

TEST_F(PreferencesTest, WhatSavePrefWritesReadPrefReadsBack) {
  std::filesystem::create_directories(preferencesFolder());
  PrefRecord saved = sampleRecord();
  ASSERT_EQ(SavePref(&saved), noErr);
  PrefRecord read{};
  ReadPref(&read);
  // Comparing the encodings checks every field without depending on the struct's padding bytes.
  EXPECT_EQ(encoded(read), encoded(saved));
}

// A link planted under the file's name, to another owner's private file:
// the save fails, and the file it leads to keeps its bytes, owner and mode.
TEST_F(PreferencesTest, SavePrefNeverWritesThroughALinkAtItsName) {
  std::filesystem::create_directories(preferencesFolder());
  std::filesystem::create_directories(root_ / "theirs");
  writeFile(root_ / "theirs" / "notes.txt", "another owner's notes");
  ASSERT_EQ(::chown((root_ / "theirs" / "notes.txt").c_str(), kOtherOwner, kOtherOwner), 0);
  ASSERT_EQ(::chmod((root_ / "theirs" / "notes.txt").c_str(), 0600), 0);
  std::filesystem::create_symlink(root_ / "theirs" / "notes.txt", prefFile());
  // This takes a snapshot of owner, mode, link target and bytes for every item under root_. The
  // failed save must leave all of it unchanged.
  const std::map<std::string, std::string> before = itemsBelow(root_);
  PrefRecord record = sampleRecord();
  EXPECT_NE(SavePref(&record), noErr);
  EXPECT_EQ(itemsBelow(root_), before);
}

// A Preferences folder that others may change is neither read nor written
// into: not a new file, nor over the one it holds, whose record is not read.
TEST_F(PreferencesTest, SavePrefWritesNothingIntoAFolderNotTheUsersAlone) {
  const struct {
    const char* what;
    bool othersOwnIt;
    std::filesystem::perms mode;
    bool link;  // another owner's link to a folder of the user's own, at the folder's place
  } kRows[] = {
      {"another owner's folder", true, std::filesystem::perms(0755), false},
      {"a folder its group may write", false, std::filesystem::perms(0775), false},
      {"a folder everyone may write", false, std::filesystem::perms(0757), false},
      {"a sticky folder everyone may write", false, std::filesystem::perms(01777), false},
      {"another owner's link to a folder of the user's own", false, std::filesystem::perms(0700), true},
  };
  for (const auto& row : kRows) {
    for (const bool fileThere : {false, true}) {
      SCOPED_TRACE(std::string(row.what) + (fileThere ? ", a file in it" : ", no file"));
      std::filesystem::remove_all(root_ / "elsewhere");
      std::filesystem::remove_all(preferencesFolder());
      // For the link row, the real folder is made elsewhere and Preferences becomes another
      // owner's link to it.
      const std::filesystem::path folder = row.link ? root_ / "elsewhere" : preferencesFolder();
      std::filesystem::create_directories(folder);
      if (row.link) {
        std::filesystem::create_directory_symlink(folder, preferencesFolder());
        ASSERT_EQ(::lchown(preferencesFolder().c_str(), kOtherOwner, kOtherOwner), 0);
      }
      // The file is written before the mode and owner change, while the folder is still writable
      // by the user.
      if (fileThere) writeFile(folder / kPrefFileName, sampleFileBytes());
      std::filesystem::permissions(folder, row.mode);
      if (row.othersOwnIt) {
        ASSERT_EQ(::chown(folder.c_str(), kOtherOwner, kOtherOwner), 0);
      }
      const std::map<std::string, std::string> before = itemsBelow(root_);
      PrefRecord record{};
      ReadPref(&record);
      // The read gives the defaults even when the folder holds a valid file.
      EXPECT_EQ(encoded(record), defaultsBytes());
      record.port = 9;
      // The save is refused with permErr and leaves nothing under root_ changed.
      EXPECT_EQ(SavePref(&record), permErr);
      EXPECT_EQ(itemsBelow(root_), before);
    }
  }
}

// The folder checked is the folder written into: a Preferences folder
// renamed away once the save has begun, and another owner's folder put at
// its place with a link to a file of theirs, change nothing but where the
// saved file now lies.
TEST_F(PreferencesTest, SavePrefWritesIntoTheFolderItCheckedWhateverLiesAtItsPathLater) {
  std::filesystem::create_directories(preferencesFolder());
  writeFile(prefFile(), sampleFileBytes());
  const std::filesystem::path moved = root_ / "moved";
  const std::filesystem::path planted = root_ / "planted";
  std::filesystem::create_directories(planted);
  writeFile(planted / "notes.txt", "another owner's notes");
  std::filesystem::create_symlink(planted / "notes.txt", planted / kPrefFileName);
  ASSERT_EQ(::chown((planted / "notes.txt").c_str(), kOtherOwner, kOtherOwner), 0);
  ASSERT_EQ(::chown(planted.c_str(), kOtherOwner, kOtherOwner), 0);
  std::filesystem::permissions(planted, std::filesystem::perms::all);
  const std::map<std::string, std::string> plantedBefore = itemsBelow(planted);
  // The hook fires once the temporary file exists. At that moment Preferences is renamed away and
  // the planted folder is moved to its path.
  platform::files::watchSaveStepsForTests([&](platform::files::SaveStep step) {
    if (step != platform::files::SaveStep::kTemporaryMade) return;
    std::filesystem::rename(preferencesFolder(), moved);
    std::filesystem::rename(planted, preferencesFolder());
  });
  PrefRecord record = sampleRecord();
  record.port = 9;
  EXPECT_EQ(SavePref(&record), noErr);
  // The hook is cleared before the expectations, so a failure cannot leave it set.
  platform::files::watchSaveStepsForTests({});
  // The record lands in the folder that was checked, which now lies at `moved`.
  EXPECT_EQ(readFile(moved / kPrefFileName), encoded(record));
  // The planted folder is unchanged, and nothing was written through its link.
  EXPECT_EQ(itemsBelow(preferencesFolder()), plantedBefore);
}

// A save held at each of its steps, in a process that is then killed: the
// file under the name is the old one or the new one, whole (no file where
// there was none), and the next save succeeds.
TEST_F(PreferencesTest, ASaveKilledAtAnyStepLeavesTheOldFileOrTheNewOneWhole) {
  using platform::files::SaveStep;
  PrefRecord newRecord = sampleRecord();
  newRecord.port = 9;
  platform::setPascal(newRecord.cameraModelName, kCameraModelNameMaxChars, "Quill Y");
  const std::string newBytes = encoded(newRecord);
  const struct {
    const char* what;
    SaveStep killedAt;
    bool replaced;
  } kRows[] = {
      {"killed with its temporary made", SaveStep::kTemporaryMade, false},
      {"killed with the temporary given the file's access", SaveStep::kAccessKept, false},
      {"killed with the temporary written", SaveStep::kTemporaryWritten, false},
      {"killed with the file replaced", SaveStep::kFileReplaced, true},
  };
  for (const auto& row : kRows) {
    for (const bool fileThere : {false, true}) {
      SCOPED_TRACE(std::string(row.what) + (fileThere ? ", over a file" : ", a new file"));
      std::filesystem::remove_all(preferencesFolder());
      std::filesystem::create_directories(preferencesFolder());
      if (fileThere) writeFile(prefFile(), sampleFileBytes());
      {
        // The child process runs SavePref. At step killedAt it writes "held" to `say` and blocks
        // reading `wait`, and the parent kills it when `saving` leaves scope.
        testsupport::HeldChild saving([&](int say, int wait) {
          platform::files::watchSaveStepsForTests([&](SaveStep step) {
            if (step != row.killedAt) return;
            char go = 0;
            if (::write(say, "held\n", 5) == 5) (void)::read(wait, &go, 1);
          });
          PrefRecord record = newRecord;
          SavePref(&record);
          return 0;
        });
        // This confirms the child reached the step before it is killed.
        ASSERT_EQ(saving.heard(), "held");
      }  // killed here
      // Only a save killed after kFileReplaced leaves the new bytes under the name. Earlier steps
      // leave the old file, or no file if there was none.
      if (row.replaced) {
        EXPECT_EQ(readFile(prefFile()), newBytes);
      } else if (fileThere) {
        EXPECT_EQ(readFile(prefFile()), sampleFileBytes());
      } else {
        EXPECT_FALSE(std::filesystem::exists(prefFile()));
      }
      PrefRecord record = newRecord;
      // A killed save leaves nothing behind that blocks the next save at the same name.
      EXPECT_EQ(SavePref(&record), noErr);
      EXPECT_EQ(readFile(prefFile()), newBytes);
    }
  }
}

// Resources of a test's own: odd defaults, or none at all.
class PreferenceResourcesTest : public DialogsFixture {};

TEST_F(PreferenceResourcesTest, DefaultsKeepTheLow16BitsAndANameOf35Characters) {
  useResources({stringList(kPrefDefaultsStrID, {"70000", "0", std::string(60, 'N'), "-1"})});
  // The port default keeps only the low 16 bits: 70000 & 0xFFFF is 4464.
  EXPECT_EQ(GetDefaultPort(), SInt16(70000 & 0xFFFF));
  EXPECT_EQ(GetDefaultProductID(), -1);
  EXPECT_EQ(GetDefaultBps(), -1);
  // The 40-byte buffer is filled with 0xEE to show that nothing past the 36-byte field is written.
  // The 60-character name is cut to 35.
  std::array<UInt8, 40> name;
  name.fill(0xEE);
  GetDefaultName(name.data());
  EXPECT_EQ(text(name.data()), std::string(35, 'N'));
  EXPECT_EQ(name[36], 0xEE) << "nothing past the 36-byte field";
}

TEST_F(PreferenceResourcesTest, WithoutCreatorResourcesTheFileHasTypeAndCreator0) {
  // Only the file name resource is given. With no creator resources, the saved file gets creator
  // and type 0.
  useResources({stringList(kPrefFileNameStrID, {"prefs"})});
  std::filesystem::create_directories(root_ / "Preferences");
  PrefRecord record = sampleRecord();
  ASSERT_EQ(SavePref(&record), noErr);
  FInfo info{};
  ASSERT_EQ(finderInfo(kPreferencesFolderType, "prefs", info), noErr);
  EXPECT_EQ(info.fdCreator, 0u);
  EXPECT_EQ(info.fdType, 0u);
}

TEST_F(PreferenceResourcesTest, WithoutResourcesNoFileIsNamedAndTheDefaultsAreEmpty) {
  std::filesystem::create_directories(root_ / "Preferences");
  PrefRecord record = sampleRecord();
  // With no resources no file name exists, so the save gives bdNamErr and the folder stays empty.
  EXPECT_EQ(SavePref(&record), bdNamErr);
  EXPECT_TRUE(std::filesystem::is_empty(root_ / "Preferences"));

  // ReadPref still gives version 258 but zero defaults and an empty name.
  ReadPref(&record);
  EXPECT_EQ(record.prefVer, 258);
  EXPECT_EQ(record.port, 0);
  EXPECT_EQ(record.bps, 0);
  EXPECT_EQ(record.cameraModelName[0], 0);
}

}  // namespace
}  // namespace camlink::testing
