// A load folder, and a file in one, reached through links in a row: as many
// as the kernel follows in one path (40) are followed, one more is refused.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "MacErrors.h"
#include "ScratchBesideProgram.h"
#include "platform/files/LoadFolder.h"

namespace {

namespace fs = std::filesystem;
using platform::files::HeldLoadFolder;

// As many links as the kernel follows in one path.
constexpr int kLinksFollowed = 40;

class LoadFolderLinkLimitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(root_.empty());
    fs::create_directory(root_ / "own");
    std::ofstream(root_ / "own" / "lib.so") << "code";
  }

  // `count` links in a row in `folder`, `stem`-0 the first, the last leading
  // to `target`: the first's path.
  static fs::path linkChain(const fs::path& folder, const std::string& stem, int count, const fs::path& target) {
    for (int at = 0; at < count; ++at) {
      const fs::path next = at + 1 == count ? target : fs::path(stem + "-" + std::to_string(at + 1));
      fs::create_symlink(next, folder / (stem + "-" + std::to_string(at)));
    }
    return folder / (stem + "-0");
  }

  testsupport::ScratchBesideProgram scratch_{"load-link-limit"};
  const fs::path root_ = scratch_.path();
};

TEST_F(LoadFolderLinkLimitTest, AFolderThroughFortyLinksIsHeldThroughFortyOneRefused) {
  for (const int count : {kLinksFollowed, kLinksFollowed + 1}) {
    SCOPED_TRACE(std::to_string(count) + " links");
    const fs::path first = linkChain(root_, "folder" + std::to_string(count), count, "own");
    HeldLoadFolder folder(first.string());
    if (count <= kLinksFollowed) {
      EXPECT_TRUE(folder.held()) << folder.refusal();
    } else {
      EXPECT_FALSE(folder.held());
      EXPECT_EQ(folder.status(), permErr);
      EXPECT_EQ(folder.refusal().rfind("nothing is loaded from " + first.string() + ": ", 0), 0u) << folder.refusal();
    }
  }
}

TEST_F(LoadFolderLinkLimitTest, AFileThroughFortyLinksIsOpenedThroughFortyOneRefused) {
  HeldLoadFolder folder((root_ / "own").string());
  ASSERT_TRUE(folder.held()) << folder.refusal();
  for (const int count : {kLinksFollowed, kLinksFollowed + 1}) {
    SCOPED_TRACE(std::to_string(count) + " links");
    const std::string stem = "file" + std::to_string(count);
    linkChain(root_ / "own", stem, count, "lib.so");
    OSErr err = noErr;
    std::string reason;
    const int fd = folder.openFile(stem + "-0", err, reason);
    if (fd >= 0) ::close(fd);
    if (count <= kLinksFollowed) {
      EXPECT_GE(fd, 0) << reason;
      EXPECT_EQ(err, noErr);
    } else {
      EXPECT_LT(fd, 0);
      EXPECT_EQ(err, permErr);
      EXPECT_NE(reason.find("one of too many links"), std::string::npos) << reason;
    }
  }
}

}  // namespace
