#include "setui/common/CameraClock.h"

#include "DateTimeUtils.h"

namespace setui {

UInt32 SecondsOfNewYear(SInt16 year) {
  DateTimeRec date{year, 1, 1, 0, 0, 0, 0};
  UInt32 seconds = 0;
  DateToSeconds(&date, &seconds);
  return seconds;
}

UInt32 CheckFilter_Date(std::int64_t macSeconds, SInt16 firstYear) {
  bool inside = macSeconds >= SecondsOfNewYear(firstYear) && macSeconds < SecondsOfNewYear(kDateWindowEndYear);
  return inside ? 0 : kDateOutOfWindow;
}

}  // namespace setui
