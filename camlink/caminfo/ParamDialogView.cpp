/*
 * Fills and refreshes the development-parameter dialog from the state that ParamDialog returns.
 * SetTabPanel records the current set and shows its values, and SetParamDuty stores the change
 * mark and sets the register button. TabButtonStatus enables or disables the set's items by tab
 * count. SliderProc writes a moving slider's value into the current set, and UpdateParamStatic
 * shows that value's name. IdleItemPoint finds the item under the mouse and rewrites the hint only
 * when it changes. Functions that look up the current set go through ParamSet, so with no state or
 * with current set 0 they change no set.
 */
#include "caminfo/ParamDialogView.h"

#include <cstdint>

#include "caminfo/ParamDialogState.h"
#include "dialogs/DialogToolkit.h"
#include "dialogs/ResourceIDs.h"
#include "dialogs/TabPanel.h"

namespace camlink {
namespace {

// The values passed to SetButtonHilite: 0 enables an item and 255 disables it.
constexpr SInt16 kEnabled = 0, kDisabled = 255;
// The items of a set, disabled while there is no tab.
constexpr DialogItemIndex kSetItems[] = {
    kParamRegister,        kParamSave,  kParamLoad, kParamFirstSlider, kParamFirstSlider + 1,
    kParamFirstSlider + 2, kParamDelete};
// The items drawn on the tab's pane.
constexpr DialogItemIndex kTabItems[] = {7, 8, 9, 10, 11, 12, 13, 14, 15, kParamRegister, kParamSave, kParamLoad};

// The hint of each item that has one of its own; every other item gets
// hint 1.
struct ItemHint {
  DialogItemIndex item;
  SInt16 hint;
};
// Pairs of item and hint index. For example, slider item 11 gives hint 8; an item missing here,
// such as 4 or 0 (no item), gives 1 from GetItemToCPStrIdx.
constexpr ItemHint kItemHints[] = {{1, 2}, {2, 3}, {3, 4}, {5, 5}, {6, 6}, {10, 7}, {11, 8}, {12, 9}, {16, 10}};

// Any `which` other than 0 or 1 selects the colour-depth list.
SInt16 valueNameList(int which) {
  switch (which) {
    case 0:
      return GetStrID17102();
    case 1:
      return GetStrID17103();
    default:
      return GetStrID17104();
  }
}

void putIndString(DialogRef dlog, DialogItemIndex item, SInt16 listID, SInt16 index) {
  Str255 text;
  SInt16 size = 0;
  QLGetIndString(text, &size, listID, index);
  PutDlgString(dlog, item, text, 0);
}

// The stored value itself is the string index, so stored 2 (camera 0) shows entry 2 of that
// value's list.
void showValue(DialogRef dlog, int which, SInt16 stored) {
  putIndString(dlog, DialogItemIndex(kParamFirstValueName + which), valueNameList(which), stored);
}

// A missing slider gives the range 0 to 0, so DecodeParamFile then accepts only a stored value of
// 0 for it.
StoredRange sliderRange(DialogRef dlog, int which) {
  ControlRef slider = DialogItemControl(dlog, DialogItemIndex(kParamFirstSlider + which));
  if (!slider) return {};
  return {SInt16(GetControlMinimum(slider)), SInt16(GetControlMaximum(slider))};
}

// The first item whose rectangle holds the point (local): the items on the
// tab's pane come before the tab control and its area.
DialogItemIndex itemAt(DialogRef dlog, Point where) {
  // Items are tested in item order and the first rectangle holding the point wins; 0 means none,
  // which GetItemToCPStrIdx maps to hint 1.
  for (DialogItemIndex item = 1; item <= CountDITL(dlog); ++item) {
    Rect box{};
    GetDialogItem(dlog, item, nullptr, nullptr, &box);
    if (PtInRect(where, &box)) return item;
  }
  return 0;
}

}  // namespace

// Works on a copy of the set's values. For each of the three, it puts the slider value, the value
// name and the label (entry which+1 of the labels list).
void SetParamItem(DialogRef dlog, const ShotParam& param) {
  DEV_PARAM_SET_FORM_Y13 values = param.devParam;
  for (int which = 0; which < kParamCount; ++which) {
    SInt16 stored = StoredParamValue(values, which);
    PutDlgControlValue(dlog, DialogItemIndex(kParamFirstSlider + which), stored);
    showValue(dlog, which, stored);
    putIndString(dlog, DialogItemIndex(kParamFirstLabel + which), GetStrID17100(), SInt16(which + 1));
  }
}

// currentSet is recorded even when `set` has no ShotParam, so later lookups of the current set
// also find nothing. In that case the set's items are disabled and the values last shown stay on
// screen.
void SetTabPanel(DialogRef dlog, SInt16 set) {
  if (ParamDialogState* state = ParamDialog()) state->currentSet = set;
  const ShotParam* param = ParamSet(set);
  if (!param) {
    for (DialogItemIndex item : kSetItems) SetButtonHilite(dlog, item, kDisabled);
    return;
  }
  SetParamItem(dlog, *param);
  SetParamDuty(dlog, param->duty);
}

// Register is enabled when the set is changed (duty 1) or not registered (valid 0). For example,
// valid 1 with duty 0 disables it.
void SetParamDuty(DialogRef dlog, SInt16 duty) {
  ParamDialogState* state = ParamDialog();
  ShotParam* param = state ? ParamSet(state->currentSet) : nullptr;
  if (!param) return;
  param->duty = duty;
  SetButtonHilite(dlog, kParamRegister, duty == 1 || !param->valid ? kEnabled : kDisabled);
}

// Enables every set item first, then lets SetParamDuty narrow the register button to the current
// set's state. The add button is disabled once the tab count reaches GetTabMax.
void TabButtonStatus(DialogRef dlog) {
  if (GetTabCount() == 0) {
    for (DialogItemIndex item : kSetItems) SetButtonHilite(dlog, item, kDisabled);
    return;
  }
  for (DialogItemIndex item : kSetItems) SetButtonHilite(dlog, item, kEnabled);
  if (ParamDialogState* state = ParamDialog(); state && ParamSet(state->currentSet))
    SetParamDuty(dlog, ParamSet(state->currentSet)->duty);
  SetButtonHilite(dlog, kParamAdd, GetTabCount() >= GetTabMax() ? kDisabled : kEnabled);
}

void UpdateParamView(DialogRef dlog, DialogItemIndex item) {
  if (ControlRef control = DialogItemControl(dlog, item)) Draw1Control(control);
}

void UpdateParamStatic(DialogRef dlog, DialogItemIndex sliderItem) {
  ParamDialogState* state = ParamDialog();
  ShotParam* param = state ? ParamSet(state->currentSet) : nullptr;
  // `which` is the item minus 10; anything outside 0 to 2, or no current set, returns without
  // drawing.
  int which = sliderItem - kParamFirstSlider;
  if (!param || which < 0 || which >= kParamCount) return;
  showValue(dlog, which, StoredParamValue(param->devParam, which));
}

void RedrawTabItems(DialogRef dlog) {
  for (DialogItemIndex item : kTabItems) UpdateParamView(dlog, item);
}

void RefreshTabArea(DialogRef dlog) {
  UpdateParamView(dlog, kParamTabs);
  RedrawTabItems(dlog);
}

SInt16 GetItemToCPStrIdx(DialogItemIndex item) {
  for (const ItemHint& entry : kItemHints)
    if (entry.item == item) return entry.hint;
  return 1;
}

// The mouse is read in the dialog window's local coordinates, so its port is made current around
// GetMouse and the caller's port is then put back.
void IdleItemPoint(DialogRef dlog) {
  ParamDialogState* state = ParamDialog();
  if (!state) return;
  GrafPtr saved = nullptr;
  GetPort(&saved);
  SetPortWindowPort(GetDialogWindow(dlog));
  Point mouse;
  GetMouse(&mouse);
  SetPort(saved);
  SInt16 hint = GetItemToCPStrIdx(itemAt(dlog, mouse));
  // The hint item is rewritten only when the index differs from the one last shown, not on every
  // idle call.
  if (hint == state->hintNum) return;
  state->hintNum = hint;
  putIndString(dlog, kParamHint, GetStrID17101(), hint);
}

void SliderProc(ControlRef control, ControlPartCode /*part*/) {
  ParamDialogState* state = ParamDialog();
  ShotParam* param = state ? ParamSet(state->currentSet) : nullptr;
  // The control's reference holds its item number, so item 11 gives `which` 1 (enhancement). The
  // change mark is set separately, when the slider item reaches DoCameraParamDialogItem.
  int which = int(reinterpret_cast<std::intptr_t>(GetControlReference(control))) - kParamFirstSlider;
  if (!param || which < 0 || which >= kParamCount) return;
  SInt16& stored = StoredParamValue(param->devParam, which);
  SInt16 value = GetControlValue(control);
  // An unchanged value returns without redrawing its name.
  if (value == stored) return;
  stored = value;
  UpdateParamStatic(GetDialogFromWindow(GetControlOwner(control)), DialogItemIndex(kParamFirstSlider + which));
}

// Built in contrast, enhancement, colour-depth order, matching ParamRanges' fields.
ParamRanges SliderRanges(DialogRef dlog) { return {sliderRange(dlog, 0), sliderRange(dlog, 1), sliderRange(dlog, 2)}; }

}  // namespace camlink
