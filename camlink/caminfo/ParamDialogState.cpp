/*
 * Keeps the open development-parameter dialog's state behind one file-level pointer and gives
 * range-checked access to its three sets and to each set's three stored values.
 */
#include "caminfo/ParamDialogState.h"

namespace camlink {
namespace {

ParamDialogState* gParamDialog = nullptr;

}  // namespace

ParamDialogState* ParamDialog() { return gParamDialog; }
void SetParamDialog(ParamDialogState* state) { gParamDialog = state; }

ShotParam* ParamSet(SInt16 number) {
  if (!gParamDialog || number < 1 || number > kParamSetCount) return nullptr;
  return &gParamDialog->sets[std::size_t(number - 1)];
}

// Any `which` other than 0 or 1 gives colour depth.
SInt16& StoredParamValue(DEV_PARAM_SET_FORM_Y13& values, int which) {
  switch (which) {
    case 0:
      return values.contrast;
    case 1:
      return values.enhance;
    default:
      return values.colorDepth;
  }
}

}  // namespace camlink
