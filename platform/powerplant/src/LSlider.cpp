/*
 * A slider control that follows its thumb live: after creation it stores itself as the control's
 * reference and installs FollowThumb as the live-tracking procedure, which copies the control's
 * value into this object during a drag.
 */
#include "LSlider.h"

#include "ControlDefinitions.h"

LSlider::LSlider(LStream* stream) : LStdControl(stream, kControlSliderProc) {}

void LSlider::FinishCreateSelf() {
  LStdControl::FinishCreateSelf();
  ControlRef control = GetMacControl();
  if (control == nullptr) return;
  SetControlReference(control, this);
  ControlActionUPP follow = FollowThumb;
  SetControlData(control, kControlNoPart, kControlLiveTrackingProcTag, sizeof follow, &follow);
}

void LSlider::HotSpotResult(SInt16 hotSpot) { static_cast<void>(hotSpot); }

void LSlider::FollowThumb(ControlRef control, ControlPartCode part) {
  static_cast<void>(part);
  // The cast relies on the reference set in FinishCreateSelf, so only controls prepared there may
  // use this procedure.
  static_cast<LSlider*>(GetControlReference(control))->SetValue(GetControl32BitValue(control));
}
