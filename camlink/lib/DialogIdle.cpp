/*
 * Runs one idle pass for the library's dialogs and converts a time record's cameraTime in place
 * between platform and camera seconds. Both conversions do nothing for a null record.
 */
#include "lib/DialogIdle.h"

#include "lib/DriverNotificationCheck.h"
#include "remote/APIRecords.h"
#include "remote/RemoteAPI.h"
#include "tools/RemoteAPITools.h"

namespace camlink {
namespace {

constexpr SInt16 kCameraGone = -1;

}  // namespace

SInt16 DoIdle() {
  // A non-zero keep-awake status is returned at once, and the driver-list check is then not run.
  if (SInt16 status = RemoteAPIKeepDevice()) return status;
  SInt16 status = CheckDriverNotification();
  if (status != 0) return status;
  return CompactCameraGone() ? kCameraGone : 0;
}

void WriteSettingChangeToolBoxToDateTimeDE(QLTimeInfo* time) {
  if (time) time->cameraTime = ChangeToolBoxToDateTimeDE(time->cameraTime);
}

void ReadSettingChangeDateTimeDEToToolBox(QLTimeInfo* time) {
  if (time) time->cameraTime = ChangeDateTimeDEToToolBox(time->cameraTime);
}

}  // namespace camlink
