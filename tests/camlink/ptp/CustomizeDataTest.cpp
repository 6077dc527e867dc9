// Customize items through the remote-API layer's PTP column: the spec, the
// item records, and an item downloaded and uploaded in blocks.
#include <algorithm>
#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

#include "PTPCameraFixture.h"
#include "sim/ptp/PtpCodes.h"

namespace camlink::test {
namespace {

using namespace sim::ptp;

// Two customize kinds are set on the model before the camera is opened. Kind 1 holds a 1000-byte
// "THEME" item; kind 2 has maxSize 0x4000 and a small "OTHER" item.
class PTPCustomizeTest : public PTPCameraTest {
 protected:
  void SetUp() override {
    // The base SetUp runs first, and the kinds must be in place before openWithCard() opens the
    // camera.
    PTPCameraTest::SetUp();
    CustomizeKind first;
    first.kindId = 1;
    first.item = makeCustomizeItem("THEME", 2, 453);  // 42 + 2 × 26 + 2 × 453 = 1000 bytes
    CustomizeKind second;
    second.kindId = 2;
    second.maxSize = 0x4000;
    second.item = makeCustomizeItem("OTHER", 1, 10);
    model.customizeKinds = {first, second};
    openWithCard();
  }

  // Returns the transactions recorded from index from onward; long(from) gives the iterator
  // offset.
  std::vector<Transaction> since(size_t from) {
    auto all = camera().transactions();
    return {all.begin() + long(from), all.end()};
  }
};

TEST_F(PTPCustomizeTest, SpecThenItemRecordsFromOneExchange) {
  qlCustomizeSpec spec{};
  // A marker in itemList[0] shows that the spec call leaves the item list alone.
  spec.itemList[0].kindID = 0xEEEE;
  ASSERT_EQ(APIGetCustomizeSpec(&spec), 0);
  EXPECT_EQ(spec.versionID, model.customizeSpec.versionId);
  EXPECT_EQ(spec.maxAreaSize, model.customizeSpec.maxAreaSize);
  EXPECT_EQ(spec.itemNum, 2u);
  EXPECT_EQ(spec.itemList[0].kindID, 0xEEEEu);  // the item list is not written

  // Both item-info calls together must add a single transaction. Successive calls step through the
  // records from one exchange: kind 1, then kind 2.
  size_t before = camera().transactions().size();
  qlCustomItemSpec item{};
  ASSERT_EQ(APIGetCustomizeItemInfo(&item), 0);
  EXPECT_EQ(item.kindID, 1u);
  ASSERT_EQ(APIGetCustomizeItemInfo(&item), 0);
  EXPECT_EQ(item.kindID, 2u);
  EXPECT_EQ(item.maxSize, 0x4000u);
  EXPECT_EQ(since(before).size(), 1u);
}

TEST_F(PTPCustomizeTest, AnItemDownloadsInTheCallersBlocks) {
  size_t before = camera().transactions().size();
  std::vector<UInt8> item;
  UInt32 offset = 0, length = 0;
  // The caller asks for 400 bytes each time. The 1000-byte item comes as 400, 400 and the
  // remaining 200, leaving offset and length both at 1000.
  for (UInt32 expected : {400u, 400u, 200u}) {
    UInt8 block[400];
    UInt32 atOnce = sizeof block;
    ASSERT_EQ(APIGetCustomizeData(2, &atOnce, &length, block, &offset), 0);
    EXPECT_EQ(atOnce, expected);
    item.insert(item.end(), block, block + atOnce);
  }
  EXPECT_EQ(offset, 1000u);
  EXPECT_EQ(length, 1000u);
  EXPECT_EQ(item, camera().customizeItem(1));  // host order is wire order here
  std::vector<Transaction> taken = since(before);
  ASSERT_EQ(taken.size(), 1u);  // read once, served from the cache
  EXPECT_EQ(taken[0].code, kOpGetCustomizeData);
  // The call used identifier 2, but the camera received 1.
  EXPECT_EQ(taken[0].params, std::vector<std::uint32_t>{1});
}

TEST_F(PTPCustomizeTest, IdentifiersMapToTheCamerasAndOthersAreRefused) {
  size_t before = camera().transactions().size();
  UInt8 block[16];
  UInt32 atOnce = sizeof block, length = 0, offset = 0;
  // Identifier 1 maps to no kind: the result is -1 and nothing is sent. Identifier 3 reaches the
  // camera as 2, one below, as 2 reached it as 1.
  EXPECT_EQ(APIGetCustomizeData(1, &atOnce, &length, block, &offset), -1);
  EXPECT_EQ(camera().transactions().size(), before);
  ASSERT_EQ(APIGetCustomizeData(3, &atOnce, &length, block, &offset), 0);
  EXPECT_EQ(since(before).back().params, std::vector<std::uint32_t>{2});
}

TEST_F(PTPCustomizeTest, AnUploadSendsTheWholeItemWithItsLastBlock) {
  Bytes item = makeCustomizeItem("NEW", 2, 100);
  size_t before = camera().transactions().size();
  UInt32 offset = 0;
  // The item is handed over in three blocks: 100, 60 and the rest. Each call advances offset, and
  // only one SetCustomizeData transaction carries the whole item, so the earlier blocks are held
  // until the last.
  const UInt32 sizes[] = {100, 60, UInt32(item.size()) - 160};
  for (UInt32 size : sizes) {
    UInt32 bufSize = size;
    // item.data() + offset points at the next unsent part, since the call advances offset.
    ASSERT_EQ(APISetCustomizeData(2, UInt32(item.size()), &offset, &bufSize, item.data() + offset), 0);
  }
  EXPECT_EQ(offset, item.size());
  std::vector<Transaction> taken = since(before);
  ASSERT_EQ(taken.size(), 1u);
  EXPECT_EQ(taken[0].code, kOpSetCustomizeData);
  EXPECT_EQ(taken[0].dataOut, item);
  EXPECT_EQ(camera().customizeItem(1), item);
}

// Records are filled with this value, so a field the call did not write can be recognised.
constexpr UInt32 kUntouched = 0xEEEEEEEE;

// Each read answered with a response that is not OK after its whole data
// phase: a failure, the caller's record untouched, and the next read whole.
TEST_F(PTPCustomizeTest, AFailingResponseAfterTheDataIsNeverSuccess) {
  struct Read {
    const char* what;
    UInt16 operation;
    // Runs the read into records filled with kUntouched: its status, and
    // whether the records are still untouched.
    std::function<std::pair<SInt32, bool>()> run;
  };
  const Read reads[] = {
      {"spec", kOpGetCustomizeSpec,
       [] {
         qlCustomizeSpec spec;
         // spec is filled as 32-bit words over its whole size.
         std::fill_n(reinterpret_cast<UInt32*>(&spec), sizeof spec / 4, kUntouched);
         SInt32 status = APIGetCustomizeSpec(&spec);
         return std::pair{status, spec.versionID == kUntouched && spec.itemNum == kUntouched};
       }},
      {"item records", kOpGetCustomizeItemInfo,
       [] {
         qlCustomItemSpec item{kUntouched, kUntouched, kUntouched, kUntouched};
         SInt32 status = APIGetCustomizeItemInfo(&item);
         return std::pair{status, item.kindID == kUntouched && item.maxSize == kUntouched};
       }},
      {"item data", kOpGetCustomizeData,
       [] {
         UInt8 block[1024];  // the whole item at once: nothing stays cached
         std::fill_n(block, sizeof block, UInt8(0xEE));
         UInt32 atOnce = sizeof block, length = kUntouched, offset = 0;
         SInt32 status = APIGetCustomizeData(2, &atOnce, &length, block, &offset);
         // Besides the status, the length, the offset, atOnce and every byte of the block must be
         // unchanged.
         return std::pair{status, length == kUntouched && offset == 0 && atOnce == sizeof block &&
                                      std::all_of(block, block + sizeof block, [](UInt8 b) { return b == 0xEE; })};
       }},
  };
  for (const Read& read : reads) {
    SInt32 generalError = 0;
    // Each code is put on the response that follows the read's data. 0x2002 runs first, so
    // generalError already holds its status when 0x0000 is checked.
    for (UInt16 code : {UInt16(0x2002), UInt16(0x0000), UInt16(0xA008), UInt16(0x201E)}) {
      char trace[64];
      std::snprintf(trace, sizeof trace, "%s answered 0x%04X", read.what, unsigned(code));
      SCOPED_TRACE(trace);
      qlCustomizeSpec spec{};
      // Reading the spec before each fault restarts the walk through the item records.
      ASSERT_EQ(APIGetCustomizeSpec(&spec), 0);  // item records start again after the spec
      ContainerFault fault = ContainerFault::onResponse(read.operation);
      fault.codeAs = code;
      camera().addFault(fault);
      auto [status, untouched] = read.run();
      EXPECT_NE(status, 0);
      EXPECT_TRUE(untouched);
      if (code == 0x2002) generalError = status;
      if (code == 0x0000) {
        EXPECT_EQ(status, generalError) << "no response code reads as the general error";
      }
      // The same read is run again without a fault and must succeed, so a failed read leaves
      // nothing behind that breaks the next one.
      EXPECT_EQ(read.run().first, 0) << "the next read, answered OK";
    }
  }
}

TEST_F(PTPCustomizeTest, ABlockPastTheItemsEndIsRefused) {
  UInt8 data[64] = {};
  UInt32 offset = 32, bufSize = 64;
  // Offset 32 plus 64 bytes ends at 96, past the 80-byte item, so the block is refused with -1.
  EXPECT_EQ(APISetCustomizeData(2, 80, &offset, &bufSize, data), -1);
}

}  // namespace
}  // namespace camlink::test
