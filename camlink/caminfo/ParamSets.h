// Development-parameter sets between the dialog and the camera. The camera
// reads and writes a set as valid flag, enhancement, noise level, colour
// level and contrast; the dialog keeps enhancement, colour level and contrast
// each as the camera's value + 2, and the noise level not at all (it writes 0).
#pragma once

#include "MacTypes.h"
#include "dialogs/ShotParam.h"

namespace camlink {

// The value the dialog stores for a camera value, and back.
constexpr SInt16 StoredValue(SInt32 cameraValue) { return SInt16(cameraValue + 2); }
constexpr SInt32 CameraValue(SInt16 storedValue) { return SInt32(storedValue) - 2; }

// Reads set `set` (1 to 3) from the camera into *outParam: index = set,
// valid = the low 16 bits of the camera's flag, the values + 2. The camera's
// status; *outParam is untouched on failure.
SInt32 GetParamCamera(SInt16 set, ShotParam* outParam);
// Writes the set to the camera (valid 0 removes its registration); the
// camera's status.
SInt32 SetParamCamera(const ShotParam& inParam);
// valid, version and the three values 0, reserve 0; index and duty kept.
void ClearParam(ShotParam* param);
// A new set: index = set, not registered, version 1, every value the
// camera's 0 (stored 2).
void DefaultParam(SInt16 set, ShotParam* param);

}  // namespace camlink
