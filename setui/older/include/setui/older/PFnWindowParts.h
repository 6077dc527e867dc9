// What the older personal-function windows (setui_r210's and setui_r220's)
// do alike: which messages come from a function's controls, the function
// a control belongs to, the summary's texts taken from the window and put
// into its text view, the summary's copy keys, and the clicks that first
// check the numeric field being typed in.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Events.h"
#include "LControl.h"
#include "LListener.h"
#include "LTextEditView.h"
#include "LWindow.h"
#include "setui/common/FindPane.h"
#include "setui/common/OrvaEditText.h"
#include "setui/older/PersonalFnc.h"

namespace setui {

// Registers the classes of the windows' panes that the plug-ins do not
// register otherwise.
void RegisterPFnWindowPanes();

// 'P..F': a function's main control.
constexpr bool IsPFnMainControlMessage(MessageT message) {
  return (UInt32(message) >> 24) == 'P' && (UInt32(message) & 0xFF) == 'F';
}
// 'P..a' to 'P..z': one of its sub-controls.
constexpr bool IsPFnSubControlMessage(MessageT message) {
  const UInt32 last = UInt32(message) & 0xFF;
  return (UInt32(message) >> 24) == 'P' && last >= 'a' && last <= 'z';
}
constexpr UInt16 PFnSubItemIndex(MessageT message) { return UInt16((UInt32(message) & 0xFF) - 'a'); }

// The function whose main control is `itemID`; none for 0 or another ID.
template <typename SmallItemT>
CPersonalFnc<SmallItemT>* FunctionOf(std::vector<CPersonalFnc<SmallItemT>>& items, SInt32 itemID) {
  for (auto& item : items) {
    if (itemID != 0 && item.GetItemID() == itemID) return &item;
  }
  return nullptr;
}

// Disables the check-off box of a check-box group (kPFnDisableCheckOff) or
// enables it again and forgets it (kPFnEnableCheckOff).
template <typename SmallItemT>
void ApplyCheckOffRule(LView& window, CPersonalFnc<SmallItemT>& item, SInt16 rule) {
  LPane* box = item.GetCheckOffItemID() != 0 ? window.FindPaneByID(item.GetCheckOffItemID()) : nullptr;
  if (box == nullptr) return;
  if (rule == kPFnDisableCheckOff) {
    box->Disable();
  } else if (rule == kPFnEnableCheckOff) {
    box->Enable();
    item.SetCheckOffitemID(0);
  }
}

// Every item's state and values in its controls. Each item is copied
// first: the controls tell their changes back into the items. A menu
// value of 0 (a code the menu does not offer) shows no item.
template <typename SmallItemT>
void ShowPFnItems(LView& window, const std::vector<CPersonalFnc<SmallItemT>>& items) {
  for (const auto& item : items) {
    if (item.GetItemID() == 0) continue;
    const CPersonalFnc<SmallItemT> shown = item;
    FindPane<LPane>(&window, shown.GetItemID())->SetValue(shown.GetMiddleItemState());
    for (UInt16 i = 0; i < shown.GetSmallItemCnt(); ++i) {
      auto* control = FindPane<LControl>(&window, PFnSubItemID(shown.GetItemID(), i));
      const SInt32 value = SInt32(shown.GetSmallItemState(i));
      if (value == 0 && shown.GetItemKind() == kPFnKindPopups) control->SetMinValue(0);
      control->SetValue(value);
    }
  }
}

// A sub-control's value into its function's item (the check-off rule
// applied).
template <typename SmallItemT>
void TakeSubControlValue(LView& window, std::vector<CPersonalFnc<SmallItemT>>& items, MessageT message) {
  LPane* control = window.FindPaneByID(message);
  CPersonalFnc<SmallItemT>* item = control ? FunctionOf(items, control->GetUserCon()) : nullptr;
  const SInt32 value = control ? control->GetValue() : -1;
  if (item == nullptr || value < 0 || UInt64(value) > UInt64(SmallItemT(~SmallItemT(0)))) return;
  ApplyCheckOffRule(window, *item, item->SetItemData(PFnSubItemIndex(message), SmallItemT(value)));
}

// A main control's value into its function's state; a check-box group,
// which enables all its members when switched on, disables its check-off
// box again.
template <typename SmallItemT>
void TakeMainControlValue(LView& window, std::vector<CPersonalFnc<SmallItemT>>& items, MessageT message) {
  CPersonalFnc<SmallItemT>* item = FunctionOf(items, message);
  LPane* control = window.FindPaneByID(message);
  if (item == nullptr || control == nullptr) return;
  item->SetState(control->GetValue());
  if (item->GetItemKind() == kPFnKindCheckBoxes) ApplyCheckOffRule(window, *item, kPFnDisableCheckOff);
}

// The message of a function's main control or sub-control: its value taken
// into `items` and `changed()` called, unless `mayTake(message)` refuses a
// sub-control's value. Answers whether the message was a control's.
template <typename SmallItemT, typename MayTake, typename Changed>
bool TakePFnControlMessage(LView& window, std::vector<CPersonalFnc<SmallItemT>>& items, MessageT message,
                           MayTake mayTake, Changed changed) {
  if (IsPFnMainControlMessage(message)) {
    TakeMainControlValue(window, items, message);
  } else if (IsPFnSubControlMessage(message)) {
    if (!mayTake(message)) return true;
    TakeSubControlValue(window, items, message);
  } else {
    return false;
  }
  changed();
  return true;
}

// Function 5's second value may lie at most three items after the first:
// whether the menu `message` (either of function 5's) may keep the item the
// person chose, weighed against the other menu's stored item. When not, the
// menu goes back to its stored item while `listener` does not listen.
template <typename SmallItemT>
bool Fn5KeepsItsRange(LView& window, LListener& listener, const std::vector<CPersonalFnc<SmallItemT>>& items,
                      MessageT message) {
  const PaneIDT first = PFnSubItemID(PFnItemID(5), 0);
  if (message != first && message != PFnSubItemID(PFnItemID(5), 1)) return true;
  const UInt16 index = message == first ? 0 : 1;
  SInt32 chosen[2] = {SInt32(items[5].GetSmallItemState(0)), SInt32(items[5].GetSmallItemState(1))};
  LPane* menu = FindPane<LPane>(&window, message);
  chosen[index] = menu->GetValue();
  if (chosen[1] - chosen[0] <= 3) return true;
  listener.StopListening();
  menu->SetValue(SInt32(items[5].GetSmallItemState(index)));
  listener.StartListening();
  return false;
}

// The numeric field of function 20 or 23 being typed in (`fields`: 'P20a',
// 'P23a' to 'P23c'), checked when the person clicks elsewhere: in its range
// its value becomes its restore value and 0 is answered; out of it the
// field and the item go back to the restore value (while `listener` does
// not listen) and 20 or 23 is answered for the alert.
template <typename SmallItemT>
unsigned CheckNumericTarget(OrvaEditText* const (&fields)[4], LListener& listener,
                            std::vector<CPersonalFnc<SmallItemT>>& items) {
  for (unsigned f = 0; f < 4; ++f) {
    OrvaEditText* field = fields[f];
    if (!field->IsTarget()) continue;
    const SInt32 value = field->GetValue();
    if (value >= field->GetMinValue() && value <= field->GetMaxValue()) {
      field->SetOldValue(value);
      return 0;
    }
    listener.StopListening();
    field->SetValue(field->GetOldValue());
    listener.StartListening();
    const unsigned function = f == 0 ? 20 : 23;
    items[function].SetItemData(UInt16(f == 0 ? 0 : f - 1), SmallItemT(field->GetOldValue()));
    return function;
  }
  return 0;
}

// Command-C copies and Command-A selects all of the summary while it is
// the target: true when the key was one of them.
bool HandleSummaryKey(LTextEditView& view, const EventRecord& keyEvent);

// A click into the window that hits a pane other than 'Bccl', 'Bget' and
// 'Brst' first lets `checkNumericTarget` set the field being typed in back
// in its range: whether the click may go on.
bool ClickMayProceed(LWindow& window, const EventRecord& event, const std::function<bool()>& checkNumericTarget);

}  // namespace setui
