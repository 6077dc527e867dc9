// The personal-function walk refuses an item shorter than its 14-byte head,
// even when every other item lies well.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

#include "setui/common/PersonalFunctionBlock.h"

namespace setuitest {
namespace {

// A block in host order: the count, then one item per length, each item's
// length word its length (the rest of its bytes zero).
std::vector<UInt8> blockOf(const std::vector<UInt16>& lengths) {
  std::vector<UInt8> block(setui::kPFnCountBytes);
  const UInt16 count = UInt16(lengths.size());
  std::memcpy(block.data(), &count, 2);
  for (UInt16 length : lengths) {
    std::size_t at = block.size();
    block.resize(at + std::max<std::size_t>(length, 2));
    std::memcpy(block.data() + at, &length, 2);
  }
  return block;
}

TEST(PFnItemHeadTest, ItemShorterThanItsHeadIsRefused) {
  std::vector<UInt16> lengths(setui::kPFnItems, 14);
  ASSERT_TRUE(setui::WalkPFnItems(blockOf(lengths), std::endian::native).has_value());
  for (UInt16 shortLength : {UInt16(0), UInt16(13)}) {
    SCOPED_TRACE(shortLength);
    for (std::size_t item : {std::size_t(0), std::size_t(17)}) {
      std::vector<UInt16> bent = lengths;
      bent[item] = shortLength;
      EXPECT_FALSE(setui::WalkPFnItems(blockOf(bent), std::endian::native).has_value()) << "item " << item;
    }
  }
}

}  // namespace
}  // namespace setuitest
