/*
 * Checks that the type and creator kept by FSpCreate, FSpSetFInfo, FSpRename, FSpExchangeFiles and
 * FSpDelete come back from FSpGetFInfo. Each test runs twice, once with extended attributes and
 * once with the sidecar store; the choice is made by the parameter passed to
 * setExtendedAttributesAvailableForTests. A second fixture, without that parameter, checks the
 * stored record itself. It must be eight bytes, type then creator, kept in the attribute or else
 * in a same-named file in the sidecar folder. An attribute of the wrong size must read as no
 * record.
 */
#include <gtest/gtest.h>

#include <sys/xattr.h>

#include <filesystem>

#include "FilesFixture.h"
#include "platform/files/FinderInfoStore.h"

namespace platform::files::testing {
namespace {

// Run once with extended attributes and once as on a file system without them.
class FinderInfoTest : public FilesFixture, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    FilesFixture::SetUp();
    // The store is chosen before any call in the test, so every record the test writes and reads
    // goes to that one store.
    setExtendedAttributesAvailableForTests(GetParam());
  }

  // Marks the test failed, without stopping it, when FSpGetFInfo does not answer noErr; the zeroed
  // FInfo is then returned.
  FInfo finderInfo(const char* name) {
    FSSpec spec = specFor(name);
    FInfo info{};
    EXPECT_EQ(FSpGetFInfo(&spec, &info), noErr) << name;
    return info;
  }
};

TEST_P(FinderInfoTest, CreateStoresTypeAndCreator) {
  FSSpec spec = specFor("image.pfd");
  // FSpCreate takes the creator before the type: here 'RQ77' is the creator and '.PFD' the type,
  // as the checks below show.
  ASSERT_EQ(FSpCreate(&spec, 'RQ77', '.PFD', 0), noErr);
  FInfo info = finderInfo("image.pfd");
  EXPECT_EQ(info.fdType, FOUR_CHAR_CODE(".PFD"));
  EXPECT_EQ(info.fdCreator, FOUR_CHAR_CODE("RQ77"));
  EXPECT_EQ(info.fdFlags, 0);
}

TEST_P(FinderInfoTest, SetFInfoReplacesTypeAndCreator) {
  FSSpec spec = specFor("tone");
  ASSERT_EQ(FSpCreate(&spec, 'TEMP', 'TEMP', 0), noErr);
  FInfo info{};
  info.fdType = FOUR_CHAR_CODE(".TCD");
  info.fdCreator = FOUR_CHAR_CODE("abcd");
  ASSERT_EQ(FSpSetFInfo(&spec, &info), noErr);
  FInfo back = finderInfo("tone");
  EXPECT_EQ(back.fdType, info.fdType);
  EXPECT_EQ(back.fdCreator, info.fdCreator);
}

TEST_P(FinderInfoTest, FileWithoutARecordHasTypeAndCreatorZero) {
  writeFile("plain", "data");
  FInfo info = finderInfo("plain");
  EXPECT_EQ(info.fdType, 0u);
  EXPECT_EQ(info.fdCreator, 0u);
}

TEST_P(FinderInfoTest, TypeAndCreatorFollowARename) {
  FSSpec spec = specFor("first");
  ASSERT_EQ(FSpCreate(&spec, 'ownr', 'WBDf', 0), noErr);
  ASSERT_EQ(FSpRename(&spec, PStr("second")), noErr);
  EXPECT_EQ(finderInfo("second").fdType, FOUR_CHAR_CODE("WBDf"));
  FSSpec reused = specFor("first");
  // Creating a new file at the old name shows the record moved with the rename rather than staying
  // behind: the new 'first' reads type 0.
  ASSERT_EQ(FSpCreate(&reused, 0, 0, 0), noErr);
  EXPECT_EQ(finderInfo("first").fdType, 0u);
}

// Exchanged files swap their data; each name keeps its type and creator.
TEST_P(FinderInfoTest, TypeAndCreatorStayWithTheNamesOfExchangedFiles) {
  FSSpec settings = specFor("settings");
  FSSpec scratch = specFor("scratch");
  ASSERT_EQ(FSpCreate(&settings, 'ownr', '.PFD', 0), noErr);
  ASSERT_EQ(FSpCreate(&scratch, 0, 0, 0), noErr);
  // Written after FSpCreate so the exchange has data to move; 'settings' must end up holding it.
  writeFile("scratch", "new data");
  ASSERT_EQ(FSpExchangeFiles(&scratch, &settings), noErr);
  EXPECT_EQ(readFile("settings"), "new data");
  EXPECT_EQ(finderInfo("settings").fdType, FOUR_CHAR_CODE(".PFD"));
  EXPECT_EQ(finderInfo("settings").fdCreator, FOUR_CHAR_CODE("ownr"));
  EXPECT_EQ(finderInfo("scratch").fdType, 0u);
  EXPECT_EQ(finderInfo("scratch").fdCreator, 0u);
}

TEST_P(FinderInfoTest, DeletedFileLeavesNoRecordAndItsFolderCanGo) {
  std::filesystem::create_directory(root_ / "box");
  FSSpec spec{};
  // fnfErr only says box holds no item yet; the spec is still filled in and used to create it.
  ASSERT_EQ(FSMakeFSSpec(0, rootID_, PStr(":box:item"), &spec), fnfErr);
  ASSERT_EQ(FSpCreate(&spec, 'ownr', 'type', 0), noErr);
  ASSERT_EQ(FSpDelete(&spec), noErr);
  ASSERT_EQ(FSpCreate(&spec, 0, 0, 0), noErr);
  FInfo info{};
  ASSERT_EQ(FSpGetFInfo(&spec, &info), noErr);
  EXPECT_EQ(info.fdType, 0u);
  ASSERT_EQ(FSpDelete(&spec), noErr);
  FSSpec box = specFor("box");
  // Deleting a folder only works if it is empty, so this passes only when the deletes above left
  // nothing of the record store inside box.
  EXPECT_EQ(FSpDelete(&box), noErr);
}

TEST_P(FinderInfoTest, FoldersAndMissingFilesHaveNoFinderInfo) {
  std::filesystem::create_directory(root_ / "folder");
  FSSpec folder = specFor("folder");
  FSSpec missing = specFor("missing");
  FInfo info{};
  // A folder has no Finder info: FSpGetFInfo answers fnfErr for it, just as for a name with
  // nothing at it.
  EXPECT_EQ(FSpGetFInfo(&folder, &info), fnfErr);
  EXPECT_EQ(FSpGetFInfo(&missing, &info), fnfErr);
  EXPECT_EQ(FSpSetFInfo(&missing, &info), fnfErr);
}

INSTANTIATE_TEST_SUITE_P(Stores, FinderInfoTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "ExtendedAttribute" : "Sidecar"; });

using FinderInfoRecordTest = FilesFixture;

TEST_F(FinderInfoRecordTest, RecordIsBigEndianTypeThenCreator) {
  FSSpec spec = specFor("coded");
  ASSERT_EQ(FSpCreate(&spec, 'CRTR', 'TYPE', 0), noErr);
  unsigned char record[16] = {};
  // The record is looked for in the attribute first; a negative size means it is not there.
  ssize_t size = ::getxattr((root_ / "coded").c_str(), kFinderInfoAttribute, record, sizeof record);
  if (size < 0) {
    // This file system keeps no extended attributes: the sidecar holds the record.
    std::string sidecar = readFile(std::filesystem::path(kSidecarFolderName) / "coded");
    size = ssize_t(sidecar.size());
    sidecar.copy(reinterpret_cast<char*>(record), sizeof record);
  }
  // Eight bytes, 'TYPE' then 'CRTR' as their characters in order: the type comes first in the
  // record even though FSpCreate took the creator first.
  ASSERT_EQ(size, 8);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(record), 8), "TYPECRTR");
}

TEST_F(FinderInfoRecordTest, MalformedRecordReadsAsNoRecord) {
  writeFile("odd", "");
  const char tooShort[] = "TYP";
  // A three-byte attribute is planted directly; where setxattr fails there is no attribute store
  // to test.
  if (::setxattr((root_ / "odd").c_str(), kFinderInfoAttribute, tooShort, 3, 0) != 0) {
    GTEST_SKIP() << "no extended attributes here";
  }
  FSSpec spec = specFor("odd");
  FInfo info{};
  // A record of the wrong length is not an error: the call succeeds and gives type and creator
  // zero, as for a file without a record.
  ASSERT_EQ(FSpGetFInfo(&spec, &info), noErr);
  EXPECT_EQ(info.fdType, 0u);
  EXPECT_EQ(info.fdCreator, 0u);
}

}  // namespace
}  // namespace platform::files::testing
