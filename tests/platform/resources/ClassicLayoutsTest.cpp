/*
 * These tests cover two classic byte layouts and their codecs. The first is the string list: a
 * two-byte big-endian count, then one Pascal string per item. The second is the fixed-size itl0
 * record, whose encoder writes exactly kItl0RecordBytes bytes and whose decoder refuses shorter
 * input. List lookup is one-based and gives no value for any index outside 1 through count. It
 * also gives no value for any item whose bytes run past the end of the data.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/resources/Itl0Record.h"
#include "platform/resources/StringList.h"

namespace {

using namespace platform::resources;

std::string itemText(const std::vector<UInt8>& list, int index) {
  auto item = stringListItem(list, index);
  return item ? std::string(item->begin(), item->end()) : "<none>";
}

TEST(StringList, ItemsAreOneBasedAndOutOfRangeGivesNone) {
  std::vector<UInt8> list = encodeStringList({"one", "", "three"});
  // Count 0,3, then "one" with length 3, the empty string as a single 0, and "three" with length
  // 5.
  EXPECT_EQ(list, (std::vector<UInt8>{0, 3, 3, 'o', 'n', 'e', 0, 5, 't', 'h', 'r', 'e', 'e'}));
  const std::pair<int, std::string> cases[] = {
      {1, "one"}, {2, ""}, {3, "three"}, {0, "<none>"}, {-1, "<none>"}, {4, "<none>"},
  };
  for (const auto& [index, text] : cases) EXPECT_EQ(itemText(list, index), text) << "index " << index;
}

TEST(StringList, ListCutShortGivesOnlyTheWholeStrings) {
  std::vector<UInt8> list = encodeStringList({"one", "three"});
  // Dropping the final 'e' leaves item 2 claiming 5 bytes when only 4 remain, so only item 1 is
  // whole.
  list.pop_back();  // the count still says 2
  EXPECT_EQ(itemText(list, 1), "one");
  EXPECT_EQ(itemText(list, 2), "<none>");
  // A single byte is too short even for the two-byte count.
  EXPECT_EQ(itemText({0}, 1), "<none>");
}

TEST(StringList, StringLongerThan255BytesIsRefused) {
  // One length byte holds at most 255, so a 256-byte string cannot be encoded.
  EXPECT_THROW(encodeStringList({std::string(256, 'x')}), std::invalid_argument);
}

TEST(Itl0Record, DefaultRecordHasTheClassicBytes) {
  auto bytes = encodeItl0(Itl0Record{});
  const std::array<UInt8, kItl0RecordBytes> expected = {
      '.',
      ',',
      ';',
      '$',
      0,
      0,
      0xF0,
      kDateOrderMonthDayYear,
      kShortDateCentury,
      '/',
      kTimeCycle12,
      0x60,
      'A',
      'M',
      0,
      0,
      'P',
      'M',
      0,
      0,
      ':',
      0,
      0,
      0,
      0,
      0,
      0,
      0,
      0,
      0,
      0,
      0,
  };
  EXPECT_EQ(bytes, expected);
}

TEST(Itl0Record, RoundTripAndShortInputRefused) {
  Itl0Record r;
  r.timeCycle = kTimeCycle24;
  r.dateOrder = kDateOrderYearMonthDay;
  r.dateSeparator = '-';
  r.timeSuffix = {'h', 0, 0, 0, 0, 0, 0, 0};
  r.version = 0x0301;
  auto bytes = encodeItl0(r);
  // Decoding the encoded bytes must give back every field that was changed.
  EXPECT_EQ(decodeItl0(bytes), r);
  // One byte short of the fixed size yields no record.
  EXPECT_FALSE(decodeItl0(std::span(bytes).first(kItl0RecordBytes - 1)));
}

}  // namespace
