/*
 * Checks the conversions between seconds since 1904 and calendar records. It covers known moments
 * in both directions, a round trip across the whole unsigned range, fields out of range carrying
 * into the next field, century leap years, wrapping past 32 bits and null arguments. It also
 * checks how GetDateTime and GetTime follow the platform clock, and the long date records. Each
 * test ends with core::resetForTests so that a manual clock does not reach the next test.
 */
#include "DateTimeUtils.h"

#include <cstring>

#include <gtest/gtest.h>

#include "platform/Clock.h"
#include "platform/CoreTesting.h"

// Found by argument-dependent lookup, so beside DateTimeRec in the global namespace.
static bool operator==(const DateTimeRec& a, const DateTimeRec& b) {
  // Compares dayOfWeek as well: DateToSeconds ignores it, but SecondsToDate must fill it.
  return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour && a.minute == b.minute &&
         a.second == b.second && a.dayOfWeek == b.dayOfWeek;
}

// Prints the fields in record order, so that failure messages show the date.
static std::ostream& operator<<(std::ostream& out, const DateTimeRec& d) {
  return out << d.year << '-' << d.month << '-' << d.day << ' ' << d.hour << ':' << d.minute << ':' << d.second
             << " dow " << d.dayOfWeek;
}

namespace {

using namespace platform;

// Seconds since 1904 of 1970-01-01 00:00, the offset between the two epochs.
constexpr UInt32 kSeconds1904To1970 = 2082844800;

UInt32 secondsOf(DateTimeRec d) {
  // A value the expected moments never use, so a call that writes nothing shows up as a mismatch.
  UInt32 secs = 0xDEADBEEF;
  DateToSeconds(&d, &secs);
  return secs;
}

class DateTimeTest : public ::testing::Test {
 protected:
  void TearDown() override { core::resetForTests(); }
};

struct KnownMoment {
  UInt32 secs;
  DateTimeRec date;
};

// dayOfWeek: 1 = Sunday.
const KnownMoment kKnownMoments[] = {
    {0, {1904, 1, 1, 0, 0, 0, 6}},
    {5097600, {1904, 2, 29, 0, 0, 0, 2}},
    {5184000, {1904, 3, 1, 0, 0, 0, 3}},
    {kSeconds1904To1970, {1970, 1, 1, 0, 0, 0, 5}},
    {3034627200, {2000, 2, 29, 0, 0, 0, 3}},
    {3034713600, {2000, 3, 1, 0, 0, 0, 4}},
    {3061152000, {2001, 1, 1, 0, 0, 0, 2}},
    {3156152709, {2004, 1, 5, 13, 5, 9, 2}},
    {4007836799, {2030, 12, 31, 23, 59, 59, 3}},
    {4294967295, {2040, 2, 6, 6, 28, 15, 2}},
};

TEST_F(DateTimeTest, SecondsToDateGivesTheCalendarDate) {
  for (const KnownMoment& m : kKnownMoments) {
    DateTimeRec d{};
    SecondsToDate(m.secs, &d);
    EXPECT_EQ(d, m.date) << m.secs;
  }
}

TEST_F(DateTimeTest, DateToSecondsGivesSecondsSince1904) {
  for (const KnownMoment& m : kKnownMoments) EXPECT_EQ(secondsOf(m.date), m.secs) << m.date;
}

TEST_F(DateTimeTest, DateToSecondsIgnoresDayOfWeek) {
  EXPECT_EQ(secondsOf({1970, 1, 1, 0, 0, 0, 0}), kSeconds1904To1970);
  EXPECT_EQ(secondsOf({1970, 1, 1, 0, 0, 0, 99}), kSeconds1904To1970);
}

TEST_F(DateTimeTest, EveryDayRoundTrips) {
  // Each step is a day, an hour, a minute and a second, so the time of day drifts and every field
  // takes many values.
  for (UInt32 secs = 0; secs < 4294967295u - 86400; secs += 86400 + 3661) {
    DateTimeRec d{};
    SecondsToDate(secs, &d);
    ASSERT_EQ(secondsOf(d), secs) << d;
  }
}

TEST_F(DateTimeTest, OutOfRangeFieldsCarryIntoTheNextField) {
  struct Case {
    DateTimeRec given;
    DateTimeRec same;
  };
  // Month 13 becomes January of the next year, month 0 December of the year before, and month -11
  // January of the year before. Day 0 is the last day of the month before, which is 29 February in
  // 2004. In the last case, 3661 seconds is 1 h 1 min 1 s, added to 23:59 on 31 December.
  const Case cases[] = {
      {{2003, 13, 1, 0, 0, 0, 0}, {2004, 1, 1, 0, 0, 0, 0}},
      {{2004, 0, 1, 0, 0, 0, 0}, {2003, 12, 1, 0, 0, 0, 0}},
      {{2004, -11, 1, 0, 0, 0, 0}, {2003, 1, 1, 0, 0, 0, 0}},
      {{2004, 25, 1, 0, 0, 0, 0}, {2006, 1, 1, 0, 0, 0, 0}},
      {{2004, 3, 0, 0, 0, 0, 0}, {2004, 2, 29, 0, 0, 0, 0}},
      {{2003, 2, 29, 0, 0, 0, 0}, {2003, 3, 1, 0, 0, 0, 0}},
      {{2004, 1, 32, 0, 0, 0, 0}, {2004, 2, 1, 0, 0, 0, 0}},
      {{2004, 1, 1, 24, 0, 0, 0}, {2004, 1, 2, 0, 0, 0, 0}},
      {{2004, 1, 1, 0, 60, 0, 0}, {2004, 1, 1, 1, 0, 0, 0}},
      {{2004, 1, 1, 0, 0, 60, 0}, {2004, 1, 1, 0, 1, 0, 0}},
      {{2004, 1, 1, 0, 0, -1, 0}, {2003, 12, 31, 23, 59, 59, 0}},
      {{2004, 12, 31, 23, 59, 3600 + 61, 0}, {2005, 1, 1, 1, 0, 1, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(secondsOf(c.given), secondsOf(c.same)) << c.given;
}

TEST_F(DateTimeTest, CenturyYearsAreLeapOnlyEveryFourHundredYears) {
  // 2000 has a 29 February; 2100 does not, so its 29 February is 1 March.
  EXPECT_EQ(secondsOf({2000, 3, 1, 0, 0, 0, 0}) - secondsOf({2000, 2, 28, 0, 0, 0, 0}), 2u * 86400);
  EXPECT_NE(secondsOf({2000, 2, 29, 0, 0, 0, 0}), secondsOf({2000, 3, 1, 0, 0, 0, 0}));
  EXPECT_EQ(secondsOf({2100, 3, 1, 0, 0, 0, 0}) - secondsOf({2100, 2, 28, 0, 0, 0, 0}), 86400u);
  EXPECT_EQ(secondsOf({2100, 2, 29, 0, 0, 0, 0}), secondsOf({2100, 3, 1, 0, 0, 0, 0}));
}

TEST_F(DateTimeTest, MomentsBeyondTheUnsignedRangeWrap) {
  // One second past the last moment wraps to 0, and the second before 1904 wraps to the largest
  // value.
  EXPECT_EQ(secondsOf({2040, 2, 6, 6, 28, 16, 0}), 0u);
  EXPECT_EQ(secondsOf({1903, 12, 31, 23, 59, 59, 0}), 4294967295u);
  // 2100-03-01 lies 6190387200 seconds after 1904.
  EXPECT_EQ(secondsOf({2100, 3, 1, 0, 0, 0, 0}), UInt32(6190387200 % 4294967296));
}

TEST_F(DateTimeTest, NullArgumentsAreIgnored) {
  UInt32 secs = 7;
  // The casts choose the DateTimeRec overloads, since LongDateRec overloads take the same pointer
  // arguments.
  DateToSeconds(static_cast<const DateTimeRec*>(nullptr), &secs);
  EXPECT_EQ(secs, 7u);
  DateTimeRec d{};
  DateToSeconds(&d, nullptr);
  SecondsToDate(0, static_cast<DateTimeRec*>(nullptr));
  GetDateTime(nullptr);
  GetTime(nullptr);
}

TEST_F(DateTimeTest, GetDateTimeFollowsThePlatformWallClock) {
  clock::useManualTime();
  clock::setLocalSecondsSince1904(3156152709);
  UInt32 secs = 0;
  GetDateTime(&secs);
  EXPECT_EQ(secs, 3156152709u);
  // Fifty-one seconds after 13:05:09 is 13:06:00.
  clock::advanceTicks(60 * 51);
  DateTimeRec d{};
  GetTime(&d);
  EXPECT_EQ(d, (DateTimeRec{2004, 1, 5, 13, 6, 0, 2}));
}

TEST_F(DateTimeTest, GetDateTimeWrapsAfter2040) {
  clock::useManualTime();
  clock::setLocalSecondsSince1904(4294967295);
  // One second past the largest value wraps the seconds to 0.
  clock::advanceTicks(60);
  UInt32 secs = 1;
  GetDateTime(&secs);
  EXPECT_EQ(secs, 0u);
}

TEST_F(DateTimeTest, MachineClockGivesAPlausiblePresent) {
  UInt32 secs = 0;
  GetDateTime(&secs);
  DateTimeRec d{};
  SecondsToDate(secs, &d);
  // Reads the real clock, so the test checks only a lower bound on the year.
  EXPECT_GE(d.year, 2020);
}

// Long date records: the same moments through the fields after the era; the
// era and the fields after dayOfWeek come back 0 whatever they held.
TEST_F(DateTimeTest, LongDateRecordsConvertThroughTheirDateFields) {
  LongDateRec in{};
  // The era 7 and the fields 11 to 16 after dayOfWeek play no part in the result.
  in.ld = LongDateFields{7, 2030, 12, 31, 23, 59, 59, 3, 11, 12, 13, 14, 15, 16};
  UInt32 secs = 0;
  DateToSeconds(&in, &secs);
  EXPECT_EQ(secs, secondsOf(DateTimeRec{2030, 12, 31, 23, 59, 59, 0}));

  LongDateRec out{};
  // Filling with 0x5A makes any field the conversion leaves unwritten differ from the expected
  // zeros.
  std::memset(&out, 0x5A, sizeof out);
  SecondsToDate(secs, &out);
  const LongDateFields expected{0, 2030, 12, 31, 23, 59, 59, 3, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(std::memcmp(&out.ld, &expected, sizeof expected), 0);

  DateToSeconds(static_cast<const LongDateRec*>(nullptr), &secs);  // ignored, no crash
  SecondsToDate(secs, static_cast<LongDateRec*>(nullptr));
}

}  // namespace
