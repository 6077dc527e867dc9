// Folder listings of the emulated PTP camera through the remote-API layer:
// the entries, page by page, as the compact camera's.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "PTPCameraFixture.h"
#include "ptp/PTPDirListing.h"

namespace camlink::test {
namespace {

struct Entry {
  UInt16 attributes;
  UInt32 size;
  std::string name;
  bool operator==(const Entry&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Entry& e) {
  return os << "{" << std::hex << e.attributes << std::dec << " " << e.size << " " << e.name << "}";
}

class ListingTest : public PTPCameraTest {
 protected:
  // DCIM\100QUILL with a picture and a movie (whose thumbnail is its
  // companion), and MISC.
  void openWithTree() {
    sim::ptp::PtpCamera& cam = plug();
    cam.addStorage(cardA());
    sim::ptp::FileSpec picture;
    picture.data = Pattern(1000);
    cam.addFile(cardA().id, "DCIM\\100QUILL\\IMG_0001.JPG", picture);
    sim::ptp::FileSpec movie;
    movie.data = Pattern(3000);
    movie.thumbnail = Pattern(200);
    cam.addFile(cardA().id, "DCIM\\100QUILL\\MVI_0002.AVI", movie);
    cam.addFolder(cardA().id, "MISC");
    ASSERT_EQ(open(), 0);
  }

  // One page: the entries, or the status.
  SInt32 page(const char* path, UInt8 depth, SInt32 room, std::vector<Entry>* out, UInt8* last) {
    std::vector<UInt8> buffer(size_t(room) + 16, 0xEE);
    SInt32 num = room;
    SInt32 status = APICollectDirEntries(path, depth, buffer.data(), &num, last);
    if (status != 0) return status;
    EXPECT_LE(num, room);
    EXPECT_EQ(buffer[size_t(room)], 0xEE);
    for (SInt32 at = 0; at < num;) {
      Entry e{};
      std::memcpy(&e.attributes, buffer.data() + at, 2);
      std::memcpy(&e.size, buffer.data() + at + 2, 4);
      e.name = reinterpret_cast<const char*>(buffer.data() + at + 10);
      at += 10 + SInt32(e.name.size()) + 1;
      out->push_back(e);
    }
    return 0;
  }

  // The whole listing in pages of `room` bytes; the pages' entry counts.
  std::vector<Entry> list(const char* path, UInt8 depth, SInt32 room = 5120, std::vector<size_t>* pages = nullptr) {
    std::vector<Entry> all;
    UInt8 last = 0;
    for (int calls = 0; calls < 100 && !last; ++calls) {
      size_t before = all.size();
      EXPECT_EQ(page(path, depth, room, &all, &last), 0);
      if (pages) pages->push_back(all.size() - before);
    }
    EXPECT_EQ(last, 1);
    return all;
  }

  static std::vector<std::string> namesOf(const std::vector<Entry>& entries) {
    std::vector<std::string> names;
    for (const Entry& e : entries) names.push_back(e.name);
    return names;
  }
};

TEST_F(ListingTest, FolderOneLevelDeepWithItsCompanion) {
  openWithTree();
  std::vector<Entry> entries = list("A:\\DCIM", 1);
  ASSERT_EQ(namesOf(entries), (std::vector<std::string>{"A:\\DCIM", ".\\100QUILL", "IMG_0001.JPG", "MVI_0002.AVI",
                                                        "MVI_0002.THM", ".."}));
  EXPECT_EQ(entries[0].attributes, 0x80);
  EXPECT_EQ(entries[1].attributes, 0x80);
  EXPECT_EQ(entries[2].size, 1000u);
  EXPECT_EQ(entries[3].size, 3000u);
  EXPECT_EQ(entries[4].size, 200u);
  EXPECT_EQ(entries[5], (Entry{0x80, 0, ".."}));
}

TEST_F(ListingTest, DepthZeroListsFoldersAsPlainEntries) {
  openWithTree();
  EXPECT_EQ(namesOf(list("A:\\DCIM", 0)), (std::vector<std::string>{"A:\\DCIM", "100QUILL"}));
}

// A card lists its own top objects only.
TEST_F(ListingTest, CardListsItsTopObjects) {
  openWithTree();
  camera().addStorage(cardB());
  EXPECT_EQ(namesOf(list("A:", 0)), (std::vector<std::string>{"A:", "DCIM", "MISC"}));
}

TEST_F(ListingTest, PathNotOnTheCameraIsAnEmptyCompleteListing) {
  openWithTree();
  std::vector<Entry> entries;
  UInt8 last = 0;
  ASSERT_EQ(page("A:\\NOPE", 1, 512, &entries, &last), 0);
  EXPECT_TRUE(entries.empty());
  EXPECT_EQ(last, 1);
}

// Pages end before an entry that does not fit, with its companion counted:
// the next page starts with it.
TEST_F(ListingTest, SmallPagesCarryTheEntryThatDidNotFit) {
  openWithTree();
  std::vector<Entry> whole = list("A:\\DCIM", 1);
  // Start entry (18) + ".\100QUILL" (21) + "IMG_0001.JPG" (23 + 2): the movie
  // and its companion (46 + 2) do not fit in 90 bytes.
  std::vector<size_t> pages;
  EXPECT_EQ(list("A:\\DCIM", 1, 90, &pages), whole);
  EXPECT_EQ(pages, (std::vector<size_t>{3, 3}));
}

TEST_F(ListingTest, PageTooSmallForOneEntryEndsTheListing) {
  openWithTree();
  std::vector<Entry> entries;
  UInt8 last = 0;
  EXPECT_EQ(page("A:\\DCIM", 1, 12, &entries, &last), -1);
  // Abandoned: the next call starts again.
  EXPECT_EQ(namesOf(list("A:\\DCIM", 0)), (std::vector<std::string>{"A:\\DCIM", "100QUILL"}));
}

// A call naming another path starts that path's listing.
TEST_F(ListingTest, AnotherPathStartsANewListing) {
  openWithTree();
  std::vector<Entry> entries;
  UInt8 last = 0;
  ASSERT_EQ(page("A:\\DCIM", 1, 40, &entries, &last), 0);
  ASSERT_EQ(last, 0);
  EXPECT_EQ(namesOf(list("A:\\MISC", 1)), (std::vector<std::string>{"A:\\MISC"}));
}

// Objects the camera gained after the path table was built are listed too:
// the list grows as the walk finds them.
TEST_F(ListingTest, ObjectsTheTableNeverSawAreListed) {
  openWithTree();
  sim::ptp::FileSpec file;
  file.data = Pattern(10);
  for (int i = 0; i < 40; ++i) {
    char name[40];
    std::snprintf(name, sizeof name, "DCIM\\100QUILL\\IMG_%04d.JPG", 100 + i);
    camera().addFile(cardA().id, name, file);
  }
  std::vector<Entry> entries = list("A:\\DCIM", 1);
  EXPECT_EQ(entries.size(), 6u + 40u);
  EXPECT_EQ(entries.back().name, "..");
}

// A folder that lists itself among its children is not entered again.
TEST_F(ListingTest, LoopingTreeEnds) {
  openWithTree();
  std::optional<sim::ptp::ObjectRecord> dcim = camera().findObject(cardA().id, "DCIM");
  std::optional<sim::ptp::ObjectRecord> folder = camera().findObject(cardA().id, "DCIM\\100QUILL");
  ASSERT_TRUE(dcim && folder);
  camera().addChildLink(folder->handle, dcim->handle);
  camera().setAssociationType(dcim->handle, 7);
  std::vector<std::string> names = namesOf(list("A:\\DCIM", 1));
  EXPECT_EQ(std::count(names.begin(), names.end(), "DCIM"), 1);
  EXPECT_EQ(names.back(), "..");
}

// Ancillary-data folders open inline at any level within depth + 1 levels;
// deeper ones are plain entries.
TEST_F(ListingTest, AncillaryFoldersOpenInlineOnlyOneLevelBeyondTheDepth) {
  openWithTree();
  UInt32 anc1 = camera().addFolder(cardA().id, "DCIM\\100QUILL\\ANC1");
  UInt32 anc2 = camera().addFolder(cardA().id, "DCIM\\100QUILL\\ANC1\\ANC2");
  camera().setAssociationType(anc1, 7);
  camera().setAssociationType(anc2, 7);
  sim::ptp::FileSpec file;
  file.data = Pattern(5);
  camera().addFile(cardA().id, "DCIM\\100QUILL\\ANC1\\INNER.JPG", file);
  camera().addFile(cardA().id, "DCIM\\100QUILL\\ANC1\\ANC2\\DEEP.JPG", file);
  // Depth 0 on 100QUILL: ANC1 (level 0) opens inline at level 1; ANC2 would
  // need level 2 and stays a plain entry.
  std::vector<std::string> names = namesOf(list("A:\\DCIM\\100QUILL", 0));
  EXPECT_EQ(names, (std::vector<std::string>{"A:\\DCIM\\100QUILL", "IMG_0001.JPG", "MVI_0002.AVI", "MVI_0002.THM",
                                             "ANC2", "INNER.JPG"}));
}

}  // namespace
}  // namespace camlink::test
