/*
 * Pins the byte layout of FSSpec and FInfo, checking the total size and each field's offset, so
 * that both match the two-byte-packed classic structures.
 */
#include <gtest/gtest.h>

#include <cstddef>

#include "Files.h"

namespace {

TEST(FSSpecLayout, IsSeventyBytesWithTwoBytePacking) {
  // 70 bytes is 2 for vRefNum, 4 for parID and 64 for the Str63 name, with no padding.
  EXPECT_EQ(sizeof(FSSpec), 70u);
  EXPECT_EQ(offsetof(FSSpec, vRefNum), 0u);
  EXPECT_EQ(offsetof(FSSpec, parID), 2u);
  EXPECT_EQ(offsetof(FSSpec, name), 6u);
}

TEST(FSSpecLayout, FinderInfoIsSixteenBytesTypeThenCreator) {
  EXPECT_EQ(sizeof(FInfo), 16u);
  EXPECT_EQ(offsetof(FInfo, fdType), 0u);
  EXPECT_EQ(offsetof(FInfo, fdCreator), 4u);
  EXPECT_EQ(offsetof(FInfo, fdFlags), 8u);
  EXPECT_EQ(offsetof(FInfo, fdLocation), 10u);
  EXPECT_EQ(offsetof(FInfo, fdFldr), 14u);
}

}  // namespace
