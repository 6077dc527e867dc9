// The tables behind release-control codes 27 to 29.
#include <gtest/gtest.h>

#include <vector>

#include "ptp/PTPAllowedValueTables.h"

namespace camlink {
namespace {

// Both small identifiers and the property code 0xD02A itself resolve to a property code. Gaps (29,
// 35), values just past the ends (42, 0xD02B) and 0 resolve to 0.
TEST(AllowedValueTablesTest, IdentifiersNameTheirProperties) {
  EXPECT_EQ(AllowedValueProperty(1), 0xD006);
  EXPECT_EQ(AllowedValueProperty(6), 0xD00B);
  EXPECT_EQ(AllowedValueProperty(18), 0xD017);
  EXPECT_EQ(AllowedValueProperty(28), 0xD021);
  EXPECT_EQ(AllowedValueProperty(36), 0xD040);
  EXPECT_EQ(AllowedValueProperty(39), 0xD02C);
  EXPECT_EQ(AllowedValueProperty(41), 0xD044);
  EXPECT_EQ(AllowedValueProperty(0xD02A), 0xD02A);
  for (UInt32 outside : {0u, 29u, 35u, 42u, 0xD02Bu}) EXPECT_EQ(AllowedValueProperty(outside), 0) << outside;
}

// Type codes with and without the 0x4000 bit both yield a width (0x0002 and 0x4001 both give 1).
// 0x000B gives 0.
TEST(AllowedValueTablesTest, ValueWidthsFollowTheDataType) {
  EXPECT_EQ(AllowedValueWidth(0x0002), 1u);
  EXPECT_EQ(AllowedValueWidth(0x4001), 1u);
  EXPECT_EQ(AllowedValueWidth(0x0003), 2u);
  EXPECT_EQ(AllowedValueWidth(0x4006), 4u);
  EXPECT_EQ(AllowedValueWidth(0x0008), 8u);
  EXPECT_EQ(AllowedValueWidth(0x400A), 16u);
  EXPECT_EQ(AllowedValueWidth(0xFFFF), 64u);
  EXPECT_EQ(AllowedValueWidth(0x000B), 0u);
}

std::vector<UInt8> TriplesOf(std::initializer_list<UInt32> codes, UInt8 rawQuality) {
  // One triple's worth of bytes for each code. GetRCSupportFormat writes at the cursor and
  // advances it.
  std::vector<UInt8> bytes(codes.size() * kImageTypeTripleBytes);
  UInt8* at = bytes.data();
  for (UInt32 code : codes) GetRCSupportFormat(code, &at, rawQuality);
  // Checks that each code advanced the cursor by exactly one triple.
  EXPECT_EQ(at, bytes.data() + bytes.size());
  return bytes;
}

TEST(AllowedValueTablesTest, FormatCodesGiveTheirTriples) {
  // In the first call, code 16's triple ends in the raw quality passed in (4). Codes 0 and 20
  // write 0xFF three times.
  EXPECT_EQ(TriplesOf({1, 0, 16, 3}, 4), (std::vector<UInt8>{1, 0, 5, 0xFF, 0xFF, 0xFF, 2, 0, 4, 1, 3, 5}));
  EXPECT_EQ(TriplesOf({10, 15, 19, 20}, 0), (std::vector<UInt8>{1, 2, 3, 1, 2, 2, 1, 7, 2, 0xFF, 0xFF, 0xFF}));
}

TEST(AllowedValueTablesTest, ListedImageTypes) {
  // The second argument matters: 16 with 3 is listed, while 1 with 3 and 16 with 16 are not.
  EXPECT_TRUE(IsListedImageType(0, 0));
  EXPECT_TRUE(IsListedImageType(1, 0));
  EXPECT_TRUE(IsListedImageType(16, 3));
  EXPECT_TRUE(IsListedImageType(19, 0));
  EXPECT_FALSE(IsListedImageType(20, 0));
  EXPECT_FALSE(IsListedImageType(1, 3));
  EXPECT_FALSE(IsListedImageType(16, 16));
}

TEST(AllowedValueTablesTest, ImageDataSizeByType) {
  UInt32 sizes[kImageDataSizeWords];
  // Each word holds 1000 plus its index, so a result minus 1000 is the index chosen. For example,
  // 1015 means index 15.
  for (UInt32 i = 0; i < kImageDataSizeWords; ++i) sizes[i] = 1000 + i;
  // Size 1, format 1, quality 3: the fine middle size (index 8).
  EXPECT_EQ(ImageDataSizeOf({1, 1, 3}, sizes), 1008u);
  sizes[8] = 0;  // without it, its first variant
  EXPECT_EQ(ImageDataSizeOf({1, 1, 3}, sizes), 1006u);
  EXPECT_EQ(ImageDataSizeOf({0, 2, 9}, sizes), 1015u);
  // Some combinations select no word and give 0, not a neighbouring size.
  EXPECT_EQ(ImageDataSizeOf({0, 3, 5}, sizes), 0u);
  EXPECT_EQ(ImageDataSizeOf({0, 1, 5}, sizes), 1000u);
  EXPECT_EQ(ImageDataSizeOf({7, 1, 2}, sizes), 1018u);
  EXPECT_EQ(ImageDataSizeOf({2, 1, 5}, sizes), 1004u);
  EXPECT_EQ(ImageDataSizeOf({3, 1, 2}, sizes), 1012u);
  EXPECT_EQ(ImageDataSizeOf({4, 1, 2}, sizes), 0u);
  EXPECT_EQ(ImageDataSizeOf({1, 2, 5}, sizes), 0u);
}

}  // namespace
}  // namespace camlink
