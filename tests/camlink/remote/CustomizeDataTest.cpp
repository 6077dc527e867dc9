// Customize items read from and written to the emulated camera in blocks,
// cameras without them, and blocks the camera answers wrongly.
#include <gtest/gtest.h>

#include <cstring>

#include "ReleaseCameraFixture.h"

namespace camlink::test {
namespace {

using sim::compact::ReplyFault;

// The one item number every test here reads or writes; the emulated camera keeps items by this
// number.
constexpr UInt32 kItemID = 3;

// An item: its header (versionID, modelID, dataCount 2, menuID, theme name),
// two entries, then data; `bytes` long.
Bytes customizeItem(size_t bytes) {
  // The pattern fills every byte; the writers below overwrite only the header fields and the two
  // entries, so the theme name and the data stay pattern bytes.
  Bytes item = pattern(bytes, 21);
  // Writes from byte 0: versionID at 0, modelID at 2, dataCount at 6 and menuID at 8, which is why
  // the read test finds the count at byte 6.
  platform::LittleEndianWriter head(item);
  head.u16(0x0102);
  head.u32(0x03040506);
  head.u16(2);
  head.u16(0x0708);
  for (UInt32 i = 0; i < 2; ++i) {
    // Entry i starts i entry sizes after the header's entries offset and holds a 16-bit 0x10+i,
    // then 100+i and 200+i, so the second entry's first 32-bit field is 101.
    platform::LittleEndianWriter entry(item.data() + kCustomizeHeaderEntriesOffset + i * kCustomizeEntryBytes,
                                       kCustomizeEntryBytes);
    entry.u16(UInt16(0x10 + i));
    entry.u32(100 + i);
    entry.u32(200 + i);
  }
  return item;
}

class CustomizeDataTest : public ReleaseCameraTest {
 protected:
  // Reads the item in calls of at most `call` bytes, each written at the running offset;
  // getCustomize must report the block length in size and the item's total in all, and advance
  // offset by exactly size.
  Bytes readWhole(UInt32 id, UInt32 call, int* calls) {
    // The 64 spare bytes of 0xCC show any write past what the calls report.
    Bytes whole(item.size() + 64, 0xCC);
    UInt32 offset = 0;
    UInt32 all = 0;
    *calls = 0;
    do {
      UInt32 size = call;
      UInt32 before = offset;
      EXPECT_EQ(getCustomize(id, &size, &all, whole.data() + offset, &offset), 0);
      EXPECT_EQ(offset, before + size);
      ++*calls;
      // A zero-length block ends the loop before all is reached, and the cap of 1000 calls keeps a
      // read that stops moving from looping forever.
      if (size == 0) break;
    } while (offset < all && *calls < 1000);
    EXPECT_TRUE(allAre(whole, offset, 0xCC));
    whole.resize(offset);
    return whole;
  }
  // 12000 bytes: two full 5120-byte write blocks and a shorter third.
  Bytes item = customizeItem(12000);
};

TEST_F(CustomizeDataTest, AnItemIsReadInBlocksAndItsHeaderIsInHostOrder) {
  camera().setCustomizeItem(kItemID, item);
  int calls = 0;
  Bytes read = readWhole(kItemID, 12000, &calls);
  EXPECT_EQ(calls, 1);
  ASSERT_EQ(read.size(), item.size());
  UInt16 count = 0;
  UInt32 entryOffset = 0;
  // The second entry's first 32-bit field sits 2 bytes into that entry; customizeItem wrote 101
  // there.
  std::memcpy(&count, read.data() + 6, 2);
  std::memcpy(&entryOffset, read.data() + kCustomizeHeaderEntriesOffset + kCustomizeEntryBytes + 2, 4);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(entryOffset, 101u);
  EXPECT_EQ(read, item) << "little-endian on the wire is host order here";
  EXPECT_EQ(framesOf(kMsgGetCustomizeData), 1u);

  // 5120 takes three calls, and 63, which does not divide 12000, splits fields across blocks;
  // every size must give back the same bytes.
  for (UInt32 call : {5120u, 1000u, 63u}) EXPECT_EQ(readWhole(kItemID, call, &calls), item) << call;
}

TEST_F(CustomizeDataTest, AnItemIsWrittenInBlocksOfTheProtocolsSize) {
  Bytes sent = item;
  UInt32 offset = 0;
  UInt32 bufSize = UInt32(sent.size());
  // One call hands over all 12000 bytes; on return bufSize is what was taken and offset has moved
  // past it.
  ASSERT_EQ(setCustomize(kItemID, UInt32(sent.size()), &offset, &bufSize, sent.data()), 0);
  EXPECT_EQ(bufSize, sent.size());
  EXPECT_EQ(offset, sent.size());
  EXPECT_EQ(camera().customizeItem(kItemID), item);
  EXPECT_EQ(sent, item) << "the header stays in wire order, which is host order here";
  // 5120, 5120 and 1760 bytes, each announced and sent on bulk out.
  std::vector<UInt32> blocks;
  // Each block goes out on bulk endpoint 0x02, and its length is the 32-bit word 28 bytes after
  // that transfer's 64-byte header: 12000 = 5120 + 5120 + 1760.
  for (const sim::compact::ReceivedTransfer& transfer : camera().received()) {
    if (transfer.endpoint == 0x02) blocks.push_back(get32(transfer.data, 64 + 28));
  }
  EXPECT_EQ(blocks, (std::vector<UInt32>{5120, 5120, 1760}));
}

TEST_F(CustomizeDataTest, AWriteInSeveralCallsContinuesAtTheCallersOffset) {
  UInt32 offset = 0;
  // Parts start at 0, 4000 and 8000; each call states the full 12000 as the total and passes the
  // same offset, which setCustomize advances, so each part lands after the last.
  for (size_t at = 0; at < item.size(); at += 4000) {
    Bytes part(item.begin() + std::ptrdiff_t(at), item.begin() + std::ptrdiff_t(std::min(at + 4000, item.size())));
    UInt32 bufSize = UInt32(part.size());
    ASSERT_EQ(setCustomize(kItemID, UInt32(item.size()), &offset, &bufSize, part.data()), 0);
  }
  EXPECT_EQ(camera().customizeItem(kItemID), item);
}

// name becomes the test's suffix, fault bends the reply to the block, and expected is the status
// setCustomize must return.
struct WriteFaultCase {
  const char* name;
  ReplyFault fault;
  SInt32 expected;
};

class CustomizeWriteFaultTest : public CustomizeDataTest, public ::testing::WithParamInterface<WriteFaultCase> {};

TEST_P(CustomizeWriteFaultTest, EndsTheWriteWithItsStatus) {
  // The announcement's answer goes through unbent; the block's reply not.
  camera().addReplyFault(ReplyFault::delayedBy(0));
  camera().addReplyFault(GetParam().fault);
  UInt32 offset = 0;
  UInt32 bufSize = 4000;
  EXPECT_EQ(setCustomize(kItemID, UInt32(item.size()), &offset, &bufSize, item.data()), GetParam().expected);
  // On any of these faults nothing counts as written, so a caller that keeps going does not skip
  // bytes.
  EXPECT_EQ(bufSize, 0u);
  EXPECT_EQ(offset, 0u);
}

// The reply claims 0, 3999 or 4001 bytes taken for 4000 sent, each giving -1, or it is cut to 20
// bytes after the 64-byte header, giving the transfer failure.
INSTANTIATE_TEST_SUITE_P(
    Faults, CustomizeWriteFaultTest,
    ::testing::Values(WriteFaultCase{"NoneTaken", ReplyFault::resultStatedAs(1, 0), -1},
                      WriteFaultCase{"FewerTakenThanSent", ReplyFault::resultStatedAs(1, 3999), -1},
                      WriteFaultCase{"MoreTakenThanSent", ReplyFault::resultStatedAs(1, 4001), -1},
                      WriteFaultCase{"ReplyCutShort", ReplyFault::truncatedTo(64 + 20), kQLUSBTransferFailed}),
    [](const ::testing::TestParamInfo<WriteFaultCase>& info) { return info.param.name; });

TEST_F(CustomizeDataTest, TheCamerasRefusalOfTheBlockIsTheResult) {
  UInt32 offset = 0;
  UInt32 bufSize = 4000;
  Bytes huge = customizeItem(4000);
  // A total one byte over the emulated camera's item limit makes it refuse the block, and its
  // refusal status is returned as it stands.
  EXPECT_EQ(setCustomize(kItemID, UInt32(sim::compact::kCustomizeItemMaxBytes + 1), &offset, &bufSize, huge.data()),
            0x02000086);
  EXPECT_EQ(bufSize, 0u);
  // With the next five control requests failing, the announcement fails; the pipe-stall status is
  // returned and no item is stored.
  camera().failNextControlRequests(5);
  bufSize = 4000;
  EXPECT_EQ(setCustomize(kItemID, 4000, &offset, &bufSize, huge.data()), SInt32(kIOUSBPipeStalled))
      << "a failed announcement is not read as go on";
  EXPECT_FALSE(camera().customizeItem(kItemID).has_value());
}

class NoCustomizeTest : public ReleaseCameraTest {
 public:
  // releaseModel(false) gives a camera whose function information lacks customize support, as the
  // tests below rely on.
  NoCustomizeTest() : ReleaseCameraTest(releaseModel(false)) {}
};

TEST_F(NoCustomizeTest, ReadAndWriteAnswerNotSupportedWithoutSending) {
  Bytes data = customizeItem(100);
  UInt32 offset = 0;
  UInt32 size = 100;
  UInt32 all = 0;
  EXPECT_EQ(getCustomize(kItemID, &size, &all, data.data(), &offset), SInt32(kQLUSBNotSupported));
  EXPECT_EQ(setCustomize(kItemID, 100, &offset, &size, data.data()), SInt32(kQLUSBNotSupported));
  // The refusal comes before any transfer reaches the camera.
  EXPECT_TRUE(camera().received().empty());
  // Without function information at all, the same.
  ClearCameraInfoBuf();
  EXPECT_EQ(getCustomize(kItemID, &size, &all, data.data(), &offset), SInt32(kQLUSBNotSupported));
  EXPECT_TRUE(camera().received().empty());
}

}  // namespace
}  // namespace camlink::test
