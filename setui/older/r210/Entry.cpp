#include "R210Plugin.h"
#include "setui/common/SettingUI.h"

// The result of the last run, for the driver to read after the call.
UInt32 gCameraIdleResult = 0;

extern "C" UInt32 DoCameraSettingUI(camlink::dsEXPBASEAPI_FUNCTBL* table) {
  gCameraIdleResult = 0;
  return setui::DoSettingUI<setui::r210::Traits>(table, nullptr);
}
