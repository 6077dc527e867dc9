/*
 * Exports the C entry point that runs the generic setting UI with w12's traits.
 */
#include "W12Plugin.h"
#include "setui/common/SettingUI.h"

extern "C" UInt32 DoCameraSettingUI(camlink::dsbaseAPI* table, void* cameraObject) {
  return setui::DoSettingUI<setui::w12::Traits>(table, cameraObject);
}
