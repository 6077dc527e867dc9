// The preferences record, its file and the default port settings from
// camlink's resources.
#include "dialogs/Preferences.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

#include "../tools/PascalText.h"
#include "DialogsFixture.h"
#include "platform/files/DiskSpace.h"
#include "tools/CameraCatalogue.h"

namespace camlink::testing {
namespace {

constexpr char kPrefFileName[] = "camlink Preferences";

std::string encoded(const PrefRecord& record) {
  std::array<UInt8, kPrefRecordBytes> bytes{};
  EncodePrefRecord(record, bytes);
  return std::string(bytes.begin(), bytes.end());
}

PrefRecord decoded(const std::string& bytes) {
  std::array<UInt8, kPrefRecordBytes> in{};
  std::memcpy(in.data(), bytes.data(), in.size());
  return DecodePrefRecord(in);
}

// A record with a value in every kind of field and both ends of `reserve`.
PrefRecord sampleRecord() {
  PrefRecord record{};
  record.prefVer = 0x0102;
  record.port = 4;
  record.bps = 0x3113;
  record.reserve2 = -3;
  platform::setPascal(record.cameraModelName, kCameraModelNameMaxChars, "Quill X");
  record.reserve[0] = 0x01020304;
  record.reserve[24] = -2;
  return record;
}

// sampleRecord() as the original host wrote it: big-endian, no gaps.
std::string sampleFileBytes() {
  std::string bytes;
  bytes += std::string("\x01\x02\x00\x04\x31\x13\xFF\xFD", 8);
  std::string name("\x07Quill X", 8);
  bytes += name + std::string(36 - name.size(), '\0');
  bytes += std::string("\x01\x02\x03\x04", 4);
  bytes += std::string(23 * 4, '\0');
  bytes += std::string("\xFF\xFF\xFF\xFE", 4);
  return bytes;
}

class PreferencesTest : public DialogsFixture {
 protected:
  void SetUp() override {
    DialogsFixture::SetUp();
    openCamlinkResources();
  }

  std::filesystem::path preferencesFolder() const { return root_ / "Preferences"; }
  std::filesystem::path prefFile() const { return preferencesFolder() / kPrefFileName; }

  std::string defaultsBytes() {
    PrefRecord defaults;
    InitPrefVal(&defaults);
    return encoded(defaults);
  }
};

TEST_F(PreferencesTest, DefaultsNameACompactCameraOfTheCatalogueOnUSB) {
  EXPECT_EQ(GetDefaultPort(), 4);
  SInt16 product = GetDefaultProductID();
  EXPECT_TRUE(AvailableProductID(product, kCompactProductListID)) << product;
  EXPECT_EQ(GetDefaultBps(), product);

  Str255 name;
  EXPECT_EQ(GetDefaultName(name), name);
  Str255 driverName;
  ChangeProductIDToDriverName(product, driverName);
  // A driver name is a kind tag followed by the model's name.
  EXPECT_EQ(text(name), text(driverName).substr(1));
}

TEST_F(PreferencesTest, InitPrefValClearsTheRecordAndFillsTheDefaults) {
  PrefRecord record;
  std::memset(&record, 0xEE, sizeof record);
  InitPrefVal(&record);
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
  EXPECT_EQ(encoded(decoded(sampleFileBytes())), sampleFileBytes());
}

TEST_F(PreferencesTest, DecodingCutsTheModelNameToItsField) {
  const std::pair<UInt8, UInt8> cases[] = {{0, 0}, {35, 35}, {36, 35}, {255, 35}};
  for (auto [stored, kept] : cases) {
    std::string bytes = sampleFileBytes();
    bytes[8] = char(stored);
    EXPECT_EQ(decoded(bytes).cameraModelName[0], kept) << int(stored);
  }
}

TEST_F(PreferencesTest, SavePrefCreatesTheFileWithItsCreatorAndTypeAndWritesTheRecord) {
  std::filesystem::create_directories(preferencesFolder());
  PrefRecord record = sampleRecord();
  record.prefVer = 7;
  ASSERT_EQ(SavePref(&record), noErr);
  EXPECT_EQ(record.prefVer, 258) << "the caller's record carries the version written";

  std::string expected = sampleFileBytes();
  expected[0] = 0x01;
  expected[1] = 0x02;
  EXPECT_EQ(readFile(prefFile()), expected);

  FInfo info{};
  ASSERT_EQ(finderInfo(kPreferencesFolderType, kPrefFileName, info), noErr);
  EXPECT_EQ(info.fdCreator, FOUR_CHAR_CODE("VrCL"));
  EXPECT_EQ(info.fdType, FOUR_CHAR_CODE("pref"));
}

TEST_F(PreferencesTest, SavePrefCutsALongerFileToTheRecord) {
  writeFile(prefFile(), std::string(200, 'x'));
  PrefRecord record = sampleRecord();
  ASSERT_EQ(SavePref(&record), noErr);
  EXPECT_EQ(readFile(prefFile()), sampleFileBytes());
}

TEST_F(PreferencesTest, SavePrefWithoutAPreferencesFolderFailsAndCreatesNone) {
  PrefRecord record = sampleRecord();
  EXPECT_EQ(SavePref(&record), fnfErr);
  EXPECT_FALSE(std::filesystem::exists(preferencesFolder()));
}

TEST_F(PreferencesTest, SavePrefReportsAFailedWrite) {
  std::filesystem::create_directories(preferencesFolder());
  platform::files::setFreeSpaceForTests(100);
  PrefRecord record = sampleRecord();
  EXPECT_EQ(SavePref(&record), dskFulErr);
}

TEST_F(PreferencesTest, ReadPrefTakesAWholeRecordAndOtherwiseTheDefaults) {
  std::string other = sampleFileBytes();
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
    std::filesystem::remove_all(preferencesFolder());
    if (c.folder) std::filesystem::create_directories(preferencesFolder());
    if (c.file) writeFile(prefFile(), c.contents);
    PrefRecord record;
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
  EXPECT_EQ(encoded(read), encoded(saved));
}

// Resources of a test's own: odd defaults, or none at all.
class PreferenceResourcesTest : public DialogsFixture {};

TEST_F(PreferenceResourcesTest, DefaultsKeepTheLow16BitsAndANameOf35Characters) {
  useResources({stringList(kPrefDefaultsStrID, {"70000", "0", std::string(60, 'N'), "-1"})});
  EXPECT_EQ(GetDefaultPort(), SInt16(70000 & 0xFFFF));
  EXPECT_EQ(GetDefaultProductID(), -1);
  EXPECT_EQ(GetDefaultBps(), -1);
  std::array<UInt8, 40> name;
  name.fill(0xEE);
  GetDefaultName(name.data());
  EXPECT_EQ(text(name.data()), std::string(35, 'N'));
  EXPECT_EQ(name[36], 0xEE) << "nothing past the 36-byte field";
}

TEST_F(PreferenceResourcesTest, WithoutCreatorResourcesTheFileHasTypeAndCreator0) {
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
  EXPECT_EQ(SavePref(&record), bdNamErr);
  EXPECT_TRUE(std::filesystem::is_empty(root_ / "Preferences"));

  ReadPref(&record);
  EXPECT_EQ(record.prefVer, 258);
  EXPECT_EQ(record.port, 0);
  EXPECT_EQ(record.bps, 0);
  EXPECT_EQ(record.cameraModelName[0], 0);
}

}  // namespace
}  // namespace camlink::testing
