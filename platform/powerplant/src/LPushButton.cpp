/*
 * A push button whose default-button flag is read from its stream and passed to the toolbox
 * control once it exists, and again on each SetDefaultButton.
 */
#include "LPushButton.h"

#include "ControlDefinitions.h"
#include "LStream.h"

LPushButton::LPushButton(LStream* stream) : LStdControl(stream, kControlPushButtonProc) { *stream >> mDefault; }

void LPushButton::SetDefaultButton(bool isDefault) {
  mDefault = isDefault;
  // Before the control exists only the flag is stored; FinishCreateSelf applies it.
  if (GetMacControl() == nullptr) return;
  Boolean flag = isDefault;
  SetControlData(GetMacControl(), 0, kControlPushButtonDefaultTag, sizeof flag, &flag);
  Refresh();
}

void LPushButton::FinishCreateSelf() {
  LStdControl::FinishCreateSelf();
  SetDefaultButton(mDefault);
}
