/*
 * Checks how a colon-separated name is resolved from folder a, which the fixture makes. pathOfItem
 * and FSMakeFSSpec must accept names that stay inside a and map them to a POSIX path. They must
 * answer bdNamErr for names that climb out of a, hold a slash, '.' or '..', name a full path, or
 * contain a NUL. Names longer than the 63 bytes a spec holds are refused, as are specs whose
 * length byte or leaf name is out of rule.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "FilesFixture.h"
#include "platform/files/FileLocations.h"

namespace platform::files::testing {
namespace {

// Folders a/b and c below the scratch folder; names are resolved from a.
class PartialPathTest : public FilesFixture {
 protected:
  // c is made beside a so that "::c" and the other escapes would reach a real folder. Their
  // bdNamErr therefore comes from leaving a, not from a missing target.
  void SetUp() override {
    FilesFixture::SetUp();
    std::filesystem::create_directories(root_ / "a" / "b");
    std::filesystem::create_directories(root_ / "c");
    a_ = folderID(root_ / "a");
  }
  SInt32 a_ = 0;
};

struct Resolution {
  const char* name;
  const char* relativeToA;  // the item's path below a ("" for a itself)
};

TEST_F(PartialPathTest, PartialPathsResolveWithinTheFolder) {
  const Resolution cases[] = {
      {"file", "file"},
      {":file", "file"},
      {":b:file", "b/file"},
      {":b:", "b"},
      {":b", "b"},
      {":b::file", "file"},
      {":b::b:x", "b/x"},
      {":", ""},
      {"", ""},
      {"name with spaces", "name with spaces"},
      {"back\\slash", "back\\slash"},
  };
  for (const auto& c : cases) {
    std::string path;
    ASSERT_EQ(pathOfItem(0, a_, c.name, path), noErr) << c.name;
    std::filesystem::path expected = root_ / "a";
    // An empty relativeToA means a itself; appending "" would give root_/a/ with a trailing
    // separator, which would not match.
    if (*c.relativeToA) expected /= c.relativeToA;
    EXPECT_EQ(path, expected.string()) << c.name;
  }
}

TEST_F(PartialPathTest, NamesThatLeaveTheirFolderAreRefused) {
  const char* escapes[] = {
      "::c",     // climbs to the parent of a
      ":b:::c",  // into b, then two levels up
      "::",      // the parent itself
      "..",     ":..:c",    ":b:..:..:c",  ".",         "a/b",
      "../c",   ":b/../..", "/etc/passwd", "full:path", "Root:etc",  // a full path from a volume name
  };
  for (const char* name : escapes) {
    std::string path;
    // The rule is checked through both entry points, since each parses the name.
    EXPECT_EQ(pathOfItem(0, a_, name, path), bdNamErr) << name;
    FSSpec spec{};
    EXPECT_EQ(FSMakeFSSpec(0, a_, PStr(name), &spec), bdNamErr) << name;
  }
}

TEST_F(PartialPathTest, NulInsideANameIsRefused) {
  FSSpec spec{};
  EXPECT_EQ(FSMakeFSSpec(0, a_, PStr(std::string_view("ok\0x", 4)), &spec), bdNamErr);
}

// ":missing::b" would end at a/b, but the walk meets missing first, so the answer is dirNFErr, not
// bdNamErr.
TEST_F(PartialPathTest, ClimbingThroughAMissingFolderGivesDirNFErr) {
  FSSpec spec{};
  EXPECT_EQ(FSMakeFSSpec(0, a_, PStr(":missing::b"), &spec), dirNFErr);
}

TEST_F(PartialPathTest, NamesLongerThanAnFSSpecHoldsAreRefused) {
  FSSpec spec{};
  // A 63-byte name is accepted and only not found (fnfErr), which shows that 63 is the limit and
  // 64 goes past it.
  EXPECT_EQ(FSMakeFSSpec(0, a_, PStr(std::string(64, 'n')), &spec), bdNamErr);
  EXPECT_EQ(FSMakeFSSpec(0, a_, PStr(std::string(63, 'n')), &spec), fnfErr);
}

TEST_F(PartialPathTest, SpecWithAnOverlongLengthByteIsRefused) {
  FSSpec spec{};
  ASSERT_EQ(FSMakeFSSpec(0, a_, PStr("b"), &spec), noErr);
  // name[0] is the Pascal length byte; 200 exceeds the 63 bytes the name can hold.
  spec.name[0] = 200;
  SInt16 refNum = 0;
  EXPECT_EQ(FSpOpenDF(&spec, fsRdPerm, &refNum), bdNamErr);
  FInfo info{};
  EXPECT_EQ(FSpGetFInfo(&spec, &info), bdNamErr);
}

TEST_F(PartialPathTest, SpecNamesAreLeafNamesOnly) {
  // The spec is filled by hand so that these names skip FSMakeFSSpec's parsing and reach FSpCreate
  // as they are.
  for (const char* name : {":b", "b:x", "..", "x/y"}) {
    FSSpec spec{};
    spec.vRefNum = 0;
    spec.parID = a_;
    std::string_view text(name);
    spec.name[0] = static_cast<unsigned char>(text.size());
    text.copy(reinterpret_cast<char*>(spec.name + 1), 63);
    EXPECT_EQ(FSpCreate(&spec, 0, 0, 0), bdNamErr) << name;
  }
}

}  // namespace
}  // namespace platform::files::testing
