// What the development-parameter dialog keeps while it is open: the three
// sets, the set on the current tab and the hint last shown, and its item
// numbers. One dialog at a time; the state exists from opening to closing.
#pragma once

#include <array>

#include "Dialogs.h"
#include "dialogs/ShotParam.h"

namespace camlink {

enum ParamDialogItem : DialogItemIndex {
  kParamClose = 1,
  kParamDelete = 2,
  kParamRegister = 3,
  kParamHint = 4,
  kParamSave = 5,
  kParamLoad = 6,
  kParamFirstLabel = 7,       // 7, 8, 9: contrast, enhancement, colour depth
  kParamFirstSlider = 10,     // 10, 11, 12
  kParamFirstValueName = 13,  // 13, 14, 15
  kParamAdd = 16,
  kParamTabs = 17,
  kParamTabArea = 18,
  kParamLastItem = 22,
  kParamCameraLost = 23,  // reported by the filter: the dialog ends at once
};
constexpr int kParamCount = 3;
constexpr SInt16 kParamSetCount = 3;

struct ParamDialogState {
  std::array<ShotParam, kParamSetCount> sets{};  // set numbers 1 to 3
  SInt16 currentSet = 0;                         // the set on the current tab, 0 for none
  SInt16 hintNum = 0;                            // the hint item 4 shows
};

// The open dialog's state; null while no dialog is open.
ParamDialogState* ParamDialog();
void SetParamDialog(ParamDialogState* state);

// Set `number` (1 to 3), or null (also while no dialog is open).
ShotParam* ParamSet(SInt16 number);
// Value `which` (0 contrast, 1 enhancement, 2 colour depth) of a set.
SInt16& StoredParamValue(DEV_PARAM_SET_FORM_Y13& values, int which);

}  // namespace camlink
