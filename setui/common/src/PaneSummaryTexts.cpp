/*
 * Reads the text and values that panes of mWindow show, by pane ID, for summaries. Find casts to
 * the wanted pane class. A pane that is missing or of another class throws err_NilPointer under
 * MissingPane::kThrows, and otherwise gives empty text or 0.
 */
#include "setui/common/PaneSummaryTexts.h"

#include "LException.h"
#include "LPopupButton.h"
#include "platform/PascalString.h"
#include "setui/common/IndString.h"

namespace setui {

std::string PaneSummaryTexts::ListItem(ResIDT list, SInt16 index) const { return IndString(list, index); }

template <typename Pane>
Pane* PaneSummaryTexts::Find(PaneIDT id) const {
  auto* pane = dynamic_cast<Pane*>(mWindow.FindPaneByID(id));
  // Without kThrows, a null pane is returned and the callers fall back to empty text or 0.
  if (pane == nullptr && mMissing == MissingPane::kThrows) Throw_(err_NilPointer);
  return pane;
}

std::string PaneSummaryTexts::Title(PaneIDT pane) const {
  Str255 text{};
  if (auto* p = Find<LPane>(pane)) p->GetDescriptor(text);
  return platform::pascalToString(text);
}

std::string PaneSummaryTexts::PopupItem(PaneIDT pane) const {
  Str255 text{};
  if (auto* popup = Find<LPopupButton>(pane)) popup->GetCurrentMenuItemText(text);
  return platform::pascalToString(text);
}

SInt32 PaneSummaryTexts::Number(PaneIDT pane) const {
  auto* p = Find<LPane>(pane);
  return p ? p->GetValue() : 0;
}

}  // namespace setui
