/*
 * Tests catalog lookups through PBGetCatInfoSync on a scratch folder "card" that holds a written
 * B.JPG, a created A.PFD and the folders DCIM and MISC. The entry helper fills a parameter block
 * for one index of one folder and copies out the returned name. The listing helper calls it from
 * index 1 until the first error and marks folders with a trailing slash. The tests cover the order
 * of items, the end of the list, the fields of files and folders, hidden items, lookup by partial
 * path, negative indexes and unknown folders.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "FilesFixture.h"
#include "platform/files/FinderInfoStore.h"

namespace platform::files::testing {
namespace {

// A folder "card" with two files and two sub-folders, listed by index.
class CatalogTest : public FilesFixture {
 protected:
  void SetUp() override {
    FilesFixture::SetUp();
    std::filesystem::create_directories(root_ / "card" / "DCIM");
    std::filesystem::create_directories(root_ / "card" / "MISC");
    writeFile("card/B.JPG", "12345");
    card_ = folderID(root_ / "card");
    FSSpec spec{};
    // FSMakeFSSpec answers fnfErr for a name that is not there yet but still fills the spec, so
    // FSpCreate can use it; the assertion also proves A.PFD did not exist before.
    ASSERT_EQ(FSMakeFSSpec(0, card_, PStr("A.PFD"), &spec), fnfErr);
    ASSERT_EQ(FSpCreate(&spec, 'RQ77', '.PFD', 0), noErr);
  }

  // Entry `index` of a folder, as a loop over indexes reads it.
  OSErr entry(SInt32 folder, SInt16 index, CInfoPBRec& info, std::string& name) {
    // The name buffer lives only for this call, so the pointer to it is cleared before returning
    // and info never keeps a pointer into a dead stack frame.
    Str63 buffer{};
    info = CInfoPBRec{};
    info.hFileInfo.ioNamePtr = buffer;
    info.hFileInfo.ioVRefNum = 0;
    info.hFileInfo.ioDirID = folder;
    info.hFileInfo.ioFDirIndex = index;
    OSErr err = PBGetCatInfoSync(&info);
    // The buffer starts zeroed, so if the call writes no name the copy is an empty string.
    name.assign(reinterpret_cast<char*>(buffer + 1), buffer[0]);
    info.hFileInfo.ioNamePtr = nullptr;
    return err;
  }

  std::vector<std::string> listing(SInt32 folder) {
    std::vector<std::string> names;
    CInfoPBRec info{};
    std::string name;
    // Indexes start at 1, and the first status other than noErr ends the loop, e.g. fnfErr at
    // index 5 for the four items in card.
    for (SInt16 index = 1; entry(folder, index, info, name) == noErr; ++index) {
      bool isFolder = info.hFileInfo.ioFlAttrib & kioFlAttribDirMask;
      names.push_back(name + (isFolder ? "/" : ""));
    }
    return names;
  }

  SInt32 card_ = 0;
};

TEST_F(CatalogTest, IndexesListItemsByNameWithFoldersFlagged) {
  // Items come back sorted by name, so A.PFD comes before B.JPG even though B.JPG was written
  // first.
  EXPECT_EQ(listing(card_), (std::vector<std::string>{"A.PFD", "B.JPG", "DCIM/", "MISC/"}));
}

TEST_F(CatalogTest, IndexPastTheLastItemGivesFnfErr) {
  CInfoPBRec info{};
  std::string name;
  EXPECT_EQ(entry(card_, 5, info, name), fnfErr);
  // The status is also left in the block's ioResult, and the two must agree.
  EXPECT_EQ(info.hFileInfo.ioResult, fnfErr);
}

TEST_F(CatalogTest, FolderEntryGivesItsFolderIDAndParent) {
  CInfoPBRec info{};
  std::string name;
  // With the sorted order, index 3 is DCIM; dirInfo reads the same block as a folder record.
  ASSERT_EQ(entry(card_, 3, info, name), noErr);
  ASSERT_EQ(name, "DCIM");
  EXPECT_EQ(info.dirInfo.ioDrDirID, folderID(root_ / "card" / "DCIM"));
  EXPECT_EQ(info.dirInfo.ioDrParID, card_);
  EXPECT_EQ(info.dirInfo.ioVRefNum, kVolumeRefNum);
}

TEST_F(CatalogTest, FileEntryGivesLengthFinderInfoAndParent) {
  CInfoPBRec info{};
  std::string name;
  ASSERT_EQ(entry(card_, 1, info, name), noErr);
  EXPECT_EQ(info.hFileInfo.ioFlFndrInfo.fdType, FOUR_CHAR_CODE(".PFD"));
  EXPECT_EQ(info.hFileInfo.ioFlFndrInfo.fdCreator, FOUR_CHAR_CODE("RQ77"));
  EXPECT_EQ(info.hFileInfo.ioFlAttrib & kioFlAttribDirMask, 0);
  EXPECT_EQ(info.hFileInfo.ioFlParID, card_);
  // Index 2 is B.JPG, which holds the five bytes "12345" and has no resource fork.
  ASSERT_EQ(entry(card_, 2, info, name), noErr);
  EXPECT_EQ(info.hFileInfo.ioFlLgLen, 5);
  EXPECT_EQ(info.hFileInfo.ioFlRLgLen, 0);
}

TEST_F(CatalogTest, ItemsNoNameCanHoldAndTheSidecarFolderAreNotListed) {
  // With extended attributes turned off, the Finder info of the new file needs the sidecar folder
  // checked below, and the listing must still leave that folder out.
  setExtendedAttributesAvailableForTests(false);
  FSSpec spec{};
  ASSERT_EQ(FSMakeFSSpec(0, card_, PStr("C.TCD"), &spec), fnfErr);
  ASSERT_EQ(FSpCreate(&spec, 'ownr', '.TCD', 0), noErr);
  ASSERT_TRUE(std::filesystem::exists(root_ / "card" / kSidecarFolderName));
  // A name with a colon clashes with the partial-path separator, and a name of 64 characters does
  // not fit a Str63, so neither may be listed.
  writeFile("card/has:colon", "");
  writeFile("card/" + std::string(64, 'L'), "");
  EXPECT_EQ(listing(card_), (std::vector<std::string>{"A.PFD", "B.JPG", "C.TCD", "DCIM/", "MISC/"}));
}

TEST_F(CatalogTest, ByNameGivesTheNamedItem) {
  struct Case {
    const char* name;
    OSErr expected;
  };
  // Names starting with a colon are relative to ioDirID; the two forms that step up with "::" must
  // be refused with bdNamErr, not resolved.
  for (const Case& c : {Case{":card:DCIM", noErr}, Case{":card:nothing", fnfErr}, Case{":card::..:x", bdNamErr},
                        Case{"::x", bdNamErr}}) {
    PStr name(c.name);
    CInfoPBRec info{};
    info.hFileInfo.ioNamePtr = name;
    info.hFileInfo.ioDirID = rootID_;
    ASSERT_EQ(PBGetCatInfoSync(&info), c.expected) << c.name;
    if (c.expected == noErr) {
      EXPECT_TRUE(info.hFileInfo.ioFlAttrib & kioFlAttribDirMask);
      EXPECT_EQ(info.dirInfo.ioDrParID, card_);
    }
  }
}

TEST_F(CatalogTest, NegativeIndexDescribesTheFolderItself) {
  CInfoPBRec info{};
  std::string name;
  // A negative index ignores the name field and describes the folder given in ioDirID.
  ASSERT_EQ(entry(card_, -1, info, name), noErr);
  EXPECT_EQ(name, "card");
  EXPECT_EQ(info.dirInfo.ioDrDirID, card_);
  EXPECT_EQ(info.dirInfo.ioDrParID, rootID_);
  // The volume root reports the volume's name and the fixed parent fsRtParID.
  ASSERT_EQ(entry(fsRtDirID, -1, info, name), noErr);
  EXPECT_EQ(name, kVolumeName);
  EXPECT_EQ(info.dirInfo.ioDrParID, fsRtParID);
}

TEST_F(CatalogTest, UnknownFolderGivesDirNFErr) {
  CInfoPBRec info{};
  std::string name;
  // A folder ID that no lookup handed out gives dirNFErr, and a null block gives paramErr.
  EXPECT_EQ(entry(0x7FFF0000, 1, info, name), dirNFErr);
  EXPECT_EQ(PBGetCatInfoSync(nullptr), paramErr);
}

// The lookup the system makes for a camera folder: scan by index for a folder
// of that name and take its folder ID.
TEST_F(CatalogTest, ScanByIndexFindsAFolderByName) {
  FSSpec target{};
  // The spec of an existing folder carries its parent's ID, here card_, and the leaf name "MISC".
  ASSERT_EQ(FSMakeFSSpec(0, card_, PStr("MISC"), &target), noErr);
  SInt32 found = 0;
  CInfoPBRec info{};
  std::string name;
  for (SInt16 index = 1; entry(target.parID, index, info, name) == noErr; ++index) {
    // Both the folder bit and the name must match, so a file named MISC would be passed over.
    if ((info.hFileInfo.ioFlAttrib & kioFlAttribDirMask) && name == nameOf(target)) {
      found = info.dirInfo.ioDrDirID;
      break;
    }
  }
  EXPECT_EQ(found, folderID(root_ / "card" / "MISC"));
}

}  // namespace
}  // namespace platform::files::testing
