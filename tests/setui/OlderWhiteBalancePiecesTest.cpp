// The pieces of the older white-balance windows: the wbd file, the caption
// field's key filter, and setui_r220's view of the personal-function block
// (its 32 items, function 25's white-balance value by the item's type).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "TextEdit.h"
#include "platform/ByteOrder.h"
#include "setui/older/R220PFnData.h"
#include "setui/older/WhiteBalanceFile.h"
#include "setui/older/WhiteBalanceWindow.h"
#include "sim/ReflexPersonalFunctions.h"

namespace setuitest::olderwhitebalancepieces {
namespace {

using setui::older::DecodeWhiteBalanceFile;
using setui::older::WhiteBalanceWindow;

std::vector<UInt8> File(UInt32 version, std::size_t size = 100) {
  std::vector<UInt8> bytes(std::max<std::size_t>(size, 100));
  platform::BigEndianWriter out(bytes);
  out.u32(version);
  for (UInt32 k = 0; k < 24; ++k) out.u32(k == 0 ? 0x00012345 : 1000 + k);
  bytes.resize(size);
  return bytes;
}

TEST(OlderWhiteBalanceFileTest, VersionOneOfAHundredBytesIsRead) {
  const auto values = DecodeWhiteBalanceFile(File(1, 120));
  ASSERT_TRUE(values.has_value());
  EXPECT_EQ((*values)[0], 0x00012345u);
  EXPECT_EQ((*values)[23], 1023u);
  camlink::dsWHITE_BALANCE_PARAMS record{};
  setui::older::CopyWhiteBalanceValues(*values, record);
  EXPECT_EQ(record.values[0], 0x2345) << "the low 16 bits";
  EXPECT_EQ(record.values[23], 1023);
}

TEST(OlderWhiteBalanceFileTest, OtherFilesAreRefused) {
  const struct {
    const char* what;
    std::vector<UInt8> bytes;
  } cases[] = {
      {"version 2", File(2)},    {"version 0", File(0)}, {"60 bytes", File(1, 60)},
      {"99 bytes", File(1, 99)}, {"empty", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(DecodeWhiteBalanceFile(c.bytes).has_value());
  }
}

// The caption field's filter, given the text it holds and the key typed.
EKeyStatus Filter(std::size_t held, UInt16 key) {
  TERec record{};
  record.teLength = SInt16(held);
  record.selStart = record.selEnd = SInt16(held);
  TERec* pointer = &record;
  return WhiteBalanceWindow::WbCaptionField(&pointer, 0, key, 0);
}

TEST(OlderWhiteBalanceCaptionTest, ATwoByteCharacterNeedsRoomForBothBytes) {
  EXPECT_EQ(Filter(29, 0x93), keyStatus_Input) << "29 + 2 = 31";
  EXPECT_EQ(Filter(29, 0xA0), keyStatus_Input) << "its second byte";
  EXPECT_EQ(Filter(30, 0x93), keyStatus_Reject) << "30 + 2 is above 31";
  EXPECT_EQ(Filter(30, 0xA0), keyStatus_PassUp) << "the second byte is dropped too";
  EXPECT_EQ(Filter(30, 'x'), keyStatus_Input) << "then typing goes on";
}

TEST(OlderWhiteBalanceCaptionTest, KeysAreSorted) {
  const struct {
    UInt16 key;
    EKeyStatus status;
  } cases[] = {
      {8, keyStatus_TEDelete}, {28, keyStatus_TECursor}, {1, keyStatus_ExtraEdit},
      {13, keyStatus_Ignore},  {'Q', keyStatus_Input},   {0x7F, keyStatus_TEDelete},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(Filter(31, c.key), c.status);
  }
}

std::vector<UInt8> Block(std::vector<sim::reflex::PersonalFunctionItem> items) {
  return sim::reflex::personalFunctionBlock(items);
}

// What the white-balance window takes for a usable block.
bool Usable(const std::vector<UInt8>& block) {
  return setui::r220::CheckDataSize_PF(block) == 0 && setui::r220::GetPersonalFunctionTable(block).has_value();
}

TEST(R220BlockValuesTest, TheBlockMustHoldThirtyTwoItemsWithinIt) {
  std::vector<sim::reflex::PersonalFunctionItem> items = sim::reflex::defaultPersonalFunctions();
  EXPECT_TRUE(Usable(Block(items)));
  std::vector<UInt8> runsPast = Block(items);
  runsPast.resize(runsPast.size() - 1);
  EXPECT_FALSE(Usable(runsPast));
  items.pop_back();
  EXPECT_FALSE(Usable(Block(items))) << "31 items";
  EXPECT_FALSE(Usable(std::vector<UInt8>{32})) << "one byte";
}

// Value 7 of an item of each value type: read with its width and sign,
// written back in its width keeping the bits asked.
TEST(R220BlockValuesTest, ValuesFollowTheirTypesWidth) {
  const struct {
    UInt16 type;
    std::vector<UInt8> values;  // bytes from value 1
    UInt32 seventh;
    UInt32 afterClearingLowByte;
  } cases[] = {
      {1, {0, 0, 0, 0, 0, 0, 0xF5}, 0xFFFFFFF5, 0},
      {2, {0, 0, 0, 0, 0, 0, 0xF5}, 0xF5, 0},
      {4, std::vector<UInt8>(14, 0x11), 0x1111, 0},
      {6, std::vector<UInt8>(28, 0x11), 0x11111111, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    std::vector<UInt8> item(14 + c.values.size());
    std::memcpy(item.data() + 12, &c.type, 2);
    std::memcpy(item.data() + 14, c.values.data(), c.values.size());
    EXPECT_EQ(setui::r220::GetValueData(item, 7), c.seventh);
    EXPECT_TRUE(setui::r220::SetValueData(item, 7, 0, 0xFFFFFF00));
    EXPECT_EQ(setui::r220::GetValueData(item, 7).value_or(1) & 0xFF, c.afterClearingLowByte);
  }
  // A u16 value 0x120B keeps its high byte when the low one is cleared.
  std::vector<UInt8> item(14 + 14);
  const UInt16 type = 4;
  const UInt16 value = 0x120B;
  std::memcpy(item.data() + 12, &type, 2);
  std::memcpy(item.data() + 14 + 12, &value, 2);
  EXPECT_TRUE(setui::r220::SetValueData(item, 7, 0, 0xFFFFFF00));
  EXPECT_EQ(setui::r220::GetValueData(item, 7), 0x1200u);
  // An item too short for value 7 has none; a type without values reads 0.
  item.resize(14 + 12);
  EXPECT_FALSE(setui::r220::GetValueData(item, 7).has_value());
  const UInt16 noValues = 9;
  std::memcpy(item.data() + 12, &noValues, 2);
  EXPECT_EQ(setui::r220::GetValueData(item, 1), 0u);
}

}  // namespace
}  // namespace setuitest::olderwhitebalancepieces
