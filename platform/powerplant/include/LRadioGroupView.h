// A view whose radio buttons (its own sub-panes) are exclusive: at most one
// of them is on.
#pragma once

#include "LView.h"

class LRadioButton;

class LRadioGroupView : public LView {
 public:
  static constexpr ClassIDT class_ID = FOUR_CHAR_CODE("rgpv");

  // LView's record; nothing of its own.
  explicit LRadioGroupView(LStream* stream);

  // Turns every radio button of the group but `keep` off.
  void TurnOffAllBut(const LRadioButton* keep);
};
