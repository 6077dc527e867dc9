// A radio button: a click turns it on (1). In a radio group view, a radio
// button turning on first turns the others of its group off.
#pragma once

#include "LStdControl.h"

class LRadioButton : public LStdControl {
 public:
  static constexpr ClassIDT class_ID = FOUR_CHAR_CODE("rbut");

  // LStdControl's record; its kind is ignored: a radio button.
  explicit LRadioButton(LStream* stream);

  void SetValue(SInt32 value) override;

 protected:
  void HotSpotResult(SInt16 hotSpot) override;
};
