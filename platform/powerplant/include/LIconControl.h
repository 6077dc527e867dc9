// An icon suite ('iclR'/'icsR' of one ID) drawn by the toolbox in the
// pane's frame; a click released on it tells the value message.
#pragma once

#include "LStdControl.h"

class LIconControl : public LStdControl {
 public:
  static constexpr ClassIDT class_ID = FOUR_CHAR_CODE("icnc");

  // LStdControl's record (its kind is ignored: an icon), then the icon
  // suite's ID (s16).
  explicit LIconControl(LStream* stream);

  ResIDT GetIconID() const { return mIconID; }
  void SetIconID(ResIDT iconID);

 protected:
  void FinishCreateSelf() override;

 private:
  ResIDT mIconID = 0;
};
