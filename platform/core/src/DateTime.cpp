/*
 * Implements the Date and Time calls on the platform clock's local seconds since 1904 and the
 * calendar arithmetic. It converts both ways between a 32-bit seconds count and broken-down date
 * records.
 */
#include <cstdint>

#include "Calendar.h"
#include "DateTimeUtils.h"
#include "platform/Clock.h"

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;
constexpr std::int64_t kSecondsPerHour = 3600;
constexpr std::int64_t kSecondsPerMinute = 60;

// Reduces a signed count to its 32-bit unsigned residue.
UInt32 wrapToUInt32(std::int64_t value) { return UInt32(std::uint64_t(value)); }

}  // namespace

using namespace platform;

void GetDateTime(UInt32* secs) {
  // Local seconds outside the 32-bit range wrap modulo 2^32, so a time before 1904 becomes a large
  // value.
  if (secs) *secs = wrapToUInt32(clock::localSecondsSince1904());
}

void GetTime(DateTimeRec* d) {
  UInt32 secs = 0;
  GetDateTime(&secs);
  SecondsToDate(secs, d);
}

void DateToSeconds(const DateTimeRec* d, UInt32* secs) {
  if (!d || !secs) return;
  // daysSince1904 rolls over an out-of-range month or day; hours, minutes and seconds are added as
  // they are, so second 60 lands in the next minute.
  std::int64_t days = calendar::daysSince1904(d->year, d->month, d->day);
  *secs = wrapToUInt32(days * kSecondsPerDay + d->hour * kSecondsPerHour + d->minute * kSecondsPerMinute + d->second);
}

void SecondsToDate(UInt32 secs, DateTimeRec* d) {
  if (!d) return;
  // secs is unsigned, so every value gives a date on or after 1904-01-01; secs 0 is day 0, a
  // Friday, dayOfWeek 6.
  std::int64_t days = secs / kSecondsPerDay;
  std::int64_t rest = secs % kSecondsPerDay;
  calendar::CivilDate date = calendar::dateFromDaysSince1904(days);
  d->year = SInt16(date.year);
  d->month = SInt16(date.month);
  d->day = SInt16(date.day);
  d->hour = SInt16(rest / kSecondsPerHour);
  d->minute = SInt16(rest % kSecondsPerHour / kSecondsPerMinute);
  d->second = SInt16(rest % kSecondsPerMinute);
  d->dayOfWeek = SInt16(calendar::dayOfWeekFromDaysSince1904(days));
}

void DateToSeconds(const LongDateRec* d, UInt32* secs) {
  if (!d) return;
  const LongDateFields& f = d->ld;
  // Only the fields a DateTimeRec has are taken from the long record.
  const DateTimeRec date{f.year, f.month, f.day, f.hour, f.minute, f.second, f.dayOfWeek};
  DateToSeconds(&date, secs);
}

void SecondsToDate(UInt32 secs, LongDateRec* d) {
  if (!d) return;
  DateTimeRec date{};
  SecondsToDate(secs, &date);
  // Fields the DateTimeRec has no value for are set to zero.
  d->ld = LongDateFields{0, date.year, date.month, date.day, date.hour, date.minute, date.second, date.dayOfWeek, 0,
                         0, 0,         0,          0,        0};
}
