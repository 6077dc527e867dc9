// The type and creator a whole-file save gives: those asked for, or, when
// both are 0, those the replaced file had, in the extended attribute or, on
// a file system without them, in the record kept under the file's name. A
// save that fails leaves the name's type as it was.
#include <filesystem>
#include <optional>
#include <string>

#include "FilesFixture.h"
#include "WithoutUnnamedFiles.h"
#include "platform/files/FinderInfoStore.h"
#include "platform/files/WholeFileSave.h"

namespace platform::files::testing {
namespace {

namespace fs = std::filesystem;

constexpr OSType kOldType = FOUR_CHAR_CODE("OLDT");
constexpr OSType kOldCreator = FOUR_CHAR_CODE("Oldc");
constexpr OSType kNewType = FOUR_CHAR_CODE("TEXT");
constexpr OSType kNewCreator = FOUR_CHAR_CODE("Orva");

class WholeFileSaveTypeTest : public FilesFixture {
 protected:
  OSErr save(OSType type, OSType creator) {
    return saveWholeFile(specFor("Saved.pfd"), {reinterpret_cast<const UInt8*>(kNewBytes.data()), kNewBytes.size()},
                         type, creator);
  }
  // The old bytes at the name, of the old type and creator.
  void oldFile() {
    writeFile("Saved.pfd", kOldBytes);
    const FSSpec spec = specFor("Saved.pfd");
    const FInfo info{kOldType, kOldCreator, 0, {0, 0}, 0};
    ASSERT_EQ(FSpSetFInfo(&spec, &info), noErr);
  }
  FInfo typeOfSaved() {
    const FSSpec spec = specFor("Saved.pfd");
    FInfo info{};
    EXPECT_EQ(FSpGetFInfo(&spec, &info), noErr);
    return info;
  }
};

TEST_F(WholeFileSaveTypeTest, ASavedFileTakesTheTypeAskedForOrKeepsItsOwn) {
  const struct {
    const char* what;
    bool existing;
    bool typed;
    OSType type;
    OSType creator;
  } kRows[] = {
      {"a new file, typed", false, true, kNewType, kNewCreator},
      {"a new file, of no type", false, false, 0, 0},
      {"a file replaced, typed", true, true, kNewType, kNewCreator},
      {"a file replaced, of no type asked for", true, false, kOldType, kOldCreator},
  };
  for (const bool attributes : {true, false}) {
    for (const auto& row : kRows) {
      SCOPED_TRACE(std::string(attributes ? "extended attributes, " : "type records, ") + row.what);
      setExtendedAttributesAvailableForTests(attributes);
      fs::remove(root_ / "Saved.pfd");
      fs::remove_all(root_ / kSidecarFolderName);
      if (row.existing) oldFile();
      ASSERT_EQ(save(row.typed ? kNewType : 0, row.typed ? kNewCreator : 0), noErr);
      EXPECT_EQ(readFile("Saved.pfd"), kNewBytes);
      const FInfo info = typeOfSaved();
      EXPECT_EQ(info.fdType, row.type);
      EXPECT_EQ(info.fdCreator, row.creator);
    }
  }
}

// On a file system without extended attributes: a new file whose type
// record cannot be written gives its name up again; a replacement that
// fails once the record was written (its named temporary swapped by
// another user) puts the old record back.
TEST_F(WholeFileSaveTypeTest, AFailedSaveLeavesTheNamesTypeRecordAsItWas) {
  setExtendedAttributesAvailableForTests(false);
  {
    SCOPED_TRACE("a new file whose record cannot be written");
    fs::create_directories(root_ / kSidecarFolderName / "Saved.pfd");
    EXPECT_NE(save(kNewType, kNewCreator), noErr);
    EXPECT_FALSE(fs::exists(fs::symlink_status(root_ / "Saved.pfd")));
    fs::remove_all(root_ / kSidecarFolderName);
  }
  {
    SCOPED_TRACE("a replacement that fails after the record was written");
    oldFile();
    testsupport::WithoutUnnamedFiles namedTemporaries;
    watchSaveStepsForTests([&](SaveStep step) {
      if (step != SaveStep::kTemporaryWritten) return;
      for (const auto& entry : fs::directory_iterator(root_)) {
        const std::string name = entry.path().filename();
        if (name != "Saved.pfd" && name != kSidecarFolderName) fs::remove(entry.path());
      }
    });
    EXPECT_EQ(save(kNewType, kNewCreator), fnfErr);
    watchSaveStepsForTests({});
    EXPECT_EQ(readFile("Saved.pfd"), kOldBytes);
    const FInfo info = typeOfSaved();
    EXPECT_EQ(info.fdType, kOldType);
    EXPECT_EQ(info.fdCreator, kOldCreator);
  }
}

}  // namespace
}  // namespace platform::files::testing
