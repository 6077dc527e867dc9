// A check box: 0 off, 1 on, and 2 mixed (drawn with a dash) when its maximum
// allows. A click moves it to its next value, from the maximum back to the
// minimum (0, 1, 2, 0 ... with a maximum of 2), which tells the value
// message.
#pragma once

#include "LStdControl.h"

class LCheckBox : public LStdControl {
 public:
  static constexpr ClassIDT class_ID = FOUR_CHAR_CODE("cbox");

  // LStdControl's record; its kind is ignored: a check box.
  explicit LCheckBox(LStream* stream);

 protected:
  // A check box drawn by the toolbox control of `controlKind`.
  LCheckBox(const SPaneInfo& paneInfo, const SControlInfo& controlInfo, SInt16 controlKind, ConstStr255Param title);

  void HotSpotResult(SInt16 hotSpot) override;
};
