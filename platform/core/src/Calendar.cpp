#include "Calendar.h"

namespace platform::calendar {
namespace {

// The calendar repeats every 400 years; counting years from 1 March puts the
// leap day at the end of each counted year.
constexpr std::int64_t kDaysPer400Years = 146097;
constexpr std::int64_t kMonthsPerYear = 12;
// Days from 0000-03-01 to 1904-01-01.
constexpr std::int64_t kDays0000MarchTo1904 = 695361;
// 1904-01-01 was a Friday.
constexpr int kDayOfWeek1904 = 6;

// Division rounding towards minus infinity, for a positive divisor.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) { return a / b - (a % b < 0); }

}  // namespace

std::int64_t daysSince1904(std::int64_t year, std::int64_t month, std::int64_t day) {
  // Month 13 is January of the next year, month 0 December of the last.
  std::int64_t monthIndex = year * kMonthsPerYear + (month - 1);
  year = floorDiv(monthIndex, kMonthsPerYear);
  month = monthIndex - year * kMonthsPerYear + 1;
  std::int64_t y = month <= 2 ? year - 1 : year;
  std::int64_t era = floorDiv(y, 400);
  std::int64_t yearOfEra = y - era * 400;
  std::int64_t monthFromMarch = month > 2 ? month - 3 : month + 9;
  std::int64_t dayOfYear = (153 * monthFromMarch + 2) / 5;
  std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * kDaysPer400Years + dayOfEra - kDays0000MarchTo1904 + (day - 1);
}

CivilDate dateFromDaysSince1904(std::int64_t days) {
  std::int64_t z = days + kDays0000MarchTo1904;
  std::int64_t era = floorDiv(z, kDaysPer400Years);
  std::int64_t dayOfEra = z - era * kDaysPer400Years;
  std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / (kDaysPer400Years - 1)) / 365;
  std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  std::int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;
  int day = int(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
  int month = int(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
  std::int64_t year = yearOfEra + era * 400 + (month <= 2);
  return {year, month, day};
}

int dayOfWeekFromDaysSince1904(std::int64_t days) {
  std::int64_t offset = (days + kDayOfWeek1904 - 1) % 7;
  return int(offset < 0 ? offset + 7 : offset) + 1;
}

}  // namespace platform::calendar
