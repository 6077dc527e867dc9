// The camera's events as the host receives them: event codes, data words and
// lengths, the battery word and the function-support record's event map.
#include <gtest/gtest.h>

#include "ptp/PTPEventConversion.h"

namespace camlink {
namespace {

// One row per conversion: the camera's event code and up to two parameters go in, and the host
// event code, the data length in bytes and the data words written back over the parameters are
// what come out.
struct Conversion {
  UInt16 ptpCode;
  UInt32 params[2];
  UInt32 hostCode;
  UInt32 length;
  UInt32 words[2];  // the data words within `length`
};

// The same code can appear several times with different parameters, since several conversions
// depend on the parameter's value; for example, 0xC005 with 0x0000A006 gives words {10, 2}, but
// with 0x2002 it gives {10, 0}.
constexpr Conversion kConversions[] = {
    {0x4005, {9, 9}, 14, 4, {0}},
    {0x400D, {}, 10, 4, {29}},
    {0xC001, {}, 0x4000D, 0, {}},
    {0xC005, {0x0000A006}, 10, 8, {10, 2}},
    {0xC005, {0xFFFFA007}, 10, 8, {10, 1}},
    {0xC005, {0x2002}, 10, 8, {10, 0}},
    {0xC006, {}, 10, 4, {32}},
    {0xC007, {}, 10, 4, {33}},
    {0xC00A, {2, 1}, 0x20001, 4, {0x20000006}},
    {0xC00B, {}, 10, 4, {30}},
    {0xC00C, {}, 10, 4, {27}},
    {0xC00D, {3}, 10, 8, {31, 3}},
    {0xC00D, {0xFFFFFFFF}, 10, 8, {31, 0xFFFF}},
    {0xC00D, {4}, 10, 8, {31, 0}},
    {0xC00E, {}, 10, 4, {27}},
};

TEST(PTPEventConversionTest, EachEventBecomesItsHostEventWithItsWords) {
  for (const Conversion& c : kConversions) {
    SCOPED_TRACE(testing::Message() << std::hex << c.ptpCode << " " << c.params[0]);
    // The conversion rewrites the parameter words in place, so the array is seeded with the
    // event's parameters and then checked as output.
    UInt32 words[kPTPEventDataWords] = {c.params[0], c.params[1]};
    // The length starts at a value no row expects. A conversion that did not write it would then
    // fail, including 0xC001, which must set it to 0.
    UInt32 length = 0xABCD;
    EXPECT_EQ(PTPEventCodeToQLEventCode(c.ptpCode, words, &length), c.hostCode);
    EXPECT_EQ(length, c.length);
    // Only the words within the reported length are compared. A row with length 0 checks the code
    // and length alone.
    for (UInt32 i = 0; i < c.length / 4; ++i) EXPECT_EQ(words[i], c.words[i]);
  }
}

// For these codes the result is kQLNoHostEvent, and neither the words nor the length may change.
TEST(PTPEventConversionTest, EventsTheHostNeverSeesLeaveTheirParameters) {
  for (UInt16 code : {0x4002, 0x4001, 0x400C, 0xC000, 0xC008, 0xC009, 0xC00F}) {
    UInt32 words[kPTPEventDataWords] = {5, 6};
    UInt32 length = 77;
    EXPECT_EQ(PTPEventCodeToQLEventCode(code, words, &length), kQLNoHostEvent) << std::hex << code;
    EXPECT_EQ(words[0], 5u);
    EXPECT_EQ(length, 77u);
  }
}

TEST(PTPEventConversionTest, ConversionsDeclareTheParametersTheyRead) {
  EXPECT_EQ(PTPEventParamsRead(0xC005), 1u);
  EXPECT_EQ(PTPEventParamsRead(0xC008), 1u);
  EXPECT_EQ(PTPEventParamsRead(0xC009), 1u);
  EXPECT_EQ(PTPEventParamsRead(0xC00A), 2u);
  EXPECT_EQ(PTPEventParamsRead(0xC00D), 1u);
  EXPECT_EQ(PTPEventParamsRead(0x4005), 0u);
  EXPECT_EQ(PTPEventParamsRead(0x400D), 0u);
}

// The kind goes in the top bits and a level-dependent value in the low bits. A kind outside 1 to 5
// comes back as is, with nothing added.
TEST(PTPEventConversionTest, BatteryWordPutsTheKindOnTopAndTheLevelBelow) {
  EXPECT_EQ(PTPBatteryWord(2, 1), 0x20000006u);
  EXPECT_EQ(PTPBatteryWord(5, 2), 0x50000003u);
  EXPECT_EQ(PTPBatteryWord(1, 3), 0x10000002u);
  EXPECT_EQ(PTPBatteryWord(6, 1), 6u);  // kind outside 1 to 5
  EXPECT_EQ(PTPBatteryWord(3, 4), 0x30000000u);
}

// A mapped code returns 0 with its index and value. An unmapped one returns -2, zeroes the value
// and leaves the index untouched, which is why both start at 99.
TEST(PTPEventConversionTest, EventMapGivesIndexAndValueOrMinusTwo) {
  struct Row {
    UInt16 code;
    UInt32 index, value;
  };
  for (Row r : {Row{0x4005, 5, 0}, Row{0xC001, 3, 0}, Row{0xC005, 10, 0x20}, Row{0xC008, 9, 2}, Row{0xC009, 9, 1},
                Row{0xC00A, 4, 0}, Row{0xC00B, 10, 0x40}, Row{0xC00C, 10, 1}, Row{0xC00D, 10, 0}}) {
    UInt32 index = 99, value = 99;
    EXPECT_EQ(PTPEventCodeToQLEventMapIdx(r.code, &index, &value), 0);
    EXPECT_EQ(index, r.index);
    EXPECT_EQ(value, r.value);
  }
  UInt32 index = 99, value = 99;
  EXPECT_EQ(PTPEventCodeToQLEventMapIdx(0xC00E, &index, &value), -2);
  EXPECT_EQ(value, 0u);
  EXPECT_EQ(index, 99u);
}

}  // namespace
}  // namespace camlink
