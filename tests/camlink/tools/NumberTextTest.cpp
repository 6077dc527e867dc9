// Hexadecimal and decimal number text of the remote-API tools.
#include <gtest/gtest.h>

#include <string>

#include "PascalText.h"
#include "tools/RemoteAPITools.h"

namespace camlink {
namespace {

using testing::text;

// The 0xA5 case gives "A" then "5"; nothing else is written, so out[2] keeps its '#'.
TEST(NumberTextTest, DToHCharWritesTwoUpperCaseDigitsHighNibbleFirst) {
  const std::pair<UInt8, std::string> cases[] = {{0xA5, "A5"}, {0x0F, "0F"}, {0x00, "00"}, {0xFF, "FF"}};
  for (const auto& [num, digits] : cases) {
    char out[3] = {0, 0, '#'};
    DToHChar(num, out);
    EXPECT_EQ(std::string(out, 2), digits);
    EXPECT_EQ(out[2], '#') << "wrote past the two characters";
  }
}

// Always four zero-padded upper-case digits, as a Pascal string.
TEST(NumberTextTest, DNumToHStrGivesFourDigits) {
  const std::pair<UInt16, std::string> cases[] = {
      {0x00A5, "00A5"}, {0x0000, "0000"}, {0xBEEF, "BEEF"}, {0x1234, "1234"}};
  for (const auto& [num, digits] : cases) {
    Str255 out;
    DNumToHStr(num, out);
    EXPECT_EQ(text(out), digits);
  }
}

// The same as the four-digit form, padded to eight.
TEST(NumberTextTest, DLongNumToHStrGivesEightDigits) {
  const std::pair<UInt32, std::string> cases[] = {
      {1, "00000001"}, {0xDEADBEEF, "DEADBEEF"}, {0x00A50000, "00A50000"}, {0, "00000000"}};
  for (const auto& [num, digits] : cases) {
    Str255 out;
    DLongNumToHStr(num, out);
    EXPECT_EQ(text(out), digits);
  }
}

// The fraction is cut, not rounded: 0.875 with one digit gives "0.8". A digit count of 0 still
// writes one fraction digit, "12.0", and the count is capped at four.
TEST(NumberTextTest, RalToStringWritesIntegerSeparatorAndTruncatedFraction) {
  struct Case {
    double value;
    SInt16 digits;
    char separator;
    std::string expected;
  };
  const Case cases[] =
      {
          {1.5, 2, '.', "1.50"},          {-0.25, 2, ',', "-0,25"},
          {12.0, 0, '.', "12.0"},         {3.0625, 4, '.', "3.0625"},
          {1.0625, 2, '.', "1.06"},   // 6.25 hundredths, truncated
          {0.0625, 3, '.', "0.062"},  // padded on the left
          {0.875, 1, '.', "0.8"},         {65535.5, 1, '.', "65535.5"},
          {2.5, 7, '.', "2.5000"},  // at most four fraction digits
          {-1024.75, 2, '.', "-1024.75"}, {0.0, 2, '.', "0.00"},
      };
  for (const Case& c : cases) {
    Str255 out;
    RalToString(c.value, c.digits, out, c.separator);
    EXPECT_EQ(text(out), c.expected) << c.value << " with " << c.digits << " digits";
  }
}

// Only the low 16 bits of the integer part are kept, so 65543.5 prints as "7.5"; for 1e300 only
// the length, at most 11, is checked.
TEST(NumberTextTest, RalToStringKeepsTheSixteenBitIntegerPartOfLargeValues) {
  Str255 out;
  RalToString(65536.0 + 7.5, 1, out, '.');
  EXPECT_EQ(text(out), "7.5");
  RalToString(1e300, 2, out, '.');
  EXPECT_LE(out[0], 11);
}

}  // namespace
}  // namespace camlink
