#include "LCheckBox.h"

#include "ControlDefinitions.h"

LCheckBox::LCheckBox(LStream* stream) : LStdControl(stream, kControlCheckBoxProc) {}

LCheckBox::LCheckBox(const SPaneInfo& paneInfo, const SControlInfo& controlInfo, SInt16 controlKind,
                     ConstStr255Param title)
    : LStdControl(paneInfo, controlInfo, controlKind, title) {}

// The toolbox control does not toggle itself: the framework decides the
// next value, so that a mixed state can be reached by clicking too.
void LCheckBox::HotSpotResult(SInt16 hotSpot) {
  static_cast<void>(hotSpot);
  SetValue(GetValue() >= GetMaxValue() ? GetMinValue() : GetValue() + 1);
}
