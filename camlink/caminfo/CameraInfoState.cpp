/*
 * Holds the window's shared state; ResetCameraInfoState clears the slots and change flags and sets
 * the clock's next advance 60 ticks ahead.
 */
#include "OSUtils.h"
#include "caminfo/CameraInfoLogic.h"

namespace camlink {

UInt16 gSlot = 0;
char gDrive1Name[kDriveNameBytes] = {};
char gDrive2Name[kDriveNameBytes] = {};
char gFormatName[kDriveNameBytes] = {};
UInt8 gInfoCange = 0;
SInt16 gTimeChange = notChange;
UInt32 gTimeCount = 0;

void ResetCameraInfoState() {
  gSlot = 0;
  gInfoCange = 0;
  gTimeChange = notChange;
  gTimeCount = TickCount() + 60;
}

}  // namespace camlink
