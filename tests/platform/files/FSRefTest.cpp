/*
 * Tests conversions among FSSpec, FSRef and paths. FSpMakeFSRef followed by pathOfRef must lead
 * back to the item's full path, and a missing item gets no reference. specForPath must split a
 * path into the parent folder's ID and the leaf name.
 */
#include <gtest/gtest.h>

#include "FilesFixture.h"
#include "platform/files/FileLocations.h"

namespace platform::files::testing {
namespace {

using FSRefTest = FilesFixture;

TEST_F(FSRefTest, ReferenceLeadsBackToTheItemsPath) {
  std::filesystem::create_directories(root_ / "Resources" / "drv.bundle");
  FSSpec spec{};
  ASSERT_EQ(FSMakeFSSpec(0, rootID_, PStr(":Resources:drv.bundle"), &spec), noErr);
  FSRef ref{};
  ASSERT_EQ(FSpMakeFSRef(&spec, &ref), noErr);
  std::string path;
  ASSERT_EQ(pathOfRef(ref, path), noErr);
  EXPECT_EQ(path, (root_ / "Resources" / "drv.bundle").string());
}

TEST_F(FSRefTest, MissingItemHasNoReference) {
  FSSpec spec = specFor("absent");
  FSRef ref{};
  EXPECT_EQ(FSpMakeFSRef(&spec, &ref), fnfErr);
  std::string path;
  EXPECT_EQ(pathOfRef(FSRef{}, path), paramErr);
}

TEST_F(FSRefTest, SpecForAPathNamesThatPath) {
  writeFile("exe", "");
  FSSpec spec{};
  // The folder sub does not exist, yet the path must still name exe in the root.
  ASSERT_EQ(specForPath((root_ / "sub" / ".." / "exe").string(), spec), noErr);
  EXPECT_EQ(SInt32(spec.parID), rootID_);
  EXPECT_EQ(nameOf(spec), "exe");
  // A colon cannot appear in a leaf name, so this path is refused with bdNamErr.
  EXPECT_EQ(specForPath((root_ / "with:colon").string(), spec), bdNamErr);
}

}  // namespace
}  // namespace platform::files::testing
