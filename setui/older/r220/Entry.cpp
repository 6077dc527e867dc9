/*
 * Exports the driver's entry, which runs setui_r220's setting UI on the table it passes.
 */
#include "R220Plugin.h"
#include "setui/common/SettingUI.h"

extern "C" UInt32 DoCameraSettingUI(camlink::dsEXPBASEAPI_FUNCTBL* table) {
  return setui::DoSettingUI<setui::r220::Traits>(table, nullptr);
}
