// The idle work of the library's own dialogs and the camera-clock
// conversions of the settings calls.
#pragma once

#include "MacTypes.h"

namespace camlink {

struct QLTimeInfo;

// Keeps an open compact-camera session awake, then, when that answered 0,
// runs the driver-list check; the first non-zero 16-bit status, else 0 --
// or -1 when an open compact-camera session's camera has left the bus.
SInt16 DoIdle();

// cameraTime in place: platform seconds to camera seconds (the host writes
// the clock), and back (the host reads it).
void WriteSettingChangeToolBoxToDateTimeDE(QLTimeInfo* time);
void ReadSettingChangeDateTimeDEToToolBox(QLTimeInfo* time);

}  // namespace camlink
