// The in-memory card: folders, files, space and formatting.
#include "sim/compact/MemoryCard.h"

#include <gtest/gtest.h>

namespace sim::compact {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Lookups ignore case and ignore leading and trailing backslashes; files and folders are looked up
// apart.
TEST(MemoryCardTest, FoldersAndFilesAreFoundByPathWithoutRegardToCase) {
  MemoryCard card("A:\\", 1 << 20);
  EXPECT_TRUE(card.addFolder("DCIM\\100TEST\\"));
  // Attributes 0x20 and timestamp 1234 are stored as given.
  EXPECT_TRUE(card.addFile("DCIM\\100TEST\\PIC_0001.JPG", Bytes{1, 2, 3}, 0x20, 1234));
  const CardFile* file = card.findFile("dcim\\100test\\pic_0001.jpg");
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->name, "PIC_0001.JPG");
  EXPECT_EQ(*file->data, (Bytes{1, 2, 3}));
  EXPECT_EQ(file->attributes, 0x20);
  EXPECT_EQ(file->timeStamp, 1234u);
  EXPECT_NE(card.findFolder("\\DCIM\\100TEST"), nullptr);
  // An empty path names the root folder itself.
  EXPECT_EQ(&card.root(), card.findFolder(""));
  // findFile does not return folders and findFolder does not return files.
  EXPECT_EQ(card.findFile("DCIM\\100TEST"), nullptr);
  EXPECT_EQ(card.findFolder("DCIM\\100TEST\\PIC_0001.JPG"), nullptr);
}

TEST(MemoryCardTest, SpaceFollowsTheFilesOnTheCard) {
  MemoryCard card("A:\\", 100);
  EXPECT_TRUE(card.addFile("ONE.JPG", Bytes(60, 0)));
  EXPECT_EQ(card.usedBytes(), 60u);
  EXPECT_EQ(card.freeBytes(), 40u);
  // 60 + 41 = 101 exceeds the 100-byte card; 40 fills it exactly.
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
  // Only separators: no name to add.
  EXPECT_FALSE(card.addFolder("\\\\"));                    // names nothing
  EXPECT_FALSE(card.addFile("", Bytes{2}));
  // Adding a folder that exists under another case reports success but adds nothing, as the folder
  // count shows.
  EXPECT_TRUE(card.addFolder("dcim"));  // already there
  EXPECT_EQ(card.root().folders.size(), 1u);
  // Only the first 1-byte file counts; refused additions take no space.
  EXPECT_EQ(card.usedBytes(), 1u);
}

TEST(MemoryCardTest, FormatEmptiesTheCardAndLabelsIt) {
  MemoryCard card("A:\\", 1000);
  ASSERT_TRUE(card.addFolder("DCIM\\100TEST"));
  ASSERT_TRUE(card.addFile("DCIM\\100TEST\\A.JPG", Bytes(500, 0)));
  // Formatting removes every folder and file, returns all 1000 bytes and sets the label.
  card.format("TRIP");
  EXPECT_EQ(card.label(), "TRIP");
  EXPECT_EQ(card.freeBytes(), 1000u);
  EXPECT_TRUE(card.root().folders.empty());
  EXPECT_TRUE(card.root().files.empty());
}

TEST(MemoryCardTest, AFileKeepsItsBytesForWhoeverHoldsThemAfterTheCardChanges) {
  MemoryCard card("A:\\", 1000);
  ASSERT_TRUE(card.addFile("A.JPG", Bytes(10, 9)));
  // data is a shared_ptr, so the bytes live on for this holder after format drops the file.
  std::shared_ptr<const Bytes> held = card.findFile("A.JPG")->data;
  card.format("");
  EXPECT_EQ(*held, Bytes(10, 9));
}

// A file made on demand counts its size from the start, is made once, at
// its first read, and then behaves as any other file.
TEST(MemoryCardTest, AFileMadeOnDemandIsMadeOnceAtItsFirstRead) {
  MemoryCard card("A:\\", 100);
  int made = 0;
  ASSERT_TRUE(card.addFileMadeOnDemand("A.JPG", 4, [&made] {
    ++made;
    return Bytes{1, 2, 3, 4};
  }));
  // 4 bytes already count as used, and 4 + 97 = 101 exceeds 100, so B.JPG is refused before its
  // maker runs.
  EXPECT_FALSE(card.addFileMadeOnDemand("B.JPG", 97, [] { return Bytes(97, 0); }));  // no room left
  const CardFile* file = card.findFile("A.JPG");
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->size(), 4u);
  EXPECT_EQ(card.usedBytes(), 4u);
  EXPECT_EQ(made, 0);
  // The first bytes() call runs the maker; the second reuses its result, so made stays 1.
  EXPECT_EQ(*file->bytes(), (Bytes{1, 2, 3, 4}));
  EXPECT_EQ(*file->bytes(), (Bytes{1, 2, 3, 4}));
  EXPECT_EQ(made, 1);
  // Writing 3 bytes at offset 2 of a 4-byte file extends it by one byte, to 5, and usedBytes
  // follows.
  EXPECT_EQ(card.writeFile("A.JPG", 2, Bytes{9, 9, 9}), CardResult::ok);
  EXPECT_EQ(*card.findFile("A.JPG")->bytes(), (Bytes{1, 2, 9, 9, 9}));
  EXPECT_EQ(card.usedBytes(), 5u);
}

// A write to a file not read yet lands on its made bytes.
TEST(MemoryCardTest, AWriteToAFileNotReadYetKeepsItsOtherBytes) {
  MemoryCard card("A:\\", 100);
  ASSERT_TRUE(card.addFileMadeOnDemand("A.JPG", 3, [] { return Bytes{5, 6, 7}; }));
  // The maker runs first, so only byte 0 is overwritten and bytes 6 and 7 survive.
  EXPECT_EQ(card.writeFile("A.JPG", 0, Bytes{1}), CardResult::ok);
  EXPECT_EQ(*card.findFile("A.JPG")->bytes(), (Bytes{1, 6, 7}));
}

TEST(MemoryCardTest, DriveNamesMatchWithOrWithoutTheirBackslash) {
  // Case and a trailing backslash are ignored on both sides; bareDriveName drops a trailing
  // backslash only where there is one.
  EXPECT_TRUE(sameDrive("A:\\", "a:"));
  EXPECT_TRUE(sameDrive("a:", "A:\\"));
  EXPECT_FALSE(sameDrive("A:\\", "B:\\"));
  EXPECT_EQ(bareDriveName("A:\\"), "A:");
  EXPECT_EQ(bareDriveName("CARD"), "CARD");
}

TEST(MemoryCardTest, FoldersAreCreatedInExistingFoldersAndRemovedWhenEmpty) {
  MemoryCard card("A:\\", 1000);
  ASSERT_TRUE(card.addFolder("DCIM"));
  ASSERT_TRUE(card.addFile("DCIM\\A.JPG", Bytes{1}));
  struct Case {
    const char* what;
    CardResult result;
    // The braced initializers are evaluated in order, so the calls run top to bottom; removing
    // 101TEST last relies on the first case having created it.
    CardResult expected;
  } cases[] = {
      {"new folder", card.createFolder("DCIM\\101TEST"), CardResult::ok},
      {"taken by a folder", card.createFolder("dcim\\101test"), CardResult::nameTaken},
      {"taken by a file", card.createFolder("DCIM\\A.JPG"), CardResult::nameTaken},
      {"no parent", card.createFolder("MISC\\SUB"), CardResult::noParent},
      {"names nothing", card.createFolder("\\"), CardResult::notFound},
      {"not empty", card.removeFolder("DCIM"), CardResult::notEmpty},
      {"missing", card.removeFolder("DCIM\\102TEST"), CardResult::notFound},
      {"a file", card.removeFolder("DCIM\\A.JPG"), CardResult::notFound},
      {"empty", card.removeFolder("DCIM\\101TEST"), CardResult::ok},
  };
  for (const Case& c : cases) EXPECT_EQ(c.result, c.expected) << c.what;
  EXPECT_EQ(card.findFolder("DCIM\\101TEST"), nullptr);
  EXPECT_TRUE(card.findFolder("DCIM")->folders.empty());
}

TEST(MemoryCardTest, WritesExtendFilesWithinTheCardsSpace) {
  MemoryCard card("A:\\", 100);
  ASSERT_TRUE(card.addFile("OLD.JPG", Bytes(30, 9)));
  // writeFile never creates a file; createFile's second argument becomes the timestamp, as checked
  // below.
  EXPECT_EQ(card.writeFile("NEW.JPG", 0, Bytes{1}), CardResult::notFound);
  EXPECT_EQ(card.createFile("MISSING\\NEW.JPG", 5), CardResult::noParent);
  ASSERT_EQ(card.createFile("NEW.JPG", 5), CardResult::ok);
  EXPECT_EQ(card.writeFile("NEW.JPG", 0, Bytes{1, 2, 3}), CardResult::ok);
  EXPECT_EQ(card.writeFile("NEW.JPG", 3, Bytes{4, 5}), CardResult::ok);
  EXPECT_EQ(card.writeFile("NEW.JPG", 1, Bytes{7}), CardResult::ok);  // over existing bytes
  // Offset 9 lies past the 5-byte file's end; offset 5, its end, is allowed.
  EXPECT_EQ(card.writeFile("NEW.JPG", 9, Bytes{1}), CardResult::beyondEnd);
  // 30 + 5 bytes are used, so 65 are free and 66 more do not fit; 65 fill the card exactly.
  EXPECT_EQ(card.writeFile("NEW.JPG", 5, Bytes(66, 0)), CardResult::full);
  EXPECT_EQ(*card.findFile("NEW.JPG")->data, (Bytes{1, 7, 3, 4, 5}));
  EXPECT_EQ(card.findFile("NEW.JPG")->timeStamp, 5u);
  EXPECT_EQ(card.usedBytes(), 35u);
  EXPECT_EQ(card.writeFile("NEW.JPG", 5, Bytes(65, 0)), CardResult::ok);
  EXPECT_EQ(card.freeBytes(), 0u);
  // Starting a file anew gives its space back.
  ASSERT_EQ(card.createFile("old.jpg", 6), CardResult::ok);
  EXPECT_EQ(card.findFile("OLD.JPG")->size(), 0u);
  EXPECT_EQ(card.freeBytes(), 30u);
  EXPECT_EQ(card.removeFile("NEW.JPG"), CardResult::ok);
  EXPECT_EQ(card.removeFile("NEW.JPG"), CardResult::notFound);
  // Removing NEW.JPG's 70 bytes returns the card to its full 100.
  EXPECT_EQ(card.freeBytes(), 100u);
}

TEST(MemoryCardTest, AWriteLeavesBytesSomeoneStillHoldsAsTheyWere) {
  MemoryCard card("A:\\", 100);
  ASSERT_TRUE(card.addFile("A.JPG", Bytes{1, 2, 3}));
  // The copy and the held pointer share the bytes; the write below must leave both as they were.
  MemoryCard copy = card;
  std::shared_ptr<const Bytes> held = card.findFile("A.JPG")->data;
  ASSERT_EQ(card.writeFile("A.JPG", 0, Bytes{9}), CardResult::ok);
  EXPECT_EQ(*held, (Bytes{1, 2, 3}));
  EXPECT_EQ(*copy.findFile("A.JPG")->data, (Bytes{1, 2, 3}));
  EXPECT_EQ(*card.findFile("A.JPG")->data, (Bytes{9, 2, 3}));
}

}  // namespace
}  // namespace sim::compact
