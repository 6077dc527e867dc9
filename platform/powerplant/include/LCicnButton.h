// A button drawn as a colour icon ('cicn'), scaled to the pane's frame: the
// normal icon, and the pushed one while the mouse presses it. A click
// released on it tells the value message.
#pragma once

#include "LControl.h"

class LCicnButton : public LControl {
 public:
  static constexpr ClassIDT class_ID = FOUR_CHAR_CODE("cicb");

  // LControl's record, then the normal and the pushed icon's 'cicn' IDs
  // (s16 each).
  explicit LCicnButton(LStream* stream);

  void SetCicns(ResIDT normalID, ResIDT pushedID);
  ResIDT GetNormalCicnID() const { return mNormalID; }
  ResIDT GetPushedCicnID() const { return mPushedID; }

 protected:
  void DrawSelf() override;
  // Follows the mouse until the button is released, pushed while inside.
  void ClickSelf(const SMouseDownEvent& event) override;

 private:
  void ShowPushed(bool pushed);

  ResIDT mNormalID = 0;
  ResIDT mPushedID = 0;
  bool mPushed = false;
};
