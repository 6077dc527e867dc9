/*
 * Builds, for each camera model, a fixed table of the panes on the personal-function page: each
 * function's box, its sub-controls and their labels, the kind of control, and the values a reset
 * restores. Pane IDs are four-character codes made from a prefix letter, the two-digit function
 * number and a letter. PFnPagePanes builds each model's table on its first call and keeps it in a
 * function-local static, so the returned span and pointers into it stay valid for the rest of the
 * run. The models differ in function 19's panes and reset values, and setui_r230's table has no
 * labels.
 */
#include "setui/newer/PFnPagePanes.h"

#include <algorithm>
#include <vector>

namespace setui::newer {
namespace {

// Packs the four characters high byte first: 'P','0','4','a' puts 'P' in bits 24 to 31 and 'a' in
// bits 0 to 7.
constexpr PaneIDT Pane(char a, char b, char c, char d) {
  return static_cast<PaneIDT>((UInt32(UInt8(a)) << 24) | (UInt32(UInt8(b)) << 16) | (UInt32(UInt8(c)) << 8) |
                              UInt8(d));
}
// Pane `prefix` ('P' sub-control, 'p' label) of function n with the letter
// of sub-value k (from 1).
constexpr PaneIDT Sub(char prefix, UInt16 n, std::size_t k) {
  // Example: Sub('P', 23, 2) gives 'P','2','3','b'. n must be below 100 to fit in two digits, and
  // k starts at 1, so k of 0 would give the letter before 'a'.
  return Pane(prefix, char('0' + n / 10), char('0' + n % 10), char('a' + k - 1));
}

using K = PFnControlKind;

// Function `n` whose sub-values 1 to `count` each have a control (and, for
// `labelled`, a label of the same letter).
constexpr PFnFunctionPanes Lettered(UInt16 n, K kind, UInt16 count, bool labelled,
                                    std::array<UInt16, kPFnMostSubValues> afterReset) {
  // Sub and label slots start at zero, and zero means "no pane": MakeUIControl skips zero sub IDs
  // and zero labels.
  PFnFunctionPanes panes{n, count, kind, {}, {}, afterReset};
  // Slot k - 1 holds sub-value k, so count must not exceed kPFnMostSubValues.
  for (std::size_t k = 1; k <= count; ++k) {
    panes.subs[k - 1] = Sub('P', n, k);
    if (labelled) panes.labels[k - 1] = Sub('p', n, k);
  }
  return panes;
}

// A function with only its box: no sub-values, so reset copies nothing and no sub-control is
// bound.
constexpr PFnFunctionPanes Plain(UInt16 n) { return {n, 0, K::kNone, {}, {}, {}}; }

std::vector<PFnFunctionPanes> MakePanes(PFnModel model) {
  // On setui_w12, function 19 counts two values but only the second has a control: subs[0] stays
  // 0, so GetDataFromUI keeps the first value as read, and the one label ('p19b') sits in slot 0.
  PFnFunctionPanes pf19{19, 2, K::kPopups, {}, {}, {5, 4}};
  if (model == PFnModel::kW12) {
    pf19.subs[1] = Sub('P', 19, 2);
    pf19.labels[0] = Sub('p', 19, 2);
  } else {
    // Any other model has both pop-ups 'P19a' and 'P19b', no labels, and resets to 5 and 3 instead
    // of 5 and 4.
    pf19 = Lettered(19, K::kPopups, 2, false, {5, 3});
  }
  PFnFunctionPanes pf23 = Lettered(23, K::kNumbers, 3, true, {6, 16, 2});
  // Label slots 3 to 5, past function 23's count of 3, hold the unit labels 'sec1' to 'sec3'.
  // EnableSubControls walks every label slot, so these units are enabled and disabled with the
  // function.
  for (std::size_t k = 0; k < 3; ++k) {
    pf23.labels[3 + k] = Pane('s', 'e', 'c', char('1' + k));
  }
  // The order of this list is the order in which MakeUIControl binds functions and SetDataToUI
  // fills them; a function number not listed gets no box on the page.
  std::vector<PFnFunctionPanes> panes = {
      Lettered(1, K::kCheckBoxes, 5, false, {}),
      Lettered(2, K::kCheckBoxes, 4, false, {}),
      Lettered(3, K::kRadioButtons, 4, false, {0, 0, 0, 1}),
      Lettered(4, K::kPopups, 2, true, {21, 1}),
      Lettered(5, K::kPopups, 2, true, {44, 1}),
      Plain(6),
      Plain(7),
      Lettered(8, K::kPopups, 1, true, {2}),
      Plain(9),
      Plain(10),
      Plain(14),
      Plain(15),
      Plain(16),
      Plain(17),
      Plain(18),
      pf19,
      Lettered(20, K::kNumbers, 1, true, {99}),
      Plain(21),
      pf23,
      Plain(24),
      Lettered(25, K::kPopups, 9, true, {1, 4, 1, 1, 1, 1, 1, 1, 1}),
      Plain(26),
      Lettered(27, K::kRadioButtons, 3, false, {1, 0, 0}),
      Plain(28),
      Plain(30),
      Plain(31),
  };
  // setui_r230's page keeps no labels.
  if (model == PFnModel::kR230) {
    // Clears the 'sec' unit labels of function 23 as well.
    for (PFnFunctionPanes& function : panes) function.labels = {};
  }
  return panes;
}

}  // namespace

// Example: function 5 gives the box 'P05F'.
PaneIDT PFnBoxID(UInt16 function) { return Pane('P', char('0' + function / 10), char('0' + function % 10), 'F'); }

// Any model other than kW12 gets the setui_r230 table.
std::span<const PFnFunctionPanes> PFnPagePanes(PFnModel model) {
  static const std::vector<PFnFunctionPanes> w12 = MakePanes(PFnModel::kW12);
  static const std::vector<PFnFunctionPanes> r230 = MakePanes(PFnModel::kR230);
  return model == PFnModel::kW12 ? w12 : r230;
}

}  // namespace setui::newer
