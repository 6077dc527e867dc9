/*
 * Tests decimal conversion between long and length-prefixed text. NumToString writes the digits.
 * StringToNum reads them without checking the characters and wraps on overflow.
 */
#include "TextUtils.h"

#include <gtest/gtest.h>

#include <climits>

#include "platform/PascalString.h"

namespace {

using platform::pascalToString;
using platform::setPascal;

// The value is seeded with 12345, so a call that left it unwritten would show in the results.
long numberOf(std::string_view text) {
  Str255 pascal;
  setPascal(pascal, text);
  long value = 12345;
  StringToNum(pascal, &value);
  return value;
}

TEST(TextUtilsTest, NumToStringWritesDecimalText) {
  struct Case {
    long value;
    const char* text;
  };
  // The LONG_MAX and LONG_MIN cases expect 19 digits, the range of a 64-bit long.
  const Case cases[] = {
      {0, "0"},
      {7, "7"},
      {-7, "-7"},
      {2147483647, "2147483647"},
      {LONG_MAX, "9223372036854775807"},
      {LONG_MIN, "-9223372036854775808"},
  };
  for (const Case& c : cases) {
    Str255 text;
    NumToString(c.value, text);
    EXPECT_EQ(pascalToString(text), c.text);
  }
}

TEST(TextUtilsTest, StringToNumReadsSignedDecimalText) {
  struct Case {
    const char* text;
    long value;
  };
  // Empty text and a lone "-" both read as 0, and a leading "+" is accepted.
  const Case cases[] = {
      {"0", 0},
      {"42", 42},
      {"-42", -42},
      {"+42", 42},
      {"007", 7},
      {"", 0},
      {"-", 0},
      {"2147483648", 2147483648},
      {"-9223372036854775808", LONG_MIN},
  };
  for (const Case& c : cases) EXPECT_EQ(numberOf(c.text), c.value) << c.text;
}

TEST(TextUtilsTest, StringToNumTakesEveryOtherCharacterAsADigitWithoutChecking) {
  // ':' is the character after '9', so it counts as ten; a blank counts as
  // -16, and a second '-' as -3.
  EXPECT_EQ(numberOf("1:"), 20);
  EXPECT_EQ(numberOf("1 "), 10 - 16);
  // The first '-' is the sign. The digits -3 and 1 then give -3 * 10 + 1 = -29, and the sign turns
  // this into 29.
  EXPECT_EQ(numberOf("--1"), -(-3 * 10 + 1));
}

// 18446744073709551617 is 2^64 + 1, so 64-bit wrapping leaves 1.
TEST(TextUtilsTest, StringToNumWrapsInsteadOfOverflowing) { EXPECT_EQ(numberOf("18446744073709551617"), 1); }

TEST(TextUtilsTest, NumbersRoundTripThroughText) {
  for (long value : {0L, 1L, -1L, 1000000L, -2147483648L, LONG_MAX, LONG_MIN}) {
    Str255 text;
    NumToString(value, text);
    long back = 0;
    StringToNum(text, &back);
    EXPECT_EQ(back, value);
  }
}

TEST(TextUtilsTest, NullArgumentsAreSafe) {
  long value = 99;
  StringToNum(nullptr, &value);
  EXPECT_EQ(value, 0);
  // The literal is split so that '5' is not read as part of the \x01 escape. This leaves a length
  // byte of 1 followed by '5'.
  StringToNum(reinterpret_cast<ConstStr255Param>("\x01"
                                                 "5"),
              nullptr);
  NumToString(5, nullptr);
}

}  // namespace
