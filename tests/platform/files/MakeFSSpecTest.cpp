#include <gtest/gtest.h>

#include <filesystem>

#include "FilesFixture.h"
#include "platform/files/FileLocations.h"
#include "platform/files/Volume.h"

namespace platform::files::testing {
namespace {

using MakeFSSpecTest = FilesFixture;

TEST_F(MakeFSSpecTest, ExistingItemGivesNoErrAndItsFolderAndName) {
  writeFile("photo.jpg", "x");
  FSSpec spec{};
  ASSERT_EQ(FSMakeFSSpec(0, rootID_, PStr("photo.jpg"), &spec), noErr);
  EXPECT_EQ(spec.vRefNum, kVolumeRefNum);
  EXPECT_EQ(SInt32(spec.parID), rootID_);
  EXPECT_EQ(nameOf(spec), "photo.jpg");
}

TEST_F(MakeFSSpecTest, MissingLeafGivesFnfErrWithAUsableSpec) {
  FSSpec spec{};
  ASSERT_EQ(FSMakeFSSpec(0, rootID_, PStr("new.dat"), &spec), fnfErr);
  EXPECT_EQ(SInt32(spec.parID), rootID_);
  EXPECT_EQ(nameOf(spec), "new.dat");
  EXPECT_EQ(FSpCreate(&spec, 0, 0, 0), noErr);
  EXPECT_TRUE(std::filesystem::exists(root_ / "new.dat"));
}

TEST_F(MakeFSSpecTest, MissingFolderOnTheWayGivesDirNFErr) {
  FSSpec spec{};
  EXPECT_EQ(FSMakeFSSpec(0, rootID_, PStr(":nowhere:file"), &spec), dirNFErr);
  writeFile("plain", "");
  EXPECT_EQ(FSMakeFSSpec(0, rootID_, PStr(":plain:file"), &spec), dirNFErr);
}

TEST_F(MakeFSSpecTest, EmptyNameNamesTheFolderItselfInItsParent) {
  std::filesystem::create_directory(root_ / "DCIM");
  SInt32 dcim = folderID(root_ / "DCIM");
  FSSpec spec{};
  ASSERT_EQ(FSMakeFSSpec(kVolumeRefNum, dcim, PStr(""), &spec), noErr);
  EXPECT_EQ(SInt32(spec.parID), rootID_);
  EXPECT_EQ(nameOf(spec), "DCIM");
}

TEST_F(MakeFSSpecTest, RootIsNamedAfterTheVolumeInThePseudoFolder) {
  FSSpec spec{};
  ASSERT_EQ(FSMakeFSSpec(kVolumeRefNum, fsRtDirID, PStr(""), &spec), noErr);
  EXPECT_EQ(SInt32(spec.parID), fsRtParID);
  EXPECT_EQ(nameOf(spec), kVolumeName);
  FSSpec again{};
  EXPECT_EQ(FSMakeFSSpec(spec.vRefNum, spec.parID, spec.name, &again), noErr);
  std::string path;
  ASSERT_EQ(pathOfSpec(again, path), noErr);
  EXPECT_EQ(path, "/");
}

TEST_F(MakeFSSpecTest, DefaultFolderIsTheWorkingDirectory) {
  // Puts the working directory back however the test ends.
  struct WorkingDirectory {
    std::filesystem::path saved = std::filesystem::current_path();
    ~WorkingDirectory() { std::filesystem::current_path(saved); }
  } restore;
  std::filesystem::current_path(root_);
  writeFile("here.txt", "");
  SInt16 vRefNum = 0;
  SInt32 dirID = 0;
  Str255 volume{};
  ASSERT_EQ(HGetVol(volume, &vRefNum, &dirID), noErr);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(volume + 1), volume[0]), kVolumeName);
  EXPECT_EQ(vRefNum, kVolumeRefNum);
  EXPECT_EQ(dirID, rootID_);
  FSSpec viaDefault{};
  ASSERT_EQ(FSMakeFSSpec(0, 0, PStr("here.txt"), &viaDefault), noErr);
  EXPECT_EQ(SInt32(viaDefault.parID), rootID_);
  FSSpec viaHGetVol{};
  EXPECT_EQ(FSMakeFSSpec(vRefNum, dirID, PStr("here.txt"), &viaHGetVol), noErr);
}

TEST_F(MakeFSSpecTest, OtherVolumesAndUnknownFolderIDsAreRefused) {
  FSSpec spec{};
  EXPECT_EQ(FSMakeFSSpec(-7, rootID_, PStr("x"), &spec), nsvErr);
  EXPECT_EQ(FSMakeFSSpec(0, 0x7FFF0000, PStr("x"), &spec), dirNFErr);
  EXPECT_EQ(FSMakeFSSpec(0, rootID_, PStr("x"), nullptr), paramErr);
}

TEST_F(MakeFSSpecTest, FolderIDOfADeletedFolderGivesDirNFErr) {
  std::filesystem::create_directory(root_ / "gone");
  SInt32 gone = folderID(root_ / "gone");
  std::filesystem::remove(root_ / "gone");
  FSSpec spec{};
  EXPECT_EQ(FSMakeFSSpec(0, gone, PStr("x"), &spec), dirNFErr);
}

TEST_F(MakeFSSpecTest, FolderIDsAreStableForTheProcess) {
  std::filesystem::create_directories(root_ / "a" / "b");
  SInt32 first = folderID(root_ / "a" / "b");
  EXPECT_EQ(folderID(root_ / "a" / "b"), first);
  EXPECT_NE(folderID(root_ / "a"), first);
}

}  // namespace
}  // namespace platform::files::testing
