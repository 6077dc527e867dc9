// The 8-byte parameter file: its bytes, and saving and loading a set through
// the save and open dialogs, where only values the sliders offer are taken.
#include "caminfo/ParamFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Files.h"
#include "ParamDialogFixture.h"
#include "Script.h"
#include "caminfo/CameraParamDialog.h"
#include "platform/files/DiskSpace.h"

namespace camlink::testing {
namespace {

using Bytes = std::vector<UInt8>;
using Script = std::function<void(testsupport::ScriptedUser&)>;

constexpr ParamRanges kSliders{{1, 5}, {1, 5}, {1, 5}};

TEST(ParamFileBytesTest, AreTheVersionAndTheCameraValuesBigEndian) {
  struct Row {
    DEV_PARAM_SET_FORM_Y13 stored;
    Bytes file;
  } rows[] = {
      {{1, 0, 2, 4}, {0x00, 0x01, 0xFF, 0xFE, 0x00, 0x00, 0x00, 0x02}},
      {{0, 5, 1, 3}, {0x00, 0x01, 0x00, 0x03, 0xFF, 0xFF, 0x00, 0x01}},
  };
  for (const Row& row : rows) {
    auto bytes = EncodeParamFile(row.stored);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.end()), row.file);
  }
}

TEST(ParamFileBytesTest, TakeOnlyVersionOneWithValuesTheSlidersOffer) {
  struct Row {
    const char* name;
    Bytes file;
    OSErr result;
    DEV_PARAM_SET_FORM_Y13 stored;
  } rows[] = {
      {"lowest and highest", {0, 1, 0xFF, 0xFF, 0, 3, 0, 0}, noErr, {1, 1, 5, 2}},
      {"version 2", {0, 2, 0, 0, 0, 0, 0, 0}, kParamFileWrongVersion, {}},
      {"seven bytes", {0, 1, 0, 0, 0, 0, 0}, eofErr, {}},
      {"contrast above the slider", {0, 1, 0, 4, 0, 0, 0, 0}, paramErr, {}},
      {"colour depth below the slider", {0, 1, 0, 0, 0, 0, 0xFF, 0xFE}, paramErr, {}},
      {"enhancement far out", {0, 1, 0, 0, 0x7F, 0xFF, 0, 0}, paramErr, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    DEV_PARAM_SET_FORM_Y13 stored{};
    EXPECT_EQ(DecodeParamFile(row.file, kSliders, &stored), row.result);
    EXPECT_EQ(stored.version, row.stored.version);
    EXPECT_EQ(stored.contrast, row.stored.contrast);
    EXPECT_EQ(stored.enhance, row.stored.enhance);
    EXPECT_EQ(stored.colorDepth, row.stored.colorDepth);
  }
}

class ParamFileDialogTest : public ParamDialogTest {
 protected:
  // The file dialogs start in the default folder, the working directory: a
  // folder of the test's own.
  void SetUp() override {
    ParamDialogTest::SetUp();
    workingDirectory_ = std::filesystem::current_path();
    std::filesystem::create_directories(root_ / "work");
    std::filesystem::current_path(root_ / "work");
  }
  void TearDown() override {
    std::filesystem::current_path(workingDirectory_);
    ParamDialogTest::TearDown();
  }

  // A file of the default folder, where the file dialogs start.
  static FSSpec fileSpec(const std::string& name) {
    Str255 pascal;
    platform::setPascal(pascal, name);
    FSSpec spec{};
    FSMakeFSSpec(0, 0, pascal, &spec);
    return spec;
  }
  static void putFile(const std::string& name, const Bytes& bytes) {
    FSSpec spec = fileSpec(name);
    ASSERT_EQ(FSpCreate(&spec, FOUR_CHAR_CODE("VrCL"), FOUR_CHAR_CODE("VrDP"), smSystemScript), noErr);
    SInt16 refNum = 0;
    ASSERT_EQ(FSpOpenDF(&spec, fsWrPerm, &refNum), noErr);
    SInt32 count = SInt32(bytes.size());
    EXPECT_EQ(FSWrite(refNum, &count, bytes.data()), noErr);
    FSClose(refNum);
  }
  static Bytes fileBytes(const std::string& name) {
    FSSpec spec = fileSpec(name);
    SInt16 refNum = 0;
    if (FSpOpenDF(&spec, fsRdPerm, &refNum) != noErr) return {};
    Bytes bytes(64);
    SInt32 count = SInt32(bytes.size());
    FSRead(refNum, &count, bytes.data());
    FSClose(refNum);
    bytes.resize(std::size_t(count));
    return bytes;
  }

  // Every file of the default folder (the platform's own records aside) with its bytes.
  std::map<std::string, Bytes> folderFiles() const {
    std::map<std::string, Bytes> files;
    for (const auto& entry : std::filesystem::directory_iterator(root_ / "work")) {
      const std::string name = entry.path().filename().string();
      if (name.rfind(".platform-", 0) != 0) files[name] = fileBytes(name);
    }
    return files;
  }

  std::filesystem::path workingDirectory_;
};

TEST_F(ParamFileDialogTest, SavingWritesTheShownValuesWithTheFilesCodes) {
  setCameraSets({CameraSet{-1, 1, 3}, std::nullopt, std::nullopt});
  putFile("replaced", Bytes(12, 0xAA));
  testsupport::ScriptedUser user;
  user.clickItem(5)
      .type("params")
      .pressReturn()
      .clickItem(5)
      .type("replaced")
      .pressReturn()
      .pressReturn()  // replace it
      .clickItem(5)
      .pressEscape()  // cancelled: nothing happens
      .pressReturn();
  EXPECT_EQ(DoCameraParamDialog(), 1);
  EXPECT_TRUE(user.finished());
  const Bytes expected{0x00, 0x01, 0xFF, 0xFF, 0x00, 0x01, 0x00, 0x03};
  EXPECT_EQ(fileBytes("params"), expected);
  EXPECT_EQ(fileBytes("replaced"), expected) << "the old, longer file is gone";
  FInfo info{};
  FSSpec spec = fileSpec("params");
  ASSERT_EQ(FSpGetFInfo(&spec, &info), noErr);
  EXPECT_EQ(info.fdType, FOUR_CHAR_CODE("VrDP"));
  EXPECT_EQ(info.fdCreator, FOUR_CHAR_CODE("VrCL"));
}

// A save that fails part-way (the disk full) or is refused (another user's
// file in a sticky folder others may write in) says so, and why, and leaves
// the folder as it was: the file chosen to be replaced byte for byte, no
// file under a new name, and no other file beside it.
TEST_F(ParamFileDialogTest, AFailedSaveLeavesTheFolderAsItWas) {
  const std::string notSaved = "The parameter file could not be saved.\r";
  const std::string diskFull = notSaved + "The disk is full.";
  const struct {
    const char* what;
    bool replacing;
    std::int64_t freeBytes;
    bool othersFile;  // the file replaced is another user's, in a shared sticky folder
    std::string alert;
  } rows[] = {
      {"disk full, file replaced", true, 5, false, diskFull},
      {"disk full before the first byte, file replaced", true, 0, false, diskFull},
      {"disk full, new file", false, 5, false, diskFull},
      {"another user's file in a sticky folder", true, platform::files::kNoFreeSpaceLimit, true,
       notSaved + "You may not replace this file or write in its folder."},
  };
  const std::filesystem::path work = root_ / "work";
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    if (row.othersFile && ::geteuid() != 0) continue;  // giving files to others takes root
    for (const auto& entry : std::filesystem::directory_iterator(work)) std::filesystem::remove_all(entry);
    ::chmod(work.c_str(), row.othersFile ? 01777 : 0755);
    setCameraSets({CameraSet{-1, 1, 3}, std::nullopt, std::nullopt});
    if (row.replacing) putFile("params", Bytes(12, 0xAA));
    if (row.othersFile) {
      ASSERT_EQ(::chown((work / "params").c_str(), 4322, 4322), 0);
    }
    const std::map<std::string, Bytes> before = folderFiles();
    std::string alert;
    testsupport::ScriptedUser user;
    user.clickItem(5).type("params").pressReturn();
    if (row.replacing) user.pressReturn();  // replace it
    user.look([&] { alert = testsupport::frontDialogText(); }).pressReturn().pressReturn();
    platform::files::setFreeSpaceForTests(row.freeBytes);
    EXPECT_EQ(DoCameraParamDialog(), 1);
    platform::files::setFreeSpaceForTests(platform::files::kNoFreeSpaceLimit);
    EXPECT_TRUE(user.finished());
    EXPECT_EQ(alert, row.alert);
    EXPECT_EQ(folderFiles(), before);
  }
}

// Whatever the file holds, the set changes only when the file is a
// parameter file whose values the sliders offer.
TEST_F(ParamFileDialogTest, LoadingTakesOnlyAParameterFileWithinTheSliders) {
  const char* notRead = "The parameter file could not be read.";
  const char* notParams = "This file is not a parameter file.";
  struct Row {
    const char* name;
    Bytes file;
    std::array<SInt32, 3> sliders;
    const char* alert;  // nullptr: none
    ControlPartCode registerButton;
  } rows[] = {
      {"a parameter file", {0, 1, 0xFF, 0xFF, 0, 0, 0, 2}, {1, 2, 4}, nullptr, 0},
      {"another version", {0, 2, 0, 0, 0, 0, 0, 0}, {3, 3, 3}, notParams, 255},
      {"too short", {0, 1, 0, 0, 0, 0}, {3, 3, 3}, notRead, 255},
      {"a value above the slider", {0, 1, 0, 1, 0, 4, 0, 0}, {3, 3, 3}, notRead, 255},
      {"a value below the slider", {0, 1, 0xFF, 0xFE, 0, 0, 0, 0}, {3, 3, 3}, notRead, 255},
  };
  int file = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    setCameraSets({CameraSet{1, 1, 1}, std::nullopt, std::nullopt});
    std::string name = "file" + std::to_string(++file);
    putFile(name, row.file);
    std::string alert;
    Shown after;
    ControlPartCode registerButton = 0;
    testsupport::ScriptedUser user;
    user.clickItem(6).pickFile(name);
    if (row.alert) user.look([&] { alert = testsupport::frontDialogText(); }).pressReturn();
    user.look([&] {
          after = shown();
          registerButton = testsupport::itemHilite(front(), 3);
        })
        .clickItem(1);
    if (!row.alert) user.pressReturn();  // leave with the loaded, unregistered values
    EXPECT_EQ(DoCameraParamDialog(), 1);
    EXPECT_TRUE(user.finished());
    EXPECT_EQ(alert, row.alert ? row.alert : "");
    EXPECT_EQ(after.tabs, (std::vector<std::string>{"Set 1"}));
    EXPECT_EQ(after.sliders, row.sliders);
    EXPECT_EQ(registerButton, row.registerButton);
    EXPECT_EQ(cameraSet(1), (sim::compact::DevelopParams{1, 1, 0, 1, 1})) << "loading writes nothing";
  }
}

}  // namespace
}  // namespace camlink::testing
