// The text helpers of the USB runtime.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "DateTimeUtils.h"
#include "usb/USBRuntime.h"

namespace camlink::usbtest {
namespace {

TEST(TextHelpersTest, ValueToHexStrWritesEightUpperCaseDigitsWithoutTerminator) {
  struct Row {
    UInt32 value;
    const char* text;
  };
  for (const Row& row :
       {Row{255, "000000FF"}, Row{0, "00000000"}, Row{0xDEADBEEF, "DEADBEEF"}, Row{0x0123ABCD, "0123ABCD"}}) {
    // The '#' fill shows which bytes the helper wrote; out[8] still being '#' proves that no
    // terminator follows the eight digits.
    char out[10];
    std::memset(out, '#', sizeof(out));
    ChangeValueToHexStr(out, row.value);
    EXPECT_EQ(std::string(out, 8), row.text) << row.value;
    EXPECT_EQ(out[8], '#') << "nothing after the digits";
  }
  // A null output must be accepted without crashing.
  ChangeValueToHexStr(nullptr, 1);
}

TEST(TextHelpersTest, HexStrToValueReadsFourCharactersAndCountsOthersAsSixteen) {
  struct Row {
    const char* text;
    UInt32 value;
  };
  // Each of the four positions holds a digit value, and any character that is not hex counts as
  // 16. So "000G" gives 16 and "G000" gives 16*4096. Positions past a short string also count as
  // 16, which is why "" gives 69904. Characters past the fourth, as in "12345", are ignored.
  for (const Row& row : {Row{"00fF", 255}, Row{"ABCD", 0xABCD}, Row{"abcd", 0xABCD}, Row{"12345", 0x1234},
                         Row{"000G", 16}, Row{"G000", 16 * 4096}, Row{"", 16 * 4096 + 16 * 256 + 16 * 16 + 16},
                         Row{"1", 1 * 4096 + 16 * 256 + 16 * 16 + 16}}) {
    EXPECT_EQ(ChangeHexStrToValue(row.text), row.value) << row.text;
  }
  EXPECT_EQ(ChangeHexStrToValue(nullptr), 0u);
}

TEST(TextHelpersTest, HexStrToValueReadsNothingAfterATerminator) {
  // A one-character string at the very end of its buffer: the three
  // positions after the terminator lie outside and must not be read.
  char* text = new char[2]{'7', '\0'};
  // Only '7' is read; the terminator stops the scan, and the three positions after it each count
  // as 16.
  EXPECT_EQ(ChangeHexStrToValue(text), 7u * 4096 + 16 * 256 + 16 * 16 + 16);
  delete[] text;
}

TEST(TextHelpersTest, DateTimeToStrJoinsShortDateAndTimeWithSeconds) {
  DateTimeRec date{2004, 1, 5, 13, 5, 9, 0};
  UInt32 secs = 0;
  DateToSeconds(&date, &secs);
  char out[kDateTimeStrBytes + 4];
  std::memset(out, '#', sizeof(out));
  DateTimeToStr(out, secs);
  // 13:05:09 is written on the twelve-hour clock, giving 1:05:09 PM, with the month and day not
  // padded.
  EXPECT_STREQ(out, "1/5/2004 1:05:09 PM");
  DateTimeToStr(nullptr, secs);
}

TEST(TextHelpersTest, DateTimeToStrStaysWithinItsBuffer) {
  // Two-digit month, day and hour make this one of the longest texts the helper can write.
  DateTimeRec date{2039, 12, 31, 23, 59, 59, 0};
  UInt32 secs = 0;
  DateToSeconds(&date, &secs);
  char out[kDateTimeStrBytes + 4];
  std::memset(out, '#', sizeof(out));
  DateTimeToStr(out, secs);
  EXPECT_LT(std::strlen(out), kDateTimeStrBytes);
  EXPECT_EQ(out[kDateTimeStrBytes], '#');
}

TEST(TextHelpersTest, StringTo3NumsSplitsAtTheSeparatorAndLeavesMissingPartsAlone) {
  struct Row {
    const char* text;
    long first, second, third;
  };
  // As the rows show, the first two parts are stored only when a separator follows them. The third
  // part is whatever follows the second separator, and an empty part reads as 0. That is why "1.2"
  // leaves b at -1 and ".." gives three zeros.
  for (const Row& row : {Row{"12.34.56", 12, 34, 56}, Row{"1.2", 1, -1, -1}, Row{"7", -1, -1, -1}, Row{"..", 0, 0, 0},
                         Row{"-5.+6.0", -5, 6, 0}}) {
    long a = -1, b = -1, c = -1;
    StringTo3Nums(row.text, SInt32(std::strlen(row.text)), '.', &a, &b, &c);
    EXPECT_EQ(a, row.first) << row.text;
    EXPECT_EQ(b, row.second) << row.text;
    EXPECT_EQ(c, row.third) << row.text;
  }
}

TEST(TextHelpersTest, StringTo3NumsReadsOnlyTheGivenLength) {
  long a = -1, b = -1, c = -1;
  // Seven characters cover "10.20.3", so c is 3.
  StringTo3Nums("10.20.30.40", 7, '.', &a, &b, &c);
  EXPECT_EQ(a, 10);
  EXPECT_EQ(b, 20);
  EXPECT_EQ(c, 3);
  // A null text and a negative length both leave every output unchanged, so a keeps 10.
  StringTo3Nums(nullptr, 5, '.', &a, &b, &c);
  StringTo3Nums("1.2.3", -1, '.', &a, &b, &c);
  EXPECT_EQ(a, 10);
}

}  // namespace
}  // namespace camlink::usbtest
