// What the walk answers for a path, as ReachedName.h documents it: the file
// a path leads to through links (their text read from the folder the link
// is in, at most 40 of them, a link of /proc to the very file held open),
// EISDIR for a path spelled as a folder's, ENOTDIR where that names a file,
// EACCES for a private place given as a relative path.
#include "platform/files/ReachedName.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FileStatus.h"
#include "TemporaryScratch.h"
#include "platform/files/PosixPath.h"

namespace platform::files {
namespace {

namespace fs = std::filesystem;

// As many links as the kernel follows in one path.
constexpr int kMostLinks = 40;

class ReachedNameAnswersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(scratch_.empty());
    fs::create_directory(scratch_ / "x");
    std::ofstream(scratch_ / "x" / "file") << "the file";
    std::ofstream(scratch_ / "file") << "a file";
    fs::create_symlink("x", scratch_ / "to-folder");
    fs::create_symlink("file", scratch_ / "to-file");
    fs::create_symlink("missing", scratch_ / "dangling");
    // Relative text names a place in the link's own folder: x/file, where
    // the root holds no "file".
    fs::create_symlink("file", scratch_ / "x" / "beside");
    linkChain("forty", kMostLinks);
    linkChain("forty-one", kMostLinks + 1);
  }
  // `count` links in a row, `stem`-0 the first, the last leading to x/file.
  void linkChain(const std::string& stem, int count) {
    for (int at = 0; at < count; ++at) {
      const std::string next = at + 1 == count ? "x/file" : stem + "-" + std::to_string(at + 1);
      fs::create_symlink(next, scratch_ / (stem + "-" + std::to_string(at)));
    }
  }

  testing::TemporaryScratch scratchFolder_{"reached-answers"};
  const fs::path scratch_ = scratchFolder_.path();
};

// What a reach answered, and what it found: "error E", then "found ino" or
// "nothing".
std::string reachedAs(ReachedName& reached, int error) {
  std::string said = "error " + std::string(error == 0 ? "0" : ::strerrorname_np(error));
  if (!reached.found()) return said + ", nothing";
  return said + ", found " + std::to_string(reached.info().st_ino);
}

TEST_F(ReachedNameAnswersTest, APathIsAnsweredAsTheWalkDocumentsIt) {
  const auto found = [&](const fs::path& relative) {
    return ", found " + std::to_string(testsupport::statOf(scratch_ / relative).st_ino);
  };
  // An open file gone from its folder: its link in /proc is followed to the
  // file itself, whatever the link's text says.
  char gonePattern[] = "/tmp/reached-gone-XXXXXX";
  const int gone = ::mkstemp(gonePattern);
  ASSERT_GE(gone, 0);
  ASSERT_EQ(::unlink(gonePattern), 0);
  struct stat goneInfo {};
  ASSERT_EQ(::fstat(gone, &goneInfo), 0);

  const struct Row {
    const char* what;
    PlaceRule rule;
    std::string path;
    bool followLast;
    std::string expected;
  } rows[] = {
      {"a private place given as a relative path", PlaceRule::kPrivate, "x/file", true, "error EACCES, nothing"},
      {"a folder's name then ..", PlaceRule::kNamed, (scratch_ / "x/..").string(), true, "error EISDIR, nothing"},
      {"a folder's name then .", PlaceRule::kNamed, (scratch_ / "x/.").string(), true, "error EISDIR, nothing"},
      {"a folder's name then /", PlaceRule::kNamed, (scratch_ / "x/").string(), true, "error EISDIR, nothing"},
      {"a link to a folder, then /", PlaceRule::kNamed, (scratch_ / "to-folder/").string(), false,
       "error EISDIR, nothing"},
      {"a file's name then /", PlaceRule::kNamed, (scratch_ / "file/").string(), true, "error ENOTDIR" + found("file")},
      {"a link to a file, then /", PlaceRule::kNamed, (scratch_ / "to-file/").string(), false,
       "error ENOTDIR" + found("file")},
      {"a link to nothing, then /", PlaceRule::kNamed, (scratch_ / "dangling/").string(), true,
       "error ENOENT, nothing"},
      {"a link to nothing", PlaceRule::kNamed, (scratch_ / "dangling").string(), true, "error 0, nothing"},
      {"a link whose relative text names its own folder's file", PlaceRule::kNamed, (scratch_ / "x/beside").string(),
       true, "error 0" + found("x/file")},
      {"40 links in a row", PlaceRule::kNamed, (scratch_ / "forty-0").string(), true, "error 0" + found("x/file")},
      {"41 links in a row", PlaceRule::kNamed, (scratch_ / "forty-one-0").string(), true, "error ELOOP, nothing"},
      {"40 links in a row, privately", PlaceRule::kPrivate, (scratch_ / "forty-0").string(), true,
       "error 0" + found("x/file")},
      {"41 links in a row, privately", PlaceRule::kPrivate, (scratch_ / "forty-one-0").string(), true,
       "error ELOOP, nothing"},
      {"an open file gone from its folder, through /proc", PlaceRule::kNamed, descriptorPath(gone), true,
       "error 0, found " + std::to_string(goneInfo.st_ino)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.what) + ": " + row.path);
    ReachedName reached(row.rule);
    const int error = reached.reachLast(row.path, row.followLast);
    EXPECT_EQ(reachedAs(reached, error), row.expected);
  }
  ::close(gone);
}

}  // namespace
}  // namespace platform::files
