// The camera's clock and the computer's. The camera counts local seconds
// since 1970-01-01 00:00:00, the computer local seconds since 1904-01-01
// 00:00:00, with no time-zone conversion either way; the plug-ins accept a
// camera time only inside a date window.
#pragma once

#include <cstdint>

#include "MacTypes.h"

namespace setui {

// The computer's seconds of 1970-01-01 00:00:00.
constexpr UInt32 kSecondsTo1970 = 2082844800;
// What the date check answers outside the window.
constexpr UInt32 kDateOutOfWindow = 96;
// The window's last year is 2030.
constexpr SInt16 kDateWindowFirstYear = 2000;
constexpr SInt16 kDateWindowEndYear = 2031;

// Camera seconds as the computer's. Wider than 32 bits, so that a camera
// time past the computer clock's end stays outside every window.
constexpr std::int64_t ChangeDateTimeDEToToolBox(UInt32 cameraSeconds) {
  return std::int64_t{cameraSeconds} + kSecondsTo1970;
}
// The computer's seconds (from 1970 on) as the camera's.
constexpr UInt32 ChangeToolBoxToDateTimeDE(UInt32 macSeconds) { return macSeconds - kSecondsTo1970; }

// The computer's seconds of `year`-`month`-`day` 00:00:00.
UInt32 SecondsOfDate(SInt16 year, SInt16 month, SInt16 day);
// The computer's clock now.
UInt32 MacNow();
// 0 when `firstYear`-01-01 00:00:00 <= macSeconds < 2031-01-01 00:00:00,
// else kDateOutOfWindow.
UInt32 CheckFilter_Date(std::int64_t macSeconds, SInt16 firstYear = kDateWindowFirstYear);

}  // namespace setui
