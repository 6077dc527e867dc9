// The development-parameter dialog of a compact camera: one tab per set the
// camera has registered (sets 1 to 3), sliders for the set's three values,
// and buttons to register, delete, add, save to and load from a parameter
// file. It runs modally on the host's thread and keeps the camera awake.
#pragma once

#include <array>

#include "MacTypes.h"
#include "dialogs/ShotParam.h"

namespace camlink {

// Runs the dialog; 1 when it ended with its close button (item 1), 0 when the
// sets could not be read, the dialog could not be made or the camera was lost.
short DoCameraParamDialog();

// The dialog over sets 1 to 3 as already read (a tab for each registered
// one); DoCameraParamDialog's result.
short RunCameraParamDialog(const std::array<ShotParam, 3>& sets);

}  // namespace camlink
