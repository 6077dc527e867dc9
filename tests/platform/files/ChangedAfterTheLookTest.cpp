// What a place the person names is changed to in the instant after it was
// looked at: a folder on the way moved away and another put at its path, a
// file put at a name found free. What was looked at is what is changed (the
// folder held, never its path again); what was put there is left as it is.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "FilesFixture.h"
#include "platform/files/NamedPlaces.h"
#include "platform/files/ReachedName.h"

namespace platform::files::testing {
namespace {

namespace fs = std::filesystem;

const std::string kVictimBytes = "the file looked at";
const std::string kOtherBytes = "the other folder's file";

// Acts once, in the instant after the next reach of a named place, for as
// long as this lives.
class ActOnceAfterTheLook {
 public:
  explicit ActOnceAfterTheLook(std::function<void()> act) {
    actOnceReachedForTests([this, act = std::move(act)] {
      if (acted_) return;
      acted_ = true;
      act();
    });
  }
  ~ActOnceAfterTheLook() { actOnceReachedForTests({}); }
  ActOnceAfterTheLook(const ActOnceAfterTheLook&) = delete;
  ActOnceAfterTheLook& operator=(const ActOnceAfterTheLook&) = delete;
  bool acted() const { return acted_; }

 private:
  bool acted_ = false;
};

class ChangedAfterTheLookTest : public FilesFixture {
 protected:
  // box/victim.txt, and its spec.
  FSSpec victimInBox() {
    fs::create_directory(root_ / "box");
    writeFile("box/victim.txt", kVictimBytes);
    FSSpec spec{};
    EXPECT_EQ(FSMakeFSSpec(0, rootID_, PStr(":box:victim.txt"), &spec), noErr);
    return spec;
  }
  // box moved away to moved, and another box with a victim.txt of its own
  // put at its path.
  void swapBox() {
    fs::rename(root_ / "box", root_ / "moved");
    fs::create_directory(root_ / "box");
    writeFile("box/victim.txt", kOtherBytes);
  }
};

TEST_F(ChangedAfterTheLookTest, ADeletionRemovesTheFileInTheFolderLookedAtNotTheOneNowAtItsPath) {
  const FSSpec spec = victimInBox();
  ActOnceAfterTheLook swap([this] { swapBox(); });
  EXPECT_EQ(FSpDelete(&spec), noErr);
  EXPECT_TRUE(swap.acted());
  EXPECT_FALSE(fs::exists(root_ / "moved" / "victim.txt")) << "the file looked at was not deleted";
  EXPECT_EQ(readFile("box/victim.txt"), kOtherBytes) << "the other folder's file was deleted";
}

TEST_F(ChangedAfterTheLookTest, ARenameMovesTheFileInTheFolderLookedAtNotTheOneNowAtItsPath) {
  const FSSpec spec = victimInBox();
  ActOnceAfterTheLook swap([this] { swapBox(); });
  EXPECT_EQ(FSpRename(&spec, PStr("renamed.txt")), noErr);
  EXPECT_TRUE(swap.acted());
  EXPECT_EQ(readFile("moved/renamed.txt"), kVictimBytes) << "the file looked at was not renamed";
  EXPECT_EQ(readFile("box/victim.txt"), kOtherBytes) << "the other folder's file was renamed";
  EXPECT_FALSE(fs::exists(root_ / "box" / "renamed.txt"));
}

// A name found free, then taken by a file put there: that file is neither
// opened nor written into.
TEST_F(ChangedAfterTheLookTest, AFilePutAtANameFoundFreeIsNotWrittenInto) {
  const fs::path name = root_ / "recording.pcap";
  ActOnceAfterTheLook plant([&] { writeFile("recording.pcap", kOtherBytes); });
  std::string reason;
  const int fd = openNamedFileToWrite(name, &reason);
  EXPECT_TRUE(plant.acted());
  EXPECT_LT(fd, 0) << "the file put there was opened to be written";
  if (fd >= 0) {
    EXPECT_EQ(::write(fd, "x", 1), 1);
    ::close(fd);
  }
  EXPECT_EQ(reason, std::strerror(EEXIST));
  EXPECT_EQ(readFile("recording.pcap"), kOtherBytes);
}

}  // namespace
}  // namespace platform::files::testing
