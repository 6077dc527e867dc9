// A push button: a click released on it tells its listeners its value
// message. The default button of a dialog is drawn with the thick ring.
#pragma once

#include "LStdControl.h"

class LPushButton : public LStdControl {
 public:
  static constexpr ClassIDT class_ID = FOUR_CHAR_CODE("pbut");

  // LStdControl's record (its kind is ignored: always a push button), then
  // whether it is the default button (u8).
  explicit LPushButton(LStream* stream);

  bool IsDefaultButton() const { return mDefault; }
  void SetDefaultButton(bool isDefault);

 protected:
  void FinishCreateSelf() override;

 private:
  bool mDefault = false;
};
