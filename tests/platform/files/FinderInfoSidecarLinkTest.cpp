// A link at the sidecar folder's name, even the user's own, is no sidecar
// folder: the records of the folder it leads to are neither read nor
// written.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "FilesFixture.h"
#include "platform/files/FinderInfoStore.h"

namespace platform::files::testing {
namespace {

namespace fs = std::filesystem;

class FinderInfoSidecarLinkTest : public FilesFixture {
 protected:
  void SetUp() override {
    FilesFixture::SetUp();
    setExtendedAttributesAvailableForTests(false);
  }
};

TEST_F(FinderInfoSidecarLinkTest, ALinkAtTheSidecarFoldersNameIsNotFollowed) {
  writeFile("Typed.pfd", kOldBytes);
  fs::create_directory(root_ / "elsewhere");
  // A record there that, read through the link, would give the file a type.
  writeFile("elsewhere/Typed.pfd", "OLDTOldc");
  fs::create_symlink("elsewhere", root_ / kSidecarFolderName);
  const FSSpec spec = specFor("Typed.pfd");

  FInfo info{};
  EXPECT_EQ(FSpGetFInfo(&spec, &info), noErr);
  EXPECT_EQ(info.fdType, 0u) << "a record was read through the link";
  EXPECT_EQ(info.fdCreator, 0u);

  writeFile("Other.pfd", kOldBytes);
  const FSSpec other = specFor("Other.pfd");
  const FInfo given{FOUR_CHAR_CODE("TEXT"), FOUR_CHAR_CODE("Orva"), 0, {0, 0}, 0};
  EXPECT_EQ(FSpSetFInfo(&other, &given), permErr);
  EXPECT_FALSE(fs::exists(root_ / "elsewhere" / "Other.pfd")) << "a record was written through the link";
  EXPECT_EQ(readFile("elsewhere/Typed.pfd"), "OLDTOldc");
  EXPECT_TRUE(fs::is_symlink(root_ / kSidecarFolderName));
}

}  // namespace
}  // namespace platform::files::testing
