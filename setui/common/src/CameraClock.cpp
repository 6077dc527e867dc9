/*
 * Free clock helpers: midnight of a date in Mac clock seconds, the host clock, and whether a time
 * lies in the half-open window from 1 Jan firstYear to 1 Jan kDateWindowEndYear.
 */
#include "setui/common/CameraClock.h"

#include "DateTimeUtils.h"

namespace setui {

UInt32 SecondsOfDate(SInt16 year, SInt16 month, SInt16 day) {
  DateTimeRec date{year, month, day, 0, 0, 0, 0};
  UInt32 seconds = 0;
  DateToSeconds(&date, &seconds);
  return seconds;
}

UInt32 MacNow() {
  UInt32 now = 0;
  GetDateTime(&now);
  return now;
}

UInt32 CheckFilter_Date(std::int64_t macSeconds, SInt16 firstYear) {
  bool inside = macSeconds >= SecondsOfDate(firstYear, 1, 1) && macSeconds < SecondsOfDate(kDateWindowEndYear, 1, 1);
  return inside ? 0 : kDateOutOfWindow;
}

}  // namespace setui
