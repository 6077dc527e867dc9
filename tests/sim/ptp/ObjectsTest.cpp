// Storages, the object tree, object information and reading objects.
#include <algorithm>

#include "PtpFixture.h"

namespace sim::ptp::testing {
namespace {

class ObjectsTest : public CardTest {
 protected:
  // Decodes a PTP array of 32-bit values: a count at offset 0, then the elements from offset 4. A
  // reply with no data phase gives an empty list, and a count larger than the data makes get32
  // throw through at().
  std::vector<std::uint32_t> handleList(const Exchange& answer) {
    std::vector<std::uint32_t> out;
    if (!answer.data) return out;
    for (std::uint32_t i = 0; i < get32(*answer.data, 0); ++i) out.push_back(get32(*answer.data, 4 + 4 * i));
    return out;
  }
};

// Card B is added read-only with 6 << 30 = 6442450944 bytes and is listed after card A. An ID that
// no storage has gets 0x2008.
TEST_F(ObjectsTest, StorageIdsAndStorageInfoDescribeTheCards) {
  StorageSpec b;
  b.id = kCardB;
  b.label = "B";
  b.accessCapability = kAccessReadOnly;
  b.capacity = 6ull << 30;
  camera().addStorage(b);
  EXPECT_EQ(handleList(transact(0x1004)), (std::vector<std::uint32_t>{kCardA, kCardB}));
  Exchange info = transact(0x1005, {kCardB});
  ASSERT_EQ(info.code(), 0x2001);
  ASSERT_TRUE(info.data);
  platform::LittleEndianReader reader(*info.data);
  EXPECT_EQ(reader.u16(), 4);
  EXPECT_EQ(reader.u16(), 3);
  EXPECT_EQ(reader.u16(), kAccessReadOnly);
  EXPECT_EQ(reader.u64(), 6ull << 30);
  // Free space equals capacity because card B holds no objects.
  EXPECT_EQ(reader.u64(), 6ull << 30);
  reader.u32();
  // The description string's count byte gives its characters, two bytes each, so a count of 0
  // skips nothing.
  reader.skip(2 * std::size_t(reader.u8()));
  // The label "B" is one character plus its terminator, so its count is 2.
  EXPECT_EQ(reader.u8(), 2);
  EXPECT_EQ(reader.u16(), 'B');
  EXPECT_EQ(transact(0x1005, {0x00090001}).code(), 0x2008);
}

// The late file goes into DCIM yet is listed last, after all four fixture objects. 0xFFFFFFFF
// lists only the root (DCIM), and a format lists only the AVI. 0x1006 on DCIM counts 100VOREL and
// the late file. An unknown parent gets 0x201A.
TEST_F(ObjectsTest, HandlesListAllObjectsParentFirstOrAFoldersChildren) {
  std::uint32_t late = camera().addFile(kCardA, "DCIM\\IMG_0009.JPG", {});
  EXPECT_EQ(handleList(transact(0x1007, {kCardA, 0, 0})),
            (std::vector<std::uint32_t>{handles[0], handles[1], handles[2], handles[3], late}));
  EXPECT_EQ(handleList(transact(0x1007, {kCardA, 0, handles[1]})),
            (std::vector<std::uint32_t>{handles[2], handles[3]}));
  EXPECT_EQ(handleList(transact(0x1007, {kCardA, 0, 0xFFFFFFFF})), (std::vector<std::uint32_t>{handles[0]}));
  EXPECT_EQ(handleList(transact(0x1007, {kCardA, kFormatAvi, 0})), (std::vector<std::uint32_t>{handles[3]}));
  EXPECT_EQ(transact(0x1006, {kCardA, 0, handles[0]}).param(0), 2u);
  EXPECT_EQ(transact(0x1007, {kCardA, 0, 999}).code(), 0x201A);
}

// The ObjectInfo dataset puts storage at 0, format at 4, compressed size at 8, thumbnail size at
// 14, parent at 38 and association type at 42. The file name string starts at 52 with its count
// byte, and its first two-byte character is at 53.
TEST_F(ObjectsTest, ObjectInfoCarriesFormatSizesParentAndNames) {
  Exchange info = transact(0x1008, {handles[3]});
  ASSERT_TRUE(info.data);
  const Bytes& d = *info.data;
  EXPECT_EQ(get32(d, 0), kCardA);
  EXPECT_EQ(get16(d, 4), kFormatAvi);
  EXPECT_EQ(get32(d, 8), 3000u);
  EXPECT_EQ(get32(d, 14), 700u);
  EXPECT_EQ(get32(d, 38), handles[1]);
  EXPECT_EQ(d[52], 13);  // "MVI_0002.AVI" and its terminator
  EXPECT_EQ(get16(d, 53), 'M');
  Exchange folder = transact(0x1008, {handles[1]});
  ASSERT_TRUE(folder.data);
  EXPECT_EQ(get16(*folder.data, 4), kFormatAssociation);
  EXPECT_EQ(get16(*folder.data, 42), kAssociationFolder);
  EXPECT_EQ(transact(0x1008, {999}).code(), 0x2009);
}

// Each entry is packed with no padding: handle, format, an attribute byte, size, time, then an
// 8-bit name with a NUL. IMG_0001.JPG takes 15 + 13 = 28 bytes, so two entries are 56.
TEST_F(ObjectsTest, ObjectInfoExGivesAFoldersEntriesOrOneObject) {
  Exchange entries = transact(0x9021, {kCardA, 0, handles[1], 0});
  ASSERT_EQ(entries.code(), 0x2001);
  ASSERT_EQ(entries.param(0), 2u);
  ASSERT_TRUE(entries.data);
  ASSERT_EQ(entries.data->size(), 56u);
  const Bytes& d = *entries.data;
  EXPECT_EQ(get32(d, 0), handles[2]);
  EXPECT_EQ(get16(d, 4), kFormatExifJpeg);
  EXPECT_EQ(d[6], kAttributeArchive);
  EXPECT_EQ(get32(d, 7), 1000u);
  EXPECT_EQ(get32(d, 11), 1073012645u);  // 2004-01-02 03:04:05
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&d[15])), "IMG_0001.JPG");
  // With only a handle given, that one object is described.
  Exchange one = transact(0x9021, {0, 0, 0, handles[0]});
  EXPECT_EQ(one.param(0), 1u);
  ASSERT_TRUE(one.data);
  EXPECT_EQ((*one.data)[6], kAttributeFolder);
  // Parent 0 on card A gives the top level, which holds DCIM alone.
  Exchange top = transact(0x9021, {kCardA, 0, 0, 0});
  EXPECT_EQ(top.param(0), 1u);
}

// A file added with a maker counts its size from the start (object info, the
// storage's free space) and is made once, when its bytes are first read.
TEST_F(ObjectsTest, AFileMadeOnDemandIsMadeOnceAtItsFirstRead) {
  // Free space is the u64 after 14 header bytes, or 0 when no data came.
  auto freeSpace = [this] {
    Exchange info = transact(0x1005, {kCardA});
    if (!info.data) return std::uint64_t(0);
    platform::LittleEndianReader reader(*info.data);
    reader.skip(14);  // type, file system, access, capacity
    return reader.u64();
  };
  std::uint64_t freeBefore = freeSpace();
  int made = 0;
  FileSpec file;
  file.make = [&made] {
    ++made;
    return Bytes{1, 2, 3, 4, 5};
  };
  file.madeSize = 5;
  std::uint32_t handle = camera().addFile(kCardA, "DCIM\\IMG_0077.JPG", file);
  ASSERT_NE(handle, 0u);
  Exchange info = transact(0x1008, {handle});
  ASSERT_TRUE(info.data);
  EXPECT_EQ(get32(*info.data, 8), 5u);
  EXPECT_EQ(freeSpace(), freeBefore - 5);
  // ObjectInfo and StorageInfo take the size from madeSize without running the maker.
  EXPECT_EQ(made, 0);
  Exchange part = transact(0x101B, {handle, 1, 3});
  ASSERT_TRUE(part.data);
  EXPECT_EQ(*part.data, (Bytes{2, 3, 4}));
  Exchange whole = transact(0x1009, {handle});
  ASSERT_TRUE(whole.data);
  EXPECT_EQ(*whole.data, (Bytes{1, 2, 3, 4, 5}));
  // The whole read after the partial one reuses the made bytes.
  EXPECT_EQ(made, 1);
}

TEST_F(ObjectsTest, WholeObjectsAndThumbnails) {
  Exchange whole = transact(0x1009, {handles[3]});
  ASSERT_TRUE(whole.data);
  EXPECT_EQ(*whole.data, Bytes(3000, 0x22));
  Exchange thumb = transact(0x100A, {handles[3]});
  ASSERT_TRUE(thumb.data);
  EXPECT_EQ(*thumb.data, Bytes(700, 0x33));
  EXPECT_EQ(transact(0x100A, {handles[2]}).code(), 0x2010);
}

// The movie's thumbnail part sits at offset 3000, right after its 3000 data bytes. An unknown kind
// gets 0x201D, and a part the object lacks gets 0x2010.
TEST_F(ObjectsTest, PartsOfAnObjectAndPartialReads) {
  struct Case {
    std::uint32_t handle;
    std::uint32_t kind;
    std::uint16_t code;
    std::uint32_t size;
    std::uint32_t offset;
  };
  const Case cases[] = {
      {handles[3], kPartWhole, 0x2001, 3000, 0},
      {handles[3], kPartMovieThumbnail, 0x2001, 700, 3000},
      {handles[3], kPartRawThumbnail, 0x2010, 0, 0},
      {handles[2], kPartMovieThumbnail, 0x2010, 0, 0},
      {handles[2], 9, 0x201D, 0, 0},
  };
  for (const Case& c : cases) {
    Exchange part = transact(0x9001, {c.handle, c.kind});
    EXPECT_EQ(part.code(), c.code) << c.kind;
    if (c.code == 0x2001) {
      EXPECT_EQ(part.param(0), c.size);
      EXPECT_EQ(part.param(1), c.offset);
    }
  }
  // Twenty bytes read from 2990 cross the boundary: ten of data (0x22), then ten of thumbnail
  // (0x33).
  Exchange thumbPart = transact(0x901B, {handles[3], 2990, 20, 0});
  ASSERT_TRUE(thumbPart.data);
  Bytes expected(20, 0x33);
  std::fill_n(expected.begin(), 10, 0x22);
  EXPECT_EQ(*thumbPart.data, expected);
  EXPECT_EQ(thumbPart.param(0), 20u);
  // 5000 lies past the 3700 bytes of data and thumbnail, so nothing comes back.
  Exchange beyond = transact(0x901B, {handles[3], 5000, 100, 0});
  ASSERT_TRUE(beyond.data);
  EXPECT_TRUE(beyond.data->empty());
  EXPECT_EQ(beyond.param(0), 0u);
  // A read of 500 bytes at 900 in a 1000-byte file is cut to the 100 bytes left.
  Exchange standard = transact(0x101B, {handles[2], 900, 500});
  ASSERT_TRUE(standard.data);
  EXPECT_EQ(standard.data->size(), 100u);
  EXPECT_EQ(standard.param(0), 100u);
}

TEST_F(ObjectsTest, JpegHeaderPartEndsBeforeTheFirstStartOfScan) {
  FileSpec jpeg;
  // The APP1 segment's big-endian length 4 covers its length field and two bytes, so the
  // start-of-scan marker FFDA begins at offset 8.
  jpeg.data = {0xFF, 0xD8, 0xFF, 0xE1, 0, 4, 1, 2, 0xFF, 0xDA, 9, 9};
  std::uint32_t handle = camera().addFile(kCardA, "DCIM\\100VOREL\\IMG_0003.JPG", jpeg);
  Exchange header = transact(0x9001, {handle, kPartHeader});
  EXPECT_EQ(header.param(0), 8u);
  EXPECT_EQ(header.param(1), 0u);
}

TEST_F(ObjectsTest, AttributesAndLookUpByName) {
  EXPECT_EQ(transact(0x901E, {handles[2]}).param(0), kAttributeArchive);
  // The path includes the drive letter and goes as a PTP string in the data phase.
  EXPECT_EQ(transact(0x9006, {}, ptpString("A:\\DCIM\\100VOREL\\MVI_0002.AVI")).param(0), handles[3]);
  EXPECT_EQ(transact(0x9006, {}, ptpString("A:\\DCIM\\100VOREL\\nothing")).code(), 0x2009);
}

TEST_F(ObjectsTest, ALoopingTreeListsAnAncestorAmongAFoldersChildren) {
  camera().setAssociationType(handles[1], kAssociationAncillary);
  // This link makes DCIM a child of its own child. It is listed after the real children and
  // counted as a third entry by 0x9021.
  camera().addChildLink(handles[1], handles[0]);
  EXPECT_EQ(handleList(transact(0x1007, {kCardA, 0, handles[1]})),
            (std::vector<std::uint32_t>{handles[2], handles[3], handles[0]}));
  EXPECT_EQ(transact(0x9021, {kCardA, 0, handles[1], 0}).param(0), 3u);
  Exchange info = transact(0x1008, {handles[1]});
  ASSERT_TRUE(info.data);
  EXPECT_EQ(get16(*info.data, 42), kAssociationAncillary);
  // The listing of all objects follows real parents only.
  EXPECT_EQ(handleList(transact(0x1007, {kCardA, 0, 0})).size(), 4u);
}

}  // namespace
}  // namespace sim::ptp::testing
