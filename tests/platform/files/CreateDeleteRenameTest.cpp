/*
 * Tests FSpCreate, FSpDelete and FSpRename against real files in the fixture's scratch root. Each
 * test checks the returned status and also what is left on disk. Items are made with writeFile or
 * std::filesystem and named with specFor. The cases cover duplicate names, vanished folders,
 * non-empty folders, bad new names, folder IDs kept across a rename, and reading from a file that
 * is still open after it is deleted.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "FilesFixture.h"

namespace platform::files::testing {
namespace {

using CreateDeleteRenameTest = FilesFixture;

TEST_F(CreateDeleteRenameTest, CreateMakesAnEmptyFileAndRefusesAnExistingName) {
  FSSpec spec = specFor("pref");
  ASSERT_EQ(FSpCreate(&spec, 'ownr', 'pref', 0), noErr);
  EXPECT_EQ(std::filesystem::file_size(root_ / "pref"), 0u);
  // A second create of the same name gives dupFNErr, and so does a create over a folder with that
  // name.
  EXPECT_EQ(FSpCreate(&spec, 'ownr', 'pref', 0), dupFNErr);
  std::filesystem::create_directory(root_ / "folder");
  FSSpec folder = specFor("folder");
  EXPECT_EQ(FSpCreate(&folder, 0, 0, 0), dupFNErr);
}

TEST_F(CreateDeleteRenameTest, CreateInAMissingFolderGivesDirNFErr) {
  std::filesystem::create_directory(root_ / "soon-gone");
  FSSpec spec{};
  // The spec is taken while the folder still exists; once the folder is removed, the create must
  // report the missing folder (dirNFErr), not the missing file.
  ASSERT_EQ(FSMakeFSSpec(0, rootID_, PStr(":soon-gone:file"), &spec), fnfErr);
  std::filesystem::remove(root_ / "soon-gone");
  EXPECT_EQ(FSpCreate(&spec, 0, 0, 0), dirNFErr);
}

TEST_F(CreateDeleteRenameTest, DeleteRemovesFilesAndEmptyFolders) {
  writeFile("file", "data");
  std::filesystem::create_directory(root_ / "empty");
  FSSpec file = specFor("file");
  FSSpec empty = specFor("empty");
  EXPECT_EQ(FSpDelete(&file), noErr);
  EXPECT_EQ(FSpDelete(&empty), noErr);
  EXPECT_FALSE(std::filesystem::exists(root_ / "file"));
  EXPECT_FALSE(std::filesystem::exists(root_ / "empty"));
  // A second delete of the same spec finds nothing and gives fnfErr.
  EXPECT_EQ(FSpDelete(&file), fnfErr);
}

TEST_F(CreateDeleteRenameTest, DeleteRefusesAFolderThatIsNotEmpty) {
  std::filesystem::create_directory(root_ / "full");
  writeFile("full/inside", "");
  FSSpec full = specFor("full");
  // A non-empty folder gives fBsyErr, and its contents stay untouched.
  EXPECT_EQ(FSpDelete(&full), fBsyErr);
  EXPECT_TRUE(std::filesystem::exists(root_ / "full" / "inside"));
}

TEST_F(CreateDeleteRenameTest, RenameMovesTheItemWithinItsFolder) {
  writeFile("old.txt", "kept");
  FSSpec spec = specFor("old.txt");
  ASSERT_EQ(FSpRename(&spec, PStr("new.pfd")), noErr);
  EXPECT_FALSE(std::filesystem::exists(root_ / "old.txt"));
  EXPECT_EQ(readFile("new.pfd"), "kept");
  // The spec still names old.txt, which is gone after the rename, so renaming it again gives
  // fnfErr.
  EXPECT_EQ(FSpRename(&spec, PStr("other")), fnfErr);
}

TEST_F(CreateDeleteRenameTest, RenameRefusesAnExistingNameAndKeepsBoth) {
  writeFile("a", "first");
  writeFile("b", "second");
  FSSpec a = specFor("a");
  EXPECT_EQ(FSpRename(&a, PStr("b")), dupFNErr);
  EXPECT_EQ(readFile("a"), "first");
  EXPECT_EQ(readFile("b"), "second");
}

TEST_F(CreateDeleteRenameTest, RenameRefusesNamesThatAreNoLeafName) {
  writeFile("a", "");
  FSSpec a = specFor("a");
  // Each name is empty, holds a separator or is a parent reference; each must give bdNamErr and
  // leave "a" in place.
  for (const char* bad : {"", ":b", "x:y", "../escape", "..", "sub/dir"}) {
    EXPECT_EQ(FSpRename(&a, PStr(bad)), bdNamErr) << bad;
  }
  EXPECT_TRUE(std::filesystem::exists(root_ / "a"));
}

TEST_F(CreateDeleteRenameTest, RenamedFolderKeepsItsFolderID) {
  std::filesystem::create_directories(root_ / "before" / "inner");
  SInt32 before = folderID(root_ / "before");
  SInt32 inner = folderID(root_ / "before" / "inner");
  FSSpec spec = specFor("before");
  ASSERT_EQ(FSpRename(&spec, PStr("after")), noErr);
  FSSpec self{};
  // An empty name with a folder ID yields a spec for that folder itself, so the old ID must now
  // resolve to the name "after".
  ASSERT_EQ(FSMakeFSSpec(0, before, PStr(""), &self), noErr);
  EXPECT_EQ(nameOf(self), "after");
  ASSERT_EQ(FSMakeFSSpec(0, inner, PStr(""), &self), noErr);
  EXPECT_EQ(SInt32(self.parID), before);
}

TEST_F(CreateDeleteRenameTest, OpenFileKeepsWorkingAfterItIsDeleted) {
  writeFile("busy", "abc");
  FSSpec spec = specFor("busy");
  SInt16 refNum = 0;
  ASSERT_EQ(FSpOpenDF(&spec, fsRdPerm, &refNum), noErr);
  // Deleting an open file succeeds, and the refNum still reads the three bytes.
  ASSERT_EQ(FSpDelete(&spec), noErr);
  char buffer[3] = {};
  SInt32 count = 3;
  EXPECT_EQ(FSRead(refNum, &count, buffer), noErr);
  EXPECT_EQ(std::string(buffer, 3), "abc");
  EXPECT_EQ(FSClose(refNum), noErr);
}

}  // namespace
}  // namespace platform::files::testing
