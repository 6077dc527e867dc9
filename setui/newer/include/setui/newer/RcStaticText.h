// The newer plug-ins' static text whose frame shrinks to fit its text: six
// pixels wider than the text and one line high (nothing for no text), its
// top-left corner where the layout put it.
#pragma once

#include "LStaticText.h"

namespace setui {

class C_RcStaticText : public LStaticText {
 public:
  static constexpr ClassIDT class_ID = FOUR_CHAR_CODE("RCst");

  // LStaticText's record; nothing of its own.
  explicit C_RcStaticText(LStream* stream) : LStaticText(stream) {}

  // The frame (local) that fits `text` (a Pascal string) with the pane's
  // text traits, placed by their justification; needs the pane's window.
  void _calcTextFrame(Rect& frame, const unsigned char* text) const;

 protected:
  // Fits the frame once the pane is in its window (the text is measured
  // in its port), before the toolbox control is made.
  void FinishCreateSelf() override;
};

}  // namespace setui
