// Writing what the user changed back to the camera: the owner name, and the
// date and time once a clock was touched.
#include <cstring>

#include "OSUtils.h"
#include "Script.h"
#include "caminfo/CameraInfoItems.h"
#include "caminfo/CameraInfoLogic.h"
#include "dialogs/NibWindowHelpers.h"
#include "remote/RemoteAPI.h"
#include "tools/RemoteAPITools.h"

namespace camlink {

Boolean ReadOwnerName(WindowRef window, char* name) {
  std::memset(name, 0, kOwnerNameReadBytes);
  return GetCStringFromEditItem(window, EDIT11, name, kOwnerNameReadBytes);
}

Boolean CutOwnerName(char* name) {
  if (std::strlen(name) <= kOwnerNameMaxBytes) return false;
  UInt32 keep = kOwnerNameMaxBytes;
  // A two-byte character that would lose its second byte goes whole.
  if (CharacterByteType(name, SInt16(keep - 1), smSystemScript) == smFirstByte) --keep;
  name[keep] = 0;
  return true;
}

Boolean SetCameraInfo(WindowRef window) {
  char owner[kOwnerNameReadBytes];
  if (!ReadOwnerName(window, owner)) return false;
  if (APISetOwnerName(owner) != 0) return false;
  if (gTimeChange != notChange) {
    if (!CheckYearValid(window, EDIT12)) OverYearProcess(window);
    DateTimeRec when{};
    EditToTimeRec(window, &when);
    CheckYearValidForOS9(window, &when);
    UInt32 secs = 0;
    DateToSeconds(&when, &secs);
    QLTimeInfo time{ChangeToolBoxToDateTimeDE(secs), 0, 0};
    if (APISetCameraTime(&time) != 0) return false;
  }
  gInfoCange = 0;
  gTimeChange = notChange;
  gTimeCount = TickCount() + 60;
  SetButtonHiliteToItem(window, BUT38, 255);
  return true;
}

}  // namespace camlink
