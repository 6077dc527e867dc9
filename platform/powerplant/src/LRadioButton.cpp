#include "LRadioButton.h"

#include <algorithm>

#include "ControlDefinitions.h"
#include "LRadioGroupView.h"

LRadioButton::LRadioButton(LStream* stream) : LStdControl(stream, kControlRadioButtonProc) {}

// The others go off before this one is told on, so that a listener hearing
// the new radio button finds the group settled.
void LRadioButton::SetValue(SInt32 value) {
  bool turnsOn = GetValue() == 0 && std::clamp(value, GetMinValue(), GetMaxValue()) != 0;
  if (auto* group = dynamic_cast<LRadioGroupView*>(GetSuperView()); turnsOn && group != nullptr) {
    group->TurnOffAllBut(this);
  }
  LStdControl::SetValue(value);
}

void LRadioButton::HotSpotResult(SInt16 hotSpot) {
  static_cast<void>(hotSpot);
  SetValue(1);
}
