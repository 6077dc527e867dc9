// A library a driver bundle depends on, exporting idle entries that the
// bundle itself lacks: the library must not take them from here.
#include "DriverTables.h"

extern "C" {
camlink::dsERRORCODE wrapCameraIdle(camlink::dsCamObj, UInt32) { return 0; }
camlink::dsERRORCODE baseCameraIdle(UInt32) { return 0; }
}
