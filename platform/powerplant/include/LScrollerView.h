// The scroller of the Appearance Manager's look: the same behaviour and
// record as LScroller, under a class ID of its own.
#pragma once

#include "LScroller.h"

class LScrollerView : public LScroller {
 public:
  static constexpr ClassIDT class_ID = FOUR_CHAR_CODE("sclv");

  explicit LScrollerView(LStream* stream) : LScroller(stream) {}
};
