// The panes of the personal-function page (page 2 of the newer main
// dialog), function by function: the function's check box 'PnnF', the
// controls of its sub-values, the labels setui_w12 keeps, and what Reset
// puts into the sub-values. The two plug-ins differ in function 19:
// setui_w12 has no control for its first sub-value.
#pragma once

#include <array>
#include <span>

#include "MacTypes.h"
#include "PowerPlantTypes.h"
#include "setui/newer/PFnConversion.h"

namespace setui::newer {

// The kind of a function's sub-controls, as the UI record's `type`.
enum class PFnControlKind : UInt16 { kNone = 0, kCheckBoxes = 1, kPopups = 2, kRadioButtons = 3, kNumbers = 4 };

constexpr std::size_t kPFnMostSubValues = 9;

struct PFnFunctionPanes {
  UInt16 function;
  UInt16 count;  // sub-values
  PFnControlKind kind;
  // The control of each sub-value; 0 for a sub-value without one.
  std::array<PaneIDT, kPFnMostSubValues> subs;
  // setui_w12's labels of the function (with function 23's units).
  std::array<PaneIDT, kPFnMostSubValues> labels;
  std::array<UInt16, kPFnMostSubValues> afterReset;
};

// 'PnnF'.
PaneIDT PFnBoxID(UInt16 function);

// The functions that have a box, in function order.
std::span<const PFnFunctionPanes> PFnPagePanes(PFnModel model);

// The white-balance pop-up of function 25 (sub-value 7): a standard pop-up
// menu whose items past the ninth are the registered PC registers.
inline constexpr PaneIDT kPFnWhiteBalancePopup = FOUR_CHAR_CODE("P25g");

}  // namespace setui::newer
