// The newer tone-curve file: three big-endian point blocks behind version 2,
// taken as they are; short files and other versions are refused.
#include <gtest/gtest.h>

#include <vector>

#include "platform/ByteOrder.h"
#include "setui/newer/ToneCurveFile.h"

namespace setuitest {
namespace {

using setui::newer::kToneCurveFileSize;
using setui::newer::ReadToneCurveFile;

// A file of `version` whose channel c holds count 2 + c and slot s the
// point (100 c + s, 1000 + 100 c + s) in every slot, then `extra` bytes.
std::vector<UInt8> File(UInt32 version, std::size_t extra = 0) {
  std::vector<UInt8> bytes(kToneCurveFileSize + extra, 0xEE);
  platform::BigEndianWriter out(bytes);
  out.u32(version);
  for (UInt16 c = 0; c < 3; ++c) {
    out.u16(UInt16(2 + c));
    for (UInt16 s = 0; s < 12; ++s) {
      out.u16(UInt16(100 * c + s));
      out.u16(UInt16(1000 + 100 * c + s));
    }
  }
  EXPECT_TRUE(out.ok());
  return bytes;
}

TEST(NewerToneCurveFileTest, TheThreeBlocksAreReadInHostOrder) {
  for (std::size_t extra : {std::size_t(0), std::size_t(40)}) {
    SCOPED_TRACE(extra);
    auto curves = ReadToneCurveFile(File(2, extra));
    ASSERT_TRUE(curves.has_value());
    const camlink::tagLUTPOINT* channels[] = {&curves->red, &curves->green, &curves->blue};
    for (UInt16 c = 0; c < 3; ++c) {
      EXPECT_EQ(channels[c]->count, 2 + c);
      // Every slot, also those past the count.
      for (UInt16 s = 0; s < 12; ++s) {
        EXPECT_EQ(channels[c]->point[s][0], 100 * c + s);
        EXPECT_EQ(channels[c]->point[s][1], 1000 + 100 * c + s);
      }
    }
  }
}

// Counts and coordinates past what a curve may hold are kept for the
// dialog's own check.
TEST(NewerToneCurveFileTest, BlocksAreTakenUnchecked) {
  std::vector<UInt8> bytes = File(2);
  bytes[4] = 0xFF;
  bytes[5] = 0xFF;  // red count 65535
  bytes[6] = 0x01;
  bytes[7] = 0x2C;  // red slot 0: x 300
  auto curves = ReadToneCurveFile(bytes);
  ASSERT_TRUE(curves.has_value());
  EXPECT_EQ(curves->red.count, 65535);
  EXPECT_EQ(curves->red.point[0][0], 300);
}

TEST(NewerToneCurveFileTest, ShortFilesAndOtherVersionsAreRefused) {
  struct Case {
    const char* what;
    std::vector<UInt8> bytes;
  };
  std::vector<UInt8> oneShort = File(2);
  oneShort.pop_back();
  std::vector<UInt8> olderSize = File(2);
  olderSize.resize(100);
  const Case cases[] = {
      {"the older format, version 1", File(1)},    {"version 3", File(3)}, {"one byte short", oneShort},
      {"the older format's 100 bytes", olderSize}, {"empty", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(ReadToneCurveFile(c.bytes).has_value());
  }
}

}  // namespace
}  // namespace setuitest
