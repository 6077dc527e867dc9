// Proleptic Gregorian calendar arithmetic behind the Date and Time calls.
#pragma once

#include <cstdint>

namespace platform::calendar {

struct CivilDate {
  std::int64_t year;
  int month;  // 1..12
  int day;    // 1..31
};

// Days from 1904-01-01 to the given date (negative before it). Month and day
// may lie outside their ranges: they count on from January and from the
// month's first day.
std::int64_t daysSince1904(std::int64_t year, std::int64_t month, std::int64_t day);
CivilDate dateFromDaysSince1904(std::int64_t days);
// 1 = Sunday ... 7 = Saturday.
int dayOfWeekFromDaysSince1904(std::int64_t days);

}  // namespace platform::calendar
