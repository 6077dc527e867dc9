// A folder held by descriptor as the user's own: its folder ID names it only
// while it is held.
#include "platform/files/HeldOwnFolder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "FilesFixture.h"
#include "platform/files/FileLocations.h"

namespace platform::files::testing {
namespace {

namespace fs = std::filesystem;

class HeldOwnFolderTest : public FilesFixture {};

// Once dropped, the held folder's ID names nothing, though a folder opened
// since has the descriptor number it was reached through.
TEST_F(HeldOwnFolderTest, ADroppedFoldersIDNamesNoFolderOpenedSince) {
  fs::create_directory(root_ / "held");
  fs::create_directory(root_ / "later");
  writeFile(root_ / "later" / "Img6", "a file of the folder opened later");
  std::optional<HeldOwnFolder> held(std::in_place, kVolumeRefNum, folderID(root_ / "held"));
  ASSERT_EQ(held->status(), noErr);
  const SInt32 oldID = held->dirID();
  std::string heldPath;
  ASSERT_EQ(pathOfFolder(kVolumeRefNum, oldID, heldPath), noErr);
  const int number = std::stoi(fs::path(heldPath).filename().string());
  held.reset();
  const std::vector<int> opened = openFolderUpTo(root_ / "later", number);
  ASSERT_FALSE(opened.empty());
  ASSERT_EQ(opened.back(), number) << "the number was not taken again";
  FSSpec spec{};
  EXPECT_EQ(FSMakeFSSpec(kVolumeRefNum, oldID, PStr("Img6"), &spec), dirNFErr);
  for (int fd : opened) ::close(fd);
}

}  // namespace
}  // namespace platform::files::testing
