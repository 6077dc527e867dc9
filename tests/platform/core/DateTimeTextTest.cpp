#include <gtest/gtest.h>

#include "DateTimeUtils.h"
#include "platform/PascalString.h"

namespace {

using platform::pascalToString;

// 2004-01-05 13:05:09, a Monday.
constexpr long kMondayAfternoon = 3156152709;
// 2000-02-29 00:00:00, a Tuesday.
constexpr long kLeapDayMidnight = 3034627200;
// 2040-02-06 06:28:15, the last second of the unsigned range.
constexpr long kLastSecond = 4294967295;

std::string dateText(long secs, DateForm form) {
  Str255 text;
  DateString(secs, form, text, nullptr);
  return pascalToString(text);
}

std::string timeText(long secs, Boolean wantSeconds) {
  Str255 text;
  TimeString(secs, wantSeconds, text, nullptr);
  return pascalToString(text);
}

TEST(DateTimeTextTest, DateStringWritesTheFixedUsForms) {
  struct Case {
    long secs;
    DateForm form;
    const char* text;
  };
  const Case cases[] = {
      {kMondayAfternoon, shortDate, "1/5/2004"},
      {kMondayAfternoon, abbrevDate, "Mon, Jan 5, 2004"},
      {kMondayAfternoon, longDate, "Monday, January 5, 2004"},
      {kLeapDayMidnight, shortDate, "2/29/2000"},
      {kLeapDayMidnight, longDate, "Tuesday, February 29, 2000"},
      {0, longDate, "Friday, January 1, 1904"},
      {kLastSecond, abbrevDate, "Mon, Feb 6, 2040"},
      {kMondayAfternoon, DateForm(7), "1/5/2004"},
  };
  for (const Case& c : cases) EXPECT_EQ(dateText(c.secs, c.form), c.text) << c.secs;
}

TEST(DateTimeTextTest, TimeStringUsesTheTwelveHourClock) {
  struct Case {
    long secs;
    Boolean wantSeconds;
    const char* text;
  };
  const Case cases[] = {
      {kMondayAfternoon, false, "1:05 PM"},
      {kMondayAfternoon, true, "1:05:09 PM"},
      {kLeapDayMidnight, true, "12:00:00 AM"},
      {kLeapDayMidnight + 12 * 3600, false, "12:00 PM"},
      {kLeapDayMidnight + 11 * 3600 + 59 * 60 + 59, true, "11:59:59 AM"},
      {kLastSecond, true, "6:28:15 AM"},
  };
  for (const Case& c : cases) EXPECT_EQ(timeText(c.secs, c.wantSeconds), c.text) << c.secs;
}

TEST(DateTimeTextTest, NegativeSecondsCountAsUnsigned) {
  EXPECT_EQ(dateText(-1, shortDate), dateText(kLastSecond, shortDate));
  EXPECT_EQ(timeText(-1, true), timeText(kLastSecond, true));
}

// A null result is allowed: the calls return without writing through it (a
// write there would crash the binary, and the sanitizers would name it), and
// the calls after them still give the full text.
TEST(DateTimeTextTest, NullResultIsIgnored) {
  DateString(kMondayAfternoon, longDate, nullptr, nullptr);
  TimeString(kMondayAfternoon, true, nullptr, nullptr);
  EXPECT_EQ(dateText(kMondayAfternoon, longDate), "Monday, January 5, 2004");
  EXPECT_EQ(timeText(kMondayAfternoon, true), "1:05:09 PM");
}

}  // namespace
