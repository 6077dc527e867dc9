// The camera-information buffer: lookups in the function and event maps, the
// queries on an entry, the block sizes of file transfers, clearing, and the
// decoding of the camera's record.
#include "remote/CameraInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "usb/CompactTransport.h"

namespace camlink {
namespace {

// Shared fixture: each test gets the camera-information buffer from the API memory and releases it
// at the end, so tests never see each other's writes.
class CameraInfoTest : public ::testing::Test {
 protected:
  // The assertions stop the test before anything writes through a null buffer.
  void SetUp() override {
    ASSERT_EQ(InitAPIMemory(), 0);
    info = GetCameraInfoBuf();
    ASSERT_NE(info, nullptr);
  }
  // Freeing must also drop the buffer, so GetCameraInfoBuf answers null afterwards.
  void TearDown() override {
    FreeAPIMemory();
    EXPECT_EQ(GetCameraInfoBuf(), nullptr);
  }

  // A complete record whose function map has `count` items.
  void describe(UInt16 count) {
    // A nonzero total size marks the buffer as holding function information. The
    // NoFunctionInformation block case sets it back to 0 to get the defaults.
    info->totalSizeOfThisStructure = sizeof(FUNCTION_INFO);
    info->supportedFunctions.numOfItems = count;
  }

  FUNCTION_INFO* info = nullptr;
};

TEST_F(CameraInfoTest, LookupHandsBackTheEntryWithoutItsSupportBit) {
  describe(44);
  // The top bit marks the entry as supported and is stripped from what the lookup hands back. That
  // leaves 0x40001000: the cancel flag plus a read size of 0x1000, which is 4096.
  info->supportedFunctions.functionMap[0] = 0xC0001000;
  UInt32 param = 0;
  ASSERT_TRUE(IsSupportedFunction(0, &info->supportedFunctions, &param));
  EXPECT_EQ(param, 0x40001000u);
  EXPECT_TRUE(IsSupportCancel(param));
  EXPECT_EQ(GetMaxGetFileSize(param), 4096u);
}

struct LookupCase {
  const char* name;
  UInt16 numOfItems;
  UInt16 index;
  UInt32 entry;
};

class LookupMissTest : public CameraInfoTest, public ::testing::WithParamInterface<LookupCase> {};

TEST_P(LookupMissTest, MissLeavesTheCallersWordAlone) {
  describe(GetParam().numOfItems);
  // Indexes at or past the map's capacity are not written, so the cases can probe them without
  // going out of bounds. The lookup must refuse them even when numOfItems would allow them, as in
  // CountAboveCapacity.
  if (GetParam().index < kFunctionMapCapacity)
    info->supportedFunctions.functionMap[GetParam().index] = GetParam().entry;
  // A sentinel that every miss must leave in place.
  UInt32 param = 0xDEADBEEF;
  EXPECT_FALSE(IsSupportedFunction(GetParam().index, &info->supportedFunctions, &param));
  EXPECT_EQ(param, 0xDEADBEEFu);
}

// SupportBitClear misses on the bit alone. IndexAtCount has the bit set but sits at numOfItems.
// The last three probe the capacity, a count above it, and the largest UInt16 index.
INSTANTIATE_TEST_SUITE_P(Misses, LookupMissTest,
                         ::testing::Values(LookupCase{"SupportBitClear", 44, 3, 0x40001000},
                                           LookupCase{"IndexAtCount", 10, 10, 0x80000001},
                                           LookupCase{"IndexAtCapacity", 44, 44, 0},
                                           LookupCase{"CountAboveCapacity", 60, 50, 0},
                                           LookupCase{"LargestIndex", 0xFFFF, 0xFFFF, 0}),
                         [](const ::testing::TestParamInfo<LookupCase>& info) { return std::string(info.param.name); });

TEST_F(CameraInfoTest, EventMapLookupStopsAtItsTwentyEntries) {
  // numOfItems claims 30, but the lookup stops at the event map's 20 entries. Index 19 is found
  // with its support bit stripped (0x80000007 gives 7); index 20 is not.
  info->supportrdEvents.numOfItems = 30;
  info->supportrdEvents.eventMap[19] = 0x80000007;
  UInt32 param = 0;
  EXPECT_TRUE(IsSupportedEvent(19, &info->supportrdEvents, &param));
  EXPECT_EQ(param, 7u);
  EXPECT_FALSE(IsSupportedEvent(20, &info->supportrdEvents, &param));
}

TEST(EntryQueryTest, FlagBitsAndValues) {
  // The keep-on query is inverted: it holds only when 0x40000000 is clear. GetMaxPutFileSize
  // strips 0x40000000 alone, so 0x60000200 keeps its 0x20000000 bit.
  EXPECT_FALSE(IsSupportKeepDeveiceOnInUSB(0x40000000));
  EXPECT_TRUE(IsSupportKeepDeveiceOnInUSB(0));
  EXPECT_TRUE(IsHighSpeedPutFile(0x40000200));
  EXPECT_EQ(GetMaxPutFileSize(0x60000200), 0x20000200u);
  EXPECT_TRUE(IsSupportZoomControl(0x40000000));
  EXPECT_TRUE(IsSupportSetParamSetting(0x20000000));
  EXPECT_FALSE(IsSupportSetParamSetting(0x40000000));
}

struct BlockCase {
  const char* name;
  UInt16 totalSize;   // 0: no function information
  UInt32 readEntry;   // entry 0
  UInt32 writeEntry;  // entry 1
  UInt32 readBlock;
  UInt32 writeBlock;  // for the path below
};

// 29 characters plus the terminator: the 30 bytes that kUploadRoom takes off.
const char* const kUploadPath = "A:\\DCIM\\100QUILL\\PIC_0001.JPG";

class BlockSizeTest : public CameraInfoTest, public ::testing::WithParamInterface<BlockCase> {};

// Entry 0 sets the read block and entry 1 the put block, and the put block also depends on the
// path's length.
TEST_P(BlockSizeTest, FileTransfersUseTheMapsBlockWithinTheBuffers) {
  const BlockCase& c = GetParam();
  describe(44);
  info->totalSizeOfThisStructure = c.totalSize;
  info->supportedFunctions.functionMap[0] = c.readEntry;
  info->supportedFunctions.functionMap[1] = c.writeEntry;
  EXPECT_EQ(GetReadBlockSize(), c.readBlock);
  EXPECT_EQ(GetPutBlockSize(kUploadPath), c.writeBlock);
}

// 131584 less 92 less 30 is 131462, the largest put block left for this path.
constexpr UInt32 kUploadRoom = 131584 - 92 - 30;  // the path takes 30 bytes with its terminator

// The default of 5120 comes when there is no function information, when the support bit is clear,
// or when the value is below 64 (0x3F is 63, and 0x80000000 leaves 0). 64 itself is taken.
// 0xBFFFFFFF asks for more than the output buffer holds and is cut to kUploadRoom.
INSTANTIATE_TEST_SUITE_P(Blocks, BlockSizeTest,
                         ::testing::Values(BlockCase{"NoFunctionInformation", 0, 0x80001000, 0x80001000, 5120, 5120},
                                           BlockCase{"NotSupported", 832, 0x00001000, 0x00001000, 5120, 5120},
                                           BlockCase{"MapValues", 832, 0xC0001000, 0x80002000, 4096, 8192},
                                           BlockCase{"ValueBelowSixtyFour", 832, 0x8000003F, 0x80000000, 5120, 5120},
                                           BlockCase{"SixtyFour", 832, 0x80000040, 0x80000040, 64, 64},
                                           BlockCase{"UploadCappedByTheOutputBuffer", 832, 0x80010000, 0xBFFFFFFF,
                                                     0x10000, kUploadRoom}),
                         [](const ::testing::TestParamInfo<BlockCase>& info) { return std::string(info.param.name); });

TEST_F(CameraInfoTest, ClearingWipesTheWholeBufferNotOnlyTheSize) {
  // Every byte is set first, so a clear that reset only the size field would leave 0xA5 bytes
  // behind.
  std::memset(info, 0xA5, kCameraInfoBufBytes);
  ClearCameraInfoBuf();
  const UInt8* bytes = reinterpret_cast<const UInt8*>(info);
  EXPECT_TRUE(std::all_of(bytes, bytes + kCameraInfoBufBytes, [](UInt8 b) { return b == 0; }));
  // A camera without function information then finds no entry 8 or 42.
  UInt32 param = 0;
  EXPECT_FALSE(IsSupportedFunction(kFunctionSizesInKilobytes, &info->supportedFunctions, &param));
}

TEST(FunctionInfoCodecTest, ShortRecordIsRefusedAndLeavesTheTargetAlone) {
  // One byte short of a full record.
  std::vector<UInt8> wire(kFunctionInfoBytes - 1, 0);
  FUNCTION_INFO info{};
  info.modelSpecificID = 77;
  // The refusal must come before any field is written; the 77 set beforehand shows the target was
  // kept.
  EXPECT_FALSE(DecodeFunctionInfo(wire, &info));
  UInt32 modelID = info.modelSpecificID;
  EXPECT_EQ(modelID, 77u);
}

TEST(FunctionInfoCodecTest, FieldsAreLittleEndianAndNamesEndWithinTheirFields) {
  // Every byte is 'N', so no name carries a terminator of its own. The decoder has to cut
  // modelName to 31 characters and each 20-byte size name to 19, then terminate them.
  std::vector<UInt8> wire(kFunctionInfoBytes, 'N');
  wire[0] = 0x40;  // 832
  wire[1] = 0x03;
  // Bytes 2 to 5 are 0x11, 0x22, 0x33 and 0x44; read little-endian they make the model ID
  // 0x44332211.
  for (int i = 0; i < 4; ++i) wire[2 + i] = UInt8(0x11 * (i + 1));
  // Function map at 652: count 44, entry 1 = 0x80002000.
  wire[652] = 44;
  wire[653] = 0;
  const UInt8 entry[] = {0x00, 0x20, 0x00, 0x80};
  std::memcpy(&wire[654 + 4], entry, 4);
  FUNCTION_INFO info{};
  ASSERT_TRUE(DecodeFunctionInfo(wire, &info));
  // Packed fields are copied out before they are compared.
  UInt16 totalSize = info.totalSizeOfThisStructure;
  UInt32 modelID = info.modelSpecificID;
  EXPECT_EQ(totalSize, 832);
  EXPECT_EQ(modelID, 0x44332211u);
  EXPECT_EQ(std::string(info.modelName), std::string(31, 'N'));
  EXPECT_EQ(std::string(info.supportFileSize.kindOfFileItem[15].sizeName), std::string(19, 'N'));
  UInt32 param = 0;
  ASSERT_TRUE(IsSupportedFunction(1, &info.supportedFunctions, &param));
  // The support bit is stripped, leaving 0x2000.
  EXPECT_EQ(param, 0x2000u);
}

}  // namespace
}  // namespace camlink
