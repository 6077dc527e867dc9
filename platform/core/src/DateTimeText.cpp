/*
 * Formats seconds since 1904 as English date and time text in a Pascal string. Each call converts
 * the seconds to a DateTimeRec and prints its fields with snprintf into a fixed buffer, then
 * copies the printed length into the result.
 */
#include <array>
#include <cstdio>
#include <string_view>

#include "DateTimeUtils.h"
#include "platform/PascalString.h"

namespace {

// Indexed by dayOfWeek - 1 and month - 1.
constexpr std::array<std::string_view, 7> kDayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                       "Thursday", "Friday", "Saturday"};
constexpr std::array<std::string_view, 12> kMonthNames = {"January",   "February", "March",    "April",
                                                          "May",       "June",     "July",     "August",
                                                          "September", "October",  "November", "December"};
constexpr std::size_t kAbbreviationLength = 3;
constexpr int kHoursPerHalfDay = 12;

// Every form is far shorter than this.
using TextBuffer = std::array<char, 64>;

// The long is converted to UInt32 modulo 2^32, so a negative value lands at the far end of the
// range, not before 1904.
DateTimeRec dateOf(long secs) {
  DateTimeRec d{};
  SecondsToDate(UInt32(secs), &d);
  return d;
}

// result may be nullptr; setPascal keeps at most 255 bytes.
void store(Str255 result, const TextBuffer& text, int length) {
  if (result) platform::setPascal(result, 255, std::string_view(text.data(), std::size_t(length)));
}

}  // namespace

void DateString(long secs, DateForm longFlag, Str255 result, Handle /*intlHandle*/) {
  DateTimeRec d = dateOf(secs);
  // SecondsToDate gives dayOfWeek 1 to 7 and month 1 to 12, so both indexes stay within the
  // tables.
  std::string_view dayName = kDayNames[std::size_t(d.dayOfWeek - 1)];
  std::string_view monthName = kMonthNames[std::size_t(d.month - 1)];
  // The abbreviated form keeps the first three letters: secs 0 gives Fri, Jan 1, 1904.
  if (longFlag == abbrevDate) {
    dayName = dayName.substr(0, kAbbreviationLength);
    monthName = monthName.substr(0, kAbbreviationLength);
  }
  TextBuffer text;
  // longDate and abbrevDate print the weekday form; any other form prints month/day/year, such as
  // 1/1/1904 for secs 0.
  int length = longFlag == longDate || longFlag == abbrevDate
                   ? std::snprintf(text.data(), text.size(), "%.*s, %.*s %d, %d", int(dayName.size()), dayName.data(),
                                   int(monthName.size()), monthName.data(), d.day, d.year)
                   : std::snprintf(text.data(), text.size(), "%d/%d/%d", d.month, d.day, d.year);
  store(result, text, length);
}

void TimeString(long secs, Boolean wantSeconds, Str255 result, Handle /*intlHandle*/) {
  DateTimeRec d = dateOf(secs);
  // Twelve-hour clock: hour 0 shows as 12 AM, 12 as 12 PM and 13 as 1 PM.
  int hour = d.hour % kHoursPerHalfDay == 0 ? kHoursPerHalfDay : d.hour % kHoursPerHalfDay;
  const char* half = d.hour < kHoursPerHalfDay ? "AM" : "PM";
  TextBuffer text;
  int length = wantSeconds ? std::snprintf(text.data(), text.size(), "%d:%02d:%02d %s", hour, d.minute, d.second, half)
                           : std::snprintf(text.data(), text.size(), "%d:%02d %s", hour, d.minute, half);
  store(result, text, length);
}
