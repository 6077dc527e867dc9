// The texts of a personal-function summary as a window has them: its
// string lists, the titles and texts of its panes, the current items of its
// pop-ups and the numbers of its fields. A pane the window lacks (or a pop-up
// of another class) gives an empty text and the number 0, or, where the
// window requires its panes, throws 'nilP'.
#pragma once

#include "LView.h"
#include "setui/common/SummaryText.h"

namespace setui {

class PaneSummaryTexts : public SummaryTexts {
 public:
  enum class MissingPane { kEmpty, kThrows };

  explicit PaneSummaryTexts(LView& window, MissingPane missing = MissingPane::kEmpty)
      : mWindow(window), mMissing(missing) {}
  std::string ListItem(ResIDT list, SInt16 index) const override;
  std::string Title(PaneIDT pane) const override;
  std::string PopupItem(PaneIDT pane) const override;
  SInt32 Number(PaneIDT pane) const override;

 private:
  // The pane, NULL when missing and allowed to be.
  template <typename Pane>
  Pane* Find(PaneIDT id) const;

  LView& mWindow;
  MissingPane mMissing;
};

}  // namespace setui
