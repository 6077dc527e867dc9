// A standard pop-up menu: the classic pop-up control's class, with the same
// record and behaviour as LPopupButton.
#pragma once

#include "LPopupButton.h"

class LStdPopupMenu : public LPopupButton {
 public:
  static constexpr ClassIDT class_ID = FOUR_CHAR_CODE("popm");

  explicit LStdPopupMenu(LStream* stream) : LPopupButton(stream) {}
};
