#include "lib/DialogIdle.h"

#include "lib/DriverNotificationCheck.h"
#include "remote/APIRecords.h"
#include "remote/RemoteAPI.h"
#include "tools/RemoteAPITools.h"

namespace camlink {

SInt16 DoIdle() {
  if (SInt16 status = RemoteAPIKeepDevice()) return status;
  return CheckDriverNotification();
}

void WriteSettingChangeToolBoxToDateTimeDE(QLTimeInfo* time) {
  if (time) time->cameraTime = ChangeToolBoxToDateTimeDE(time->cameraTime);
}

void ReadSettingChangeDateTimeDEToToolBox(QLTimeInfo* time) {
  if (time) time->cameraTime = ChangeDateTimeDEToToolBox(time->cameraTime);
}

}  // namespace camlink
