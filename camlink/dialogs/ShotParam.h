// A development-parameter set of a compact camera as the parameter dialogs
// keep it. The camera has sets 1 to 3, each with three values in five steps;
// the dialogs store each value as the camera's value + 2 (0 to 4), so that it
// indexes the value-name lists directly, where 0 reads an empty text.
#pragma once

#include "MacTypes.h"

namespace camlink {

// The parameter record, also the 8 bytes of a parameter file (big-endian,
// field by field, there holding the camera's values).
struct DEV_PARAM_SET_FORM_Y13 {
  SInt16 version = 0;  // 1
  SInt16 contrast = 0;
  SInt16 enhance = 0;
  SInt16 colorDepth = 0;
};

struct ShotParam {
  SInt16 index = 0;  // the set number, 1 to 3
  SInt16 valid = 0;  // non-zero when the set is registered in the camera
  DEV_PARAM_SET_FORM_Y13 devParam;
  SInt16 duty = 0;  // 1 when changed since last registered or loaded
  SInt32 reserve = 0;
};

}  // namespace camlink
