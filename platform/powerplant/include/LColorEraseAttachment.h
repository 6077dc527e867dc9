// Erases its host's frame in one colour before the host draws.
#pragma once

#include "LAttachment.h"
#include "QuickDraw.h"

class LColorEraseAttachment : public LAttachment {
 public:
  static constexpr ClassIDT class_ID = FOUR_CHAR_CODE("cers");

  explicit LColorEraseAttachment(const RGBColor& color, bool executeHost = true);
  // LAttachment's fields, then the colour: red, green, blue u16.
  explicit LColorEraseAttachment(LStream* stream);

  const RGBColor& GetColor() const { return mColor; }

 protected:
  void ExecuteSelf(MessageT message, void* ioParam) override;

 private:
  RGBColor mColor;
};
