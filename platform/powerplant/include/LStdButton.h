// A standard push button: a click released on it tells its listeners its
// value message. Unlike LPushButton it keeps no default-button flag.
#pragma once

#include "LStdControl.h"

class LStdButton : public LStdControl {
 public:
  static constexpr ClassIDT class_ID = FOUR_CHAR_CODE("sbtn");

  // LStdControl's record; its kind is ignored: a push button.
  explicit LStdButton(LStream* stream);
};
