// Lookups in the object path table, on tables laid out by hand: the jump to a
// folder's first child, the thumbnail alias, and tables whose jumps would
// lead backwards.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ptp/PTPPathTable.h"

namespace camlink {
namespace {

struct Entry {
  std::string path;
  std::vector<UInt32> children;
  bool noPath = false;
};

// A table over the given entries (index = position), owned by the test.
class HandTable {
 public:
  explicit HandTable(std::vector<Entry> entries) : entries_(std::move(entries)), blocks_(entries_.size()) {
    for (size_t i = 0; i < entries_.size(); ++i) {
      PTPFullPathToHandleBlock& block = blocks_[i];
      block.FullPathFileName[0] = UInt8(entries_[i].path.size());
      std::memcpy(block.FullPathFileName + 1, entries_[i].path.data(), entries_[i].path.size());
      block.Handle = UInt32(i);
      block.ChildNum = UInt32(entries_[i].children.size());
      block.ChildIdx = entries_[i].children.empty() ? nullptr : entries_[i].children.data();
      block.NoPath = entries_[i].noPath ? 1 : 0;
    }
    table_.ptpFullPathToHandleBlockPtr = blocks_.data();
    table_.TotalFileNum = UInt32(blocks_.size());
  }

  // The index found, or -1 for a miss; `thumbnail` receives the alias flag.
  long find(const std::string& path, UInt8* thumbnail = nullptr) const {
    Str255 sought;
    sought[0] = UInt8(path.size());
    std::memcpy(sought + 1, path.data(), path.size());
    UInt32 index = 0;
    SInt32 status = GetIndexPTPFullPathToHandleNumBlock(&table_, sought, &index, thumbnail);
    if (status == kPTPPathNotFound) return -1;
    EXPECT_EQ(status, kPTPPathFound);
    return long(index);
  }

 private:
  std::vector<Entry> entries_;
  std::vector<PTPFullPathToHandleBlock> blocks_;
  PTPFullPathToHandleNumBlock table_{};
};

HandTable TwoCards() {
  return HandTable({
      {"A:", {}},                                // 0
      {"B:", {}},                                // 1
      {"A:\\DCIM", {3}},                         // 2
      {"A:\\DCIM\\100XXXXX", {4, 5}},            // 3
      {"A:\\DCIM\\100XXXXX\\IMG_0001.JPG", {}},  // 4
      {"A:\\DCIM\\100XXXXX\\MVI_0003.AVI", {}},  // 5
      {"B:\\DCIM", {7}},                         // 6
      {"B:\\DCIM\\101XXXXX", {8}},               // 7
      {"B:\\DCIM\\101XXXXX\\IMG_0100.VXR", {}},  // 8
  });
}

TEST(PTPPathLookupTest, FindsEveryLevelOnBothCards) {
  HandTable table = TwoCards();
  EXPECT_EQ(table.find("A:"), 0);
  EXPECT_EQ(table.find("B:"), 1);
  EXPECT_EQ(table.find("A:\\DCIM\\100XXXXX"), 3);
  EXPECT_EQ(table.find("A:\\DCIM\\100XXXXX\\IMG_0001.JPG"), 4);
  EXPECT_EQ(table.find("B:\\DCIM\\101XXXXX\\IMG_0100.VXR"), 8);
  EXPECT_EQ(table.find(""), -1);  // no entry has an empty path
  EXPECT_EQ(table.find("A:\\dcim"), -1);
  EXPECT_EQ(table.find("A:\\DCIM\\100XXXXX\\IMG_0002.JPG"), -1);
  EXPECT_EQ(table.find("C:"), -1);
}

TEST(PTPPathLookupTest, ThumbnailPathsFindTheirMovieOrRawFileOnlyWithTheFlag) {
  HandTable table = TwoCards();
  UInt8 thumbnail = 9;
  EXPECT_EQ(table.find("A:\\DCIM\\100XXXXX\\MVI_0003.THM", &thumbnail), 5);
  EXPECT_EQ(thumbnail, 1);
  EXPECT_EQ(table.find("B:\\DCIM\\101XXXXX\\IMG_0100.THM", &thumbnail), 8);
  EXPECT_EQ(table.find("A:\\DCIM\\100XXXXX\\MVI_0003.thm", &thumbnail), -1);
  EXPECT_EQ(thumbnail, 0);
  EXPECT_EQ(table.find("A:\\DCIM\\100XXXXX\\MVI_0003.THM"), -1);  // no alias without the flag
  EXPECT_EQ(table.find("A:\\DCIM\\100XXXXX\\MVI_0003.AVI", &thumbnail), 5);
  EXPECT_EQ(thumbnail, 0);
}

TEST(PTPPathLookupTest, JumpsThatWouldGoBackwardsAreNotTaken) {
  // A folder whose child was not placed (index 0), and one listing itself:
  // followed blindly, either would scan the same entries forever.
  HandTable unplaced({{"A:", {}}, {"A:\\DCIM", {0}}, {"A:\\DCIM\\IMG_0001.JPG", {}}});
  EXPECT_EQ(unplaced.find("A:\\DCIM\\IMG_0001.JPG"), 2);
  EXPECT_EQ(unplaced.find("A:\\DCIM\\IMG_0009.JPG"), -1);
  HandTable selfListing({{"A:", {}}, {"A:\\LOOP", {1, 2}}, {"A:\\LOOP\\FILE.TXT", {}}});
  EXPECT_EQ(selfListing.find("A:\\LOOP\\FILE.TXT"), 2);
  EXPECT_EQ(selfListing.find("A:\\LOOP\\NONE.TXT"), -1);
}

TEST(PTPPathLookupTest, EntriesWithoutAPathAreNeverFound) {
  HandTable table({{"", {}, true}, {"B:", {}}, {"", {}, true}});
  EXPECT_EQ(table.find(""), -1);
  EXPECT_EQ(table.find("B:"), 1);
}

TEST(PTPPathLookupTest, MissingTableOrPathIsNotFound) {
  Str255 sought = {2, 'A', ':'};
  UInt32 index = 0;
  EXPECT_EQ(GetIndexPTPFullPathToHandleNumBlock(nullptr, sought, &index, nullptr), kPTPPathNotFound);
  PTPFullPathToHandleNumBlock empty{};
  EXPECT_EQ(GetIndexPTPFullPathToHandleNumBlock(&empty, sought, &index, nullptr), kPTPPathNotFound);
  HandTable table = TwoCards();
  EXPECT_EQ(table.find("A:"), 0);
}

}  // namespace
}  // namespace camlink
