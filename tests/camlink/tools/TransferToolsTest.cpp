// Wire byte order, bulk read rounding and the link-availability queries.
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "tools/RemoteAPITools.h"

namespace camlink {
namespace {

TEST(TransferToolsTest, ChangeShortAndLongTurnHostValuesIntoLittleEndianWireBytes) {
  std::array<UInt8, 7> buffer{};
  UInt16 shortValue = 0x1234;
  UInt32 longValue = 0x89ABCDEF;
  // Odd offsets: the helpers work on unaligned fields of a frame.
  std::memcpy(&buffer[1], &shortValue, 2);
  std::memcpy(&buffer[3], &longValue, 4);
  ChangeShort(&buffer[1]);
  ChangeLong(&buffer[3]);
  // The expected wire form is little-endian on any host: 0x1234 lands as 34 12 and 0x89ABCDEF as
  // EF CD AB 89, with byte 0 left at zero.
  EXPECT_EQ(buffer, (std::array<UInt8, 7>{0, 0x34, 0x12, 0xEF, 0xCD, 0xAB, 0x89}));
}

TEST(TransferToolsTest, ChangeShortAndLongTurnWireBytesIntoHostValues) {
  UInt8 wire[6] = {0x34, 0x12, 0xEF, 0xCD, 0xAB, 0x89};
  ChangeShort(wire);
  // The same calls turn wire bytes back into host values, so one function serves both directions.
  ChangeLong(wire + 2);
  UInt16 shortValue;
  UInt32 longValue;
  std::memcpy(&shortValue, wire, 2);
  std::memcpy(&longValue, wire + 2, 4);
  EXPECT_EQ(shortValue, 0x1234);
  EXPECT_EQ(longValue, 0x89ABCDEFu);
}

TEST(TransferToolsTest, BlockFormsConvertExactlyCountValues) {
  UInt32 longs[3] = {0x01020304, 0x05060708, 0x0A0B0C0D};
  ChangeLongBlock(longs, 2);
  std::array<UInt8, 8> longWire;
  std::memcpy(longWire.data(), longs, 8);
  EXPECT_EQ(longWire, (std::array<UInt8, 8>{4, 3, 2, 1, 8, 7, 6, 5}));
  // A count of 2 converts only the first two values; the third stays in host order, as the value
  // comparison shows.
  EXPECT_EQ(longs[2], 0x0A0B0C0Du);

  UInt16 shorts[3] = {0x0102, 0x0304, 0x0506};
  ChangeShortBlock(shorts, 2);
  std::array<UInt8, 4> shortWire;
  std::memcpy(shortWire.data(), shorts, 4);
  EXPECT_EQ(shortWire, (std::array<UInt8, 4>{2, 1, 4, 3}));
  EXPECT_EQ(shorts[2], 0x0506);
}

TEST(TransferToolsTest, CalcReadCountRoundsUpToMultiplesOf64) {
  // Each count rounds up to the next multiple of 64: 84 lies between 64 and 128, so 128; 66049 is
  // one past 1032*64 = 66048, so 1033*64 = 66112; zero stays zero.
  const std::pair<UInt32, UInt32> cases[] = {
      {0, 0},
      {1, 64},
      {63, 64},
      {64, 64},
      {65, 128},
      {84, 128},
      {88, 128},
      {92, 128},
      {128, 128},
      {66048, 66048},
      {66049, 66112},
      {0xFFFFFFC0, 0xFFFFFFC0},
      // No multiple of 64 above these fits 32 bits: they stay, never wrap to 0.
      {0xFFFFFFC1, 0xFFFFFFC1},
      {0xFFFFFFFF, 0xFFFFFFFF},
  };
  for (auto [in, out] : cases) {
    UInt32 count = in;
    CalcReadCount(&count);
    EXPECT_EQ(count, out) << in;
  }
}

TEST(TransferToolsTest, GestaltsAnswerAvailableAndLeaveResultAlone) {
  SInt32 result = 0x5A5A5A5A;
  // Both answer noErr and leave result as it was, as the preset 0x5A5A5A5A shows.
  EXPECT_EQ(USBGestalt(&result), noErr);
  EXPECT_EQ(FWGestalt(&result), noErr);
  EXPECT_EQ(result, 0x5A5A5A5A);
}

}  // namespace
}  // namespace camlink
