#include "setui/common/PaneSummaryTexts.h"

#include "LPopupButton.h"
#include "platform/PascalString.h"
#include "setui/common/IndString.h"

namespace setui {

std::string PaneSummaryTexts::ListItem(ResIDT list, SInt16 index) const { return IndString(list, index); }

std::string PaneSummaryTexts::Title(PaneIDT pane) const {
  Str255 text{};
  if (LPane* p = mWindow.FindPaneByID(pane)) p->GetDescriptor(text);
  return platform::pascalToString(text);
}

std::string PaneSummaryTexts::PopupItem(PaneIDT pane) const {
  Str255 text{};
  if (auto* popup = dynamic_cast<LPopupButton*>(mWindow.FindPaneByID(pane))) popup->GetCurrentMenuItemText(text);
  return platform::pascalToString(text);
}

SInt32 PaneSummaryTexts::Number(PaneIDT pane) const {
  LPane* p = mWindow.FindPaneByID(pane);
  return p ? p->GetValue() : 0;
}

}  // namespace setui
