// The texts of a personal-function summary as a window has them: its
// string lists, the titles and texts of its panes, the current items of its
// pop-ups and the numbers of its fields. A pane the window lacks gives an
// empty text and the number 0.
#pragma once

#include "LView.h"
#include "setui/common/SummaryText.h"

namespace setui {

class PaneSummaryTexts : public SummaryTexts {
 public:
  explicit PaneSummaryTexts(LView& window) : mWindow(window) {}
  std::string ListItem(ResIDT list, SInt16 index) const override;
  std::string Title(PaneIDT pane) const override;
  std::string PopupItem(PaneIDT pane) const override;
  SInt32 Number(PaneIDT pane) const override;

 private:
  LView& mWindow;
};

}  // namespace setui
