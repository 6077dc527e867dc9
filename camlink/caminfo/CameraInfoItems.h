// The controls of the camera-information window, by item number: each
// carries the control ID {'DyTm', item} in the nib (dialogs/NibWindowHelpers.h).
#pragma once

#include "MacTypes.h"

namespace camlink {

enum DialogItemNumber : SInt32 {
  BUT1_OK = 1,
  BUT2 = 2,  // Cancel
  STXT3 = 3,
  STXT4 = 4,
  STXT5 = 5,
  STXT6 = 6,
  STXT7 = 7,
  STXT8 = 8,
  STXT9 = 9,       // the camera's model name
  STXT10 = 10,     // its firmware version
  EDIT11 = 11,     // the owner name
  EDIT12 = 12,     // the camera's date (a clock)
  EDIT13 = 13,     // the camera's time (a clock)
  CHECK_BOX = 14,  // the clocks follow the computer's
  STXT19 = 15,     // the battery
  STXT20 = 16,     // slot 1's label
  STXT21 = 17,
  STXT22 = 18,
  STXT23 = 19,  // slot 2's labels, 19 to 21
  STXT24 = 20,
  STXT25 = 21,
  STXT26 = 22,  // slot 1: state, total, free
  STXT27 = 23,
  STXT28 = 24,
  STXT29 = 25,  // slot 2: state, total, free
  STXT30 = 26,
  STXT31 = 27,
  USER32 = 28,
  USER33 = 29,  // shown with a second card slot
  FORMAT_BUT = 30,
  SHOTPARAM_BUT = 31,
  STXT36 = 32,
  STXT37 = 33,  // the body ID
  BUT38 = 34,   // Apply
};

// STR# 15000: the window's own texts.
constexpr SInt16 kCameraInfoTextsID = 15000;
constexpr SInt16 kWindowTitleIndex = 17;

}  // namespace camlink
