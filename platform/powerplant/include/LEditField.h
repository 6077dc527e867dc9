// An edit field of the older kind: an edit text without a control record.
// It edits as LEditText does and tells no value message.
#pragma once

#include "LEditText.h"

class LEditField : public LEditText {
 public:
  static constexpr ClassIDT class_ID = FOUR_CHAR_CODE("edit");

  // LPane's record, then the text (Pascal string), the text traits ID s16,
  // the maximum characters s16 (0 or outside 1...255: 255) and the key
  // filter u8 (keyFilter_ numbers).
  explicit LEditField(LStream* stream);

 private:
  struct Record;
  explicit LEditField(const Record& record);
};
