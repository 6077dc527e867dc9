// Folders made at a place the person names, with those missing above them,
// in the order the path names them as mkdir -p makes them; never where a
// link to a missing folder leads.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "FolderSnapshot.h"
#include "TemporaryScratch.h"
#include "platform/files/NamedPlaces.h"

namespace platform::files {
namespace {

namespace fs = std::filesystem;

class MakeNamedFolderTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(scratch_.empty()); }

  testing::TemporaryScratch scratchFolder_{"named-folders"};
  const fs::path scratch_ = scratchFolder_.path();
};

TEST_F(MakeNamedFolderTest, EachMissingFolderThePathNamesIsMadeInTurn) {
  const struct {
    const char* path;  // in the scratch folder
    const char* made;  // every folder then there, in the scratch folder
  } rows[] = {
      {"a/../b/", "a b"},
      {"a/../b", "a b"},
      {"a/./b/", "a a/b"},
      {"a/b/../c/./d", "a a/b a/c a/c/d"},
      {"a//b/", "a a/b"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.path);
    fs::remove_all(scratch_);
    ASSERT_TRUE(fs::create_directory(scratch_));
    ReachedName reached;
    EXPECT_EQ(makeNamedFolder((scratch_ / row.path).string(), reached), 0) << std::strerror(errno);
    std::string made;
    for (const auto& [name, item] : testsupport::folderSnapshot(scratch_)) {
      EXPECT_EQ(item, "folder") << name;
      made += (made.empty() ? "" : " ") + name;
    }
    EXPECT_EQ(made, row.made);
  }
}

// A link whose folder is missing: nothing is made where it leads, at its
// name or on the way through it.
TEST_F(MakeNamedFolderTest, NothingIsMadeWhereALinkToAMissingFolderLeads) {
  const fs::path elsewhere = scratch_ / "elsewhere";
  ASSERT_TRUE(fs::create_directory(elsewhere));
  fs::create_symlink(elsewhere / "made", scratch_ / "dangling");
  for (const char* path : {"dangling", "dangling/", "dangling/below"}) {
    SCOPED_TRACE(path);
    ReachedName reached;
    EXPECT_EQ(makeNamedFolder((scratch_ / path).string(), reached), ENOENT);
    EXPECT_TRUE(fs::is_empty(elsewhere)) << "a folder was made where the link leads";
    EXPECT_TRUE(fs::is_symlink(scratch_ / "dangling"));
  }
}

}  // namespace
}  // namespace platform::files
