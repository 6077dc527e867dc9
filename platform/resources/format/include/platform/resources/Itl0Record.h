// The 'itl0' resource (numbers, dates and times of the system's region) in its
// classic 32-byte layout, which code that formats dates and times reads byte by
// byte:
//
//    0  decimal point          1  thousands separator   2  list separator
//    3  currency symbol, 3 characters (NUL-padded)       6  currency format flags
//    7  date order             8  short date format flags
//    9  date separator        10  time cycle            11  time format flags
//   12  morning string, 4 characters (NUL-padded)
//   16  evening string, 4 characters (NUL-padded)
//   20  time separator        21  24-hour suffix, 8 characters (NUL-padded)
//   29  metric system (255 metric, 0 not)
//   30  u16 version: region code in the high byte, format version in the low
#pragma once

#include <array>
#include <optional>
#include <span>

#include "MacTypes.h"

namespace platform::resources {

constexpr std::size_t kItl0RecordBytes = 32;

// Date order.
constexpr UInt8 kDateOrderMonthDayYear = 0;
constexpr UInt8 kDateOrderDayMonthYear = 1;
constexpr UInt8 kDateOrderYearMonthDay = 2;
constexpr UInt8 kDateOrderMonthYearDay = 3;
constexpr UInt8 kDateOrderDayYearMonth = 4;
constexpr UInt8 kDateOrderYearDayMonth = 5;
// Short date format flags.
constexpr UInt8 kShortDateDayLeadingZero = 0x20;
constexpr UInt8 kShortDateMonthLeadingZero = 0x40;
constexpr UInt8 kShortDateCentury = 0x80;
// Time cycle: 0:00-23:59, 0:00-11:59 with morning/evening, 12:00-11:59 with morning/evening.
constexpr UInt8 kTimeCycle24 = 0;
constexpr UInt8 kTimeCycleZero = 1;
constexpr UInt8 kTimeCycle12 = 255;
// Time format flags.
constexpr UInt8 kTimeSecondLeadingZero = 0x20;
constexpr UInt8 kTimeMinuteLeadingZero = 0x40;
constexpr UInt8 kTimeHourLeadingZero = 0x80;
// Currency format flags.
constexpr UInt8 kCurrencySymbolLeads = 0x10;
constexpr UInt8 kCurrencyMinusSign = 0x20;
constexpr UInt8 kCurrencyTrailingZero = 0x40;
constexpr UInt8 kCurrencyLeadingZero = 0x80;
constexpr UInt8 kMetricSystem = 255;

// Defaults: the platform's own region, 12-hour clock, month/day/year.
struct Itl0Record {
  char decimalPoint = '.';
  char thousandsSeparator = ',';
  char listSeparator = ';';
  std::array<char, 3> currencySymbol{'$', 0, 0};
  UInt8 currencyFormat = kCurrencySymbolLeads | kCurrencyMinusSign | kCurrencyTrailingZero | kCurrencyLeadingZero;
  UInt8 dateOrder = kDateOrderMonthDayYear;
  UInt8 shortDateFormat = kShortDateCentury;
  char dateSeparator = '/';
  UInt8 timeCycle = kTimeCycle12;
  UInt8 timeFormat = kTimeSecondLeadingZero | kTimeMinuteLeadingZero;
  std::array<char, 4> morning{'A', 'M', 0, 0};
  std::array<char, 4> evening{'P', 'M', 0, 0};
  char timeSeparator = ':';
  std::array<char, 8> timeSuffix{};
  UInt8 metricSystem = 0;
  UInt16 version = 0;

  bool operator==(const Itl0Record&) const = default;
};

std::array<UInt8, kItl0RecordBytes> encodeItl0(const Itl0Record& record);
// nullopt when `bytes` is shorter than the record; bytes after it are ignored.
std::optional<Itl0Record> decodeItl0(std::span<const UInt8> bytes);

}  // namespace platform::resources
