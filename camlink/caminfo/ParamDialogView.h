// What the development-parameter dialog shows: the set on the current tab,
// the buttons' states, the value names while a slider moves, and the hint
// for the item under the mouse.
#pragma once

#include "Controls.h"
#include "Dialogs.h"
#include "caminfo/ParamFile.h"
#include "dialogs/ShotParam.h"

namespace camlink {

// Sliders 10, 11, 12 show contrast, enhancement and colour depth, items 13,
// 14, 15 their value names, items 7, 8, 9 the labels.
void SetParamItem(DialogRef dlog, const ShotParam& param);
// Shows set `set` (1 to 3) and makes it the current one; 0 (no tab) disables
// the set's items.
void SetTabPanel(DialogRef dlog, SInt16 set);
// Stores the current set's change mark; the register button is enabled
// while the set is changed or not registered.
void SetParamDuty(DialogRef dlog, SInt16 duty);
// The buttons' states for the tabs there are.
void TabButtonStatus(DialogRef dlog);
// Redraws item `item`'s control.
void UpdateParamView(DialogRef dlog, DialogItemIndex item);
// The value name beside slider `sliderItem` (10, 11 or 12) for the current
// set's value.
void UpdateParamStatic(DialogRef dlog, DialogItemIndex sliderItem);
// Redraws the tab control and then the items on its pane, which it covers.
void RefreshTabArea(DialogRef dlog);
// Redraws the items on the tab's pane.
void RedrawTabItems(DialogRef dlog);
// The hint (STR# 25105 item) for the item under the mouse, when it changed.
void IdleItemPoint(DialogRef dlog);
// The hint's item in STR# 25105 for a dialog item.
SInt16 GetItemToCPStrIdx(DialogItemIndex item);
// Live tracking of sliders 10, 11 and 12 (the control's reference is its
// item): stores the value in the current set and shows its name.
void SliderProc(ControlRef control, ControlPartCode part);
// The stored values the three sliders offer.
ParamRanges SliderRanges(DialogRef dlog);

}  // namespace camlink
