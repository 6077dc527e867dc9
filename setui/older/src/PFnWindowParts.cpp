/*
 * Registers the pane classes the personal-function windows are built from. Also gives a summary
 * text view Command-C and Command-A, and decides whether a click may proceed past a numeric-field
 * check.
 */
#include "setui/older/PFnWindowParts.h"

#include "LMultiPanelView.h"
#include "LPageController.h"
#include "LScrollerView.h"
#include "MacWindows.h"
#include "QuickDraw.h"
#include "TextEdit.h"
#include "URegistrar.h"

namespace setui {

void RegisterPFnWindowPanes() {
  RegisterClass_(LMultiPanelView);
  RegisterClass_(LPageController);
  RegisterClass_(LTextEditView);
  RegisterClass_(LScrollerView);
}

// Returns false unless Command is held, the view is the target and it has a TextEdit record, so
// the caller handles the key. Selecting 0 to 0x7FFFFFFF covers the whole text.
bool HandleSummaryKey(LTextEditView& view, const EventRecord& keyEvent) {
  const UInt8 character = UInt8(keyEvent.message & charCodeMask);
  if ((keyEvent.modifiers & cmdKey) == 0 || !view.IsTarget() || view.GetMacTEH() == nullptr) return false;
  if (character == 'c' || character == 'C') {
    TECopy(view.GetMacTEH());
    return true;
  }
  if (character == 'a' || character == 'A') {
    TESetSelect(0, 0x7FFFFFFF, view.GetMacTEH());
    return true;
  }
  return false;
}

// GlobalToLocal converts through the current port, so the window's port is set first. A click on
// no pane, or on 'Bccl', 'Bget' or 'Brst', proceeds without the check.
bool ClickMayProceed(LWindow& window, const EventRecord& event, const std::function<bool()>& checkNumericTarget) {
  Point where = event.where;
  SetPortWindowPort(window.GetMacWindowRef());
  GlobalToLocal(&where);
  LPane* hit = window.FindDeepSubPaneContaining(where.h, where.v);
  const PaneIDT id = hit ? hit->GetPaneID() : 0;
  const bool exempt = id == FOUR_CHAR_CODE("Bccl") || id == FOUR_CHAR_CODE("Bget") || id == FOUR_CHAR_CODE("Brst");
  return hit == nullptr || exempt || checkNumericTarget();
}

}  // namespace setui
