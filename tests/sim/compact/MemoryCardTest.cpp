// The in-memory card: folders, files, space and formatting.
#include "sim/compact/MemoryCard.h"

#include <gtest/gtest.h>

namespace sim::compact {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(MemoryCardTest, FoldersAndFilesAreFoundByPathWithoutRegardToCase) {
  MemoryCard card("A:\\", 1 << 20);
  EXPECT_TRUE(card.addFolder("DCIM\\100TEST\\"));
  EXPECT_TRUE(card.addFile("DCIM\\100TEST\\PIC_0001.JPG", Bytes{1, 2, 3}, 0x20, 1234));
  const CardFile* file = card.findFile("dcim\\100test\\pic_0001.jpg");
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->name, "PIC_0001.JPG");
  EXPECT_EQ(*file->data, (Bytes{1, 2, 3}));
  EXPECT_EQ(file->attributes, 0x20);
  EXPECT_EQ(file->timeStamp, 1234u);
  EXPECT_NE(card.findFolder("\\DCIM\\100TEST"), nullptr);
  EXPECT_EQ(&card.root(), card.findFolder(""));
  EXPECT_EQ(card.findFile("DCIM\\100TEST"), nullptr);
  EXPECT_EQ(card.findFolder("DCIM\\100TEST\\PIC_0001.JPG"), nullptr);
}

TEST(MemoryCardTest, SpaceFollowsTheFilesOnTheCard) {
  MemoryCard card("A:\\", 100);
  EXPECT_TRUE(card.addFile("ONE.JPG", Bytes(60, 0)));
  EXPECT_EQ(card.usedBytes(), 60u);
  EXPECT_EQ(card.freeBytes(), 40u);
  EXPECT_FALSE(card.addFile("TWO.JPG", Bytes(41, 0)));
  EXPECT_TRUE(card.addFile("TWO.JPG", Bytes(40, 0)));
  EXPECT_EQ(card.freeBytes(), 0u);
}

TEST(MemoryCardTest, AdditionsThatCollideOrLackTheirFolderAreRefused) {
  MemoryCard card("A:\\", 1 << 20);
  ASSERT_TRUE(card.addFolder("DCIM"));
  ASSERT_TRUE(card.addFile("DCIM\\A.JPG", Bytes{1}));
  EXPECT_FALSE(card.addFile("dcim\\a.jpg", Bytes{2}));     // the name is taken
  EXPECT_FALSE(card.addFile("DCIM", Bytes{2}));            // a folder has that name
  EXPECT_FALSE(card.addFile("MISSING\\B.JPG", Bytes{2}));  // no such folder
  EXPECT_FALSE(card.addFolder("DCIM\\A.JPG\\SUB"));        // a file is in the way
  EXPECT_FALSE(card.addFolder("\\\\"));                    // names nothing
  EXPECT_FALSE(card.addFile("", Bytes{2}));
  EXPECT_TRUE(card.addFolder("dcim"));  // already there
  EXPECT_EQ(card.root().folders.size(), 1u);
  EXPECT_EQ(card.usedBytes(), 1u);
}

TEST(MemoryCardTest, FormatEmptiesTheCardAndLabelsIt) {
  MemoryCard card("A:\\", 1000);
  ASSERT_TRUE(card.addFolder("DCIM\\100TEST"));
  ASSERT_TRUE(card.addFile("DCIM\\100TEST\\A.JPG", Bytes(500, 0)));
  card.format("TRIP");
  EXPECT_EQ(card.label(), "TRIP");
  EXPECT_EQ(card.freeBytes(), 1000u);
  EXPECT_TRUE(card.root().folders.empty());
  EXPECT_TRUE(card.root().files.empty());
}

TEST(MemoryCardTest, AFileKeepsItsBytesForWhoeverHoldsThemAfterTheCardChanges) {
  MemoryCard card("A:\\", 1000);
  ASSERT_TRUE(card.addFile("A.JPG", Bytes(10, 9)));
  std::shared_ptr<const Bytes> held = card.findFile("A.JPG")->data;
  card.format("");
  EXPECT_EQ(*held, Bytes(10, 9));
}

}  // namespace
}  // namespace sim::compact
