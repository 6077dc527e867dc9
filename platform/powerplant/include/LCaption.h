// A caption: one text drawn in the pane's frame with its text traits
// (wrapped, justified as the traits say, gray while disabled). It is no
// control: it has no value and takes no clicks.
#pragma once

#include "LPane.h"

class LCaption : public LPane {
 public:
  static constexpr ClassIDT class_ID = FOUR_CHAR_CODE("capt");

  // LPane's record, then the text (Pascal string) and the text traits ID
  // (s16; 0: the system font).
  explicit LCaption(LStream* stream);

  ResIDT GetTextTraitsID() const { return mTextTraitsID; }
  StringPtr GetDescriptor(Str255 outDescriptor) const override;
  void SetDescriptor(ConstStr255Param descriptor) override;

 protected:
  void DrawSelf() override;
  void EnableSelf() override { Refresh(); }
  void DisableSelf() override { Refresh(); }

 private:
  Str255 mText{};
  ResIDT mTextTraitsID = 0;
};
