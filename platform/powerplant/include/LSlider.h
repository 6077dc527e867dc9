// A slider: dragging its thumb changes the value as the thumb moves, and
// each change tells the value message with a pointer to the new value.
#pragma once

#include "LStdControl.h"

class LSlider : public LStdControl {
 public:
  static constexpr ClassIDT class_ID = FOUR_CHAR_CODE("slid");

  // LStdControl's record; its kind is ignored: a slider.
  explicit LSlider(LStream* stream);

 protected:
  void FinishCreateSelf() override;
  // The changes were told while the thumb moved; the release adds nothing.
  void HotSpotResult(SInt16 hotSpot) override;

 private:
  // The toolbox's live-tracking procedure: the pane follows the thumb.
  static void FollowThumb(ControlRef control, ControlPartCode part);
};
