/*
 * Exported entry running setui_r250's settings UI on the given table and camera object.
 */
#include "R250Plugin.h"
#include "setui/common/SettingUI.h"

extern "C" UInt32 DoCameraSettingUI(camlink::dsbaseAPI* table, void* cameraObject) {
  return setui::DoSettingUI<setui::r250::Traits>(table, cameraObject);
}
