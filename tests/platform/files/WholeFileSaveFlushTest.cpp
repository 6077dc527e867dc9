// A whole-file save waits until the new contents are on the disk before
// they take the file's name, and until the folder's entries are after: a
// crash or a power loss soon after leaves the old file or the new one
// whole, never a name over contents that never reached the disk.
#include <sys/stat.h>

#include <cerrno>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "FilesFixture.h"
#include "WatchedFsyncs.h"
#include "platform/files/WholeFileSave.h"

namespace platform::files::testing {
namespace {

constexpr OSType kSavedType = FOUR_CHAR_CODE("TEXT");
constexpr OSType kSavedCreator = FOUR_CHAR_CODE("Orva");

std::span<const UInt8> bytesOf(const std::string& text) {
  return {reinterpret_cast<const UInt8*>(text.data()), text.size()};
}

// One fsync as the save made it: what was flushed (the folder, the file
// under its name, or the temporary beside it) and what the file's name held
// at that moment.
struct Flush {
  std::string flushed;
  std::string underTheName;
  bool operator==(const Flush&) const = default;
};

void PrintTo(const Flush& flush, std::ostream* out) {
  *out << "{" << flush.flushed << ", " << flush.underTheName << "}";
}

class WholeFileSaveFlushTest : public FilesFixture {
 protected:
  // What the file's name holds now: its bytes, or "<none>".
  std::string underTheName() {
    return std::filesystem::exists(root_ / "Studio.pfd") ? readFile("Studio.pfd") : "<none>";
  }
  std::map<std::string, std::string> folderItems() {
    std::map<std::string, std::string> items;
    for (const auto& entry : std::filesystem::directory_iterator(root_)) {
      const std::string name = entry.path().filename().string();
      items[name] = readFile(name);
    }
    return items;
  }
  // What a flush was of, in words; an item elsewhere by its path.
  std::string flushedItem(const FlushedFile& flushed) const {
    const std::filesystem::path path = flushed.path;
    if (S_ISDIR(flushed.status.st_mode) && path == root_) return "the folder";
    if (!S_ISREG(flushed.status.st_mode) || path.parent_path() != root_) return flushed.path;
    return path.filename() == "Studio.pfd" ? "the file" : "the temporary";
  }
  // Saves the new bytes as Studio.pfd while watching every fsync; a flush
  // of `failing` fails with EIO.
  OSErr saveWatched(std::vector<Flush>& flushes, std::optional<std::string> failing = std::nullopt) {
    WatchedFsyncs watch([&](const FlushedFile& file) {
      const std::string flushed = flushedItem(file);
      flushes.push_back({flushed, underTheName()});
      return flushed == failing ? EIO : 0;
    });
    return platform::files::saveWholeFile(specFor("Studio.pfd"), bytesOf(kNewBytes), kSavedType, kSavedCreator);
  }
};

TEST_F(WholeFileSaveFlushTest, TheNewContentsReachTheDiskBeforeTheNameAndTheFolderAfter) {
  for (const bool existing : {false, true}) {
    SCOPED_TRACE(existing ? "a file replaced" : "a new file");
    std::filesystem::remove(root_ / "Studio.pfd");
    if (existing) writeFile("Studio.pfd", kOldBytes);
    std::vector<Flush> flushes;
    ASSERT_EQ(saveWatched(flushes), noErr);
    const std::vector<Flush> expected = {
        {"the temporary", existing ? kOldBytes : "<none>"},
        {"the folder", kNewBytes},
    };
    EXPECT_EQ(flushes, expected);
    EXPECT_EQ(folderItems(), (std::map<std::string, std::string>{{"Studio.pfd", kNewBytes}}));
  }
}

// A flush of the new contents that fails is a failed save: the file (or its
// absence) as it was, and no temporary. One of the folder's entries, once
// the file has its new contents, leaves the save done: the old file or the
// new one is whole on the disk whatever comes.
TEST_F(WholeFileSaveFlushTest, AFailedFlushOfTheNewContentsLeavesTheFileAsItWas) {
  const struct {
    const char* what;
    bool existing;
    std::string failing;
    bool saved;
  } kRows[] = {
      {"a new file, its contents' flush failing", false, "the temporary", false},
      {"a file replaced, its contents' flush failing", true, "the temporary", false},
      {"a new file, the folder's flush failing", false, "the folder", true},
      {"a file replaced, the folder's flush failing", true, "the folder", true},
  };
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.what);
    std::filesystem::remove(root_ / "Studio.pfd");
    if (row.existing) writeFile("Studio.pfd", kOldBytes);
    const std::map<std::string, std::string> before = folderItems();
    std::vector<Flush> flushes;
    const OSErr saved = saveWatched(flushes, row.failing);
    if (row.saved) {
      EXPECT_EQ(saved, noErr);
      EXPECT_EQ(folderItems(), (std::map<std::string, std::string>{{"Studio.pfd", kNewBytes}}));
    } else {
      EXPECT_EQ(saved, ioErr);
      EXPECT_EQ(folderItems(), before);
    }
  }
}

}  // namespace
}  // namespace platform::files::testing
