// A static text: a toolbox static text control whose text is the pane's
// descriptor, drawn with the pane's text traits' justification.
#pragma once

#include "LStdControl.h"

class LStaticText : public LStdControl {
 public:
  static constexpr ClassIDT class_ID = FOUR_CHAR_CODE("stxt");

  // LStdControl's record (its kind is ignored); the title is the text.
  explicit LStaticText(LStream* stream);

  void SetDescriptor(ConstStr255Param descriptor) override;

 protected:
  void FinishCreateSelf() override;

 private:
  void PutTextIntoControl();
};
