/*
 * A view that groups radio buttons: TurnOffAllBut sets every radio-button sub-pane other than the
 * kept one to zero, skipping sub-panes of other kinds.
 */
#include "LRadioGroupView.h"

#include "LRadioButton.h"

LRadioGroupView::LRadioGroupView(LStream* stream) : LView(stream) {}

void LRadioGroupView::TurnOffAllBut(const LRadioButton* keep) {
  for (LPane* pane : GetSubPanes()) {
    auto* radio = dynamic_cast<LRadioButton*>(pane);
    if (radio != nullptr && radio != keep) radio->SetValue(0);
  }
}
