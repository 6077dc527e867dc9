#include "setui/older/PFnWindowParts.h"

#include <cstring>

#include "LMultiPanelView.h"
#include "LPageController.h"
#include "LPopupButton.h"
#include "LScrollerView.h"
#include "URegistrar.h"
#include "MacWindows.h"
#include "QuickDraw.h"
#include "Resources.h"
#include "TextEdit.h"
#include "platform/PascalString.h"

namespace setui {

void RegisterPFnWindowPanes() {
  RegisterClass_(LMultiPanelView);
  RegisterClass_(LPageController);
  RegisterClass_(LTextEditView);
  RegisterClass_(LScrollerView);
}

std::string WindowSummaryTexts::ListItem(ResIDT list, SInt16 index) const {
  Str255 text;
  GetIndString(text, list, index);
  return platform::pascalToString(text);
}

std::string WindowSummaryTexts::Title(PaneIDT pane) const {
  Str255 text{};
  if (LPane* p = mWindow.FindPaneByID(pane)) p->GetDescriptor(text);
  return platform::pascalToString(text);
}

std::string WindowSummaryTexts::PopupItem(PaneIDT pane) const {
  Str255 text{};
  if (auto* popup = dynamic_cast<LPopupButton*>(mWindow.FindPaneByID(pane))) popup->GetCurrentMenuItemText(text);
  return platform::pascalToString(text);
}

SInt32 WindowSummaryTexts::Number(PaneIDT pane) const {
  LPane* p = mWindow.FindPaneByID(pane);
  return p ? p->GetValue() : 0;
}

void ShowSummaryLines(LTextEditView& view, const std::vector<std::string>& lines) {
  view.SetTextPtr("", 0);
  TEHandle text = view.GetMacTEH();
  if (text == nullptr) return;
  for (const std::string& line : lines) {
    TEInsert(line.data(), long(line.size()), text);
    TEInsert("\r", 1, text);
  }
}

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
