#include "lib/DialogIdle.h"

#include "lib/DriverNotificationCheck.h"
#include "remote/APIRecords.h"
#include "remote/RemoteAPI.h"
#include "tools/RemoteAPITools.h"
#include "usb/CameraType.h"
#include "usb/USBRuntime.h"

namespace camlink {
namespace {

constexpr SInt16 kCameraGone = -1;

}  // namespace

SInt16 DoIdle() {
  if (SInt16 status = RemoteAPIKeepDevice()) return status;
  SInt16 status = CheckDriverNotification();
  if (status != 0) return status;
  // The keep-alive goes out only when the camera asked for it, so a compact
  // camera pulled out is found by its USB interface being gone while its
  // session is still open.
  if (GetOpenFalg() && GetgCameraType() != kCameraTypePTP && GetThisInterface() == nullptr) return kCameraGone;
  return 0;
}

void WriteSettingChangeToolBoxToDateTimeDE(QLTimeInfo* time) {
  if (time) time->cameraTime = ChangeToolBoxToDateTimeDE(time->cameraTime);
}

void ReadSettingChangeDateTimeDEToToolBox(QLTimeInfo* time) {
  if (time) time->cameraTime = ChangeDateTimeDEToToolBox(time->cameraTime);
}

}  // namespace camlink
