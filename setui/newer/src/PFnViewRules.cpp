// The personal-function page's rules between its controls, and the range
// checks of functions 5, 20 and 23 that put back the last good values.
#include <algorithm>
#include <span>

#include "LCheckBox.h"
#include "LException.h"
#include "LRadioButton.h"
#include "setui/common/FindPane.h"
#include "setui/newer/MainDialog.h"
#include "setui/newer/PFnViewCtl.h"
#include "setui/newer/SettingUIFlag.h"

namespace setui::newer {
namespace {

constexpr SInt16 kItemPFn5Range = 12;
constexpr SInt16 kItemPFn20Range = 13;
constexpr SInt16 kItemPFn23Range = 14;
constexpr SInt32 kPFn20Lowest = 2;
constexpr SInt32 kPFn20Highest = 99;
constexpr SInt32 kPFn23Highest = 3600;
// Function 5's second item may lie at most this far after the first.
constexpr SInt32 kPFn5Span = 3;

void Enable(LPane* pane, bool on) {
  // Null panes, such as unbound label slots, are skipped.
  if (pane == nullptr) return;
  if (on) {
    pane->Enable();
  } else {
    pane->Disable();
  }
}

}  // namespace

bool CPFnViewCtl::IsActive(const BoundFunction& function) {
  const SInt32 state = function.box->GetValue();
  // A state of 0 or any other value counts as inactive.
  return state == 1 || state == 2;
}

const CPFnViewCtl::BoundFunction* CPFnViewCtl::FunctionOfMessage(MessageT message) const {
  // Message 0 never names a control, so the zero sub ID of setui_w12's function 19 cannot match.
  if (message == 0) return nullptr;
  for (const BoundFunction& function : mFunctions) {
    const PFnFunctionPanes& panes = *function.panes;
    // Only the first count slots hold this function's sub-controls.
    const auto subs = std::span(panes.subs).first(panes.count);
    if (message == PFnBoxID(panes.function) || std::ranges::find(subs, PaneIDT(message)) != subs.end()) {
      return &function;
    }
  }
  return nullptr;
}

const CPFnViewCtl::BoundFunction& CPFnViewCtl::Function(UInt16 number) const {
  auto found = std::find_if(mFunctions.begin(), mFunctions.end(),
                            [number](const BoundFunction& f) { return f.panes->function == number; });
  // Throws when the model's table has no such function, e.g. one passed as Plain would still be
  // found, an unlisted number would not.
  if (found == mFunctions.end()) Throw_(err_NilPointer);
  return *found;
}

LControl* CPFnViewCtl::RadioButton(PaneIDT id) const { return FindPane<LRadioButton>(mWindow, id); }

void CPFnViewCtl::EnableSubControls(const BoundFunction& function, bool on) {
  const PFnFunctionPanes& panes = *function.panes;
  for (std::size_t k = 0; k < panes.count; ++k) {
    if (panes.subs[k] == 0) continue;
    // Radio buttons are found by ID; the other sub-controls come from the bound pointers.
    Enable(panes.kind == PFnControlKind::kRadioButtons ? RadioButton(panes.subs[k]) : function.subs[k], on);
  }
  for (LPane* label : function.labels) Enable(label, on);
}

void CPFnViewCtl::ApplyRule(const BoundFunction& function, MessageT message) {
  switch (function.panes->function) {
    case 1:
      // Function 1 allows at most 4 of its 5 option boxes; function 2 at most 3 of its 4.
      return CountedBoxesRule(function, message, mCheckedPFn1, 4);
    case 2:
      return CountedBoxesRule(function, message, mCheckedPFn2, 3);
    case 5:
      return PFn5Rule(function);
    default:
      return EnableSubControls(function, IsActive(function));
  }
}

// At most `most` of the option boxes can be checked: at that number the
// unchecked ones are disabled.
void CPFnViewCtl::CountedBoxesRule(const BoundFunction& function, MessageT message, SInt16& checked, SInt16 most) {
  const PFnFunctionPanes& panes = *function.panes;
  const auto first = function.subs.begin();
  const auto last = first + panes.count;
  // Message 0 recounts the boxes at 1; a sub-box message moves the count by one according to that
  // box's new value; the function's own box leaves the count as it is.
  if (message == 0) {
    checked = static_cast<SInt16>(std::count_if(first, last, [](LControl* box) { return box->GetValue() == 1; }));
  } else if (const auto subs = std::span(panes.subs).first(panes.count); std::ranges::find(subs, PaneIDT(message)) != subs.end()) {
    const LControl* box = function.subs[std::size_t(std::ranges::find(subs, PaneIDT(message)) - subs.begin())];
    checked = static_cast<SInt16>(checked + (box->GetValue() >= 1 ? 1 : -1));
  }
  const bool active = IsActive(function);
  for (auto box = first; box != last; ++box) {
    // Example: with most 4 and 4 checked, the unchecked box is disabled and the checked ones stay
    // enabled so one can be unchecked; an inactive function disables all.
    Enable(*box, active && (checked != most || (*box)->GetValue() != 0));
  }
}

void CPFnViewCtl::PFn5Rule(const BoundFunction& function) {
  EnableSubControls(function, IsActive(function));
  const SInt32 first = function.subs[0]->GetValue();
  const SInt32 second = function.subs[1]->GetValue();
  // Example: first 2 and second 4 differ by 2 and are kept as the last good pair; second 5 differs
  // by 3 and both pop-ups go back.
  if (second - first < kPFn5Span) {
    mLastPFn5 = {first, second};
    return;
  }
  ShowAlert(kItemPFn5Range);
  // Listening stops so the restoring SetValue calls do not come back through ListenToMessage.
  StopListening();
  function.subs[0]->SetValue(mLastPFn5[0]);
  function.subs[1]->SetValue(mLastPFn5[1]);
  StartListening();
}

void CPFnViewCtl::CheckPFn20Data() {
  // Checks only once the page is bound and the field was touched; after a good value the flag
  // stays set, so the next call checks again.
  if (!mBound || mWindow->GetFlag(kPFn20ChangeFlag) == 0) return;
  LControl* field = Function(20).subs[0];
  const SInt32 value = field->GetValue();
  if (value >= kPFn20Lowest && value <= kPFn20Highest) {
    mLastPFn20 = value;
    return;
  }
  ShowAlert(kItemPFn20Range);
  StopListening();
  field->SetValue(mLastPFn20);
  StartListening();
  // The table gets the restored value at once, as well as the field.
  mTable[20].values[0] = static_cast<UInt16>(mLastPFn20);
  mWindow->SetFlag(kPFn20ChangeFlag, 0);
}

void CPFnViewCtl::CheckPFn23Data() {
  if (!mBound || mWindow->GetFlag(kPFn23ChangeFlag) == 0) return;
  const BoundFunction& function = Function(23);
  // Each of the three fields must lie between 0 and 3600; the first bad one is restored and
  // alerted, and later fields are not checked in this call.
  for (std::size_t k = 0; k < mLastPFn23.size(); ++k) {
    LControl* field = function.subs[k];
    const SInt32 value = field->GetValue();
    if (value >= 0 && value <= kPFn23Highest) {
      mLastPFn23[k] = value;
      continue;
    }
    StopListening();
    field->SetValue(mLastPFn23[k]);
    StartListening();
    mTable[23].values[k] = static_cast<UInt16>(mLastPFn23[k]);
    ShowAlert(kItemPFn23Range);
    break;
  }
  // The flag is cleared whether or not a field was bad.
  mWindow->SetFlag(kPFn23ChangeFlag, 0);
}

}  // namespace setui::newer
