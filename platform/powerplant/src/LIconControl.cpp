/*
 * Icon control whose resource ID is read from the stream and sent into the toolbox control once it
 * exists. Before then, SetIconID only stores the ID, and FinishCreateSelf sends it.
 */
#include "LIconControl.h"

#include "ControlDefinitions.h"
#include "LStream.h"

LIconControl::LIconControl(LStream* stream) : LStdControl(stream, kControlIconProc) { *stream >> mIconID; }

void LIconControl::SetIconID(ResIDT iconID) {
  mIconID = iconID;
  if (GetMacControl() != nullptr) {
    SetControlData(GetMacControl(), kControlNoPart, kControlIconResourceIDTag, sizeof mIconID, &mIconID);
  }
}

void LIconControl::FinishCreateSelf() {
  LStdControl::FinishCreateSelf();
  SetIconID(mIconID);
}
