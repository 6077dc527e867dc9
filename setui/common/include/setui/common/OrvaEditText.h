// The plug-ins' edit field: an edit text that, once its character filter is
// on, refuses characters outside a range of codes, with the byte after a
// refused one (the second byte of a two-byte character). One "refused first
// byte" mark serves every field of the process, so a field that loses the
// target with the mark set leaves it for the next character typed in any
// field. It also keeps an old value within its range. Both generations'
// versions behave alike.
#pragma once

#include "LEditText.h"

namespace setui {

class OrvaEditText : public LEditText {
 public:
  static constexpr ClassIDT class_ID = FOUR_CHAR_CODE("OrvT");

  // LEditText's record, then s32 each: maximum value, minimum value (the
  // control's range), lowest and highest accepted character code.
  explicit OrvaEditText(LStream* stream);

  // Turns the character filter on for the life of the field.
  virtual void SetUseStrFilter() { mUseStrFilter = true; }
  bool UsesStrFilter() const { return mUseStrFilter; }
  // `value` when within the range, else the minimum value.
  void SetOldValue(SInt32 value);
  SInt32 GetOldValue() const { return mOldValue; }

  // With the filter on and no Command key: Return is swallowed; a
  // character the key filter takes as input is refused outside the range
  // (setting the mark), and refused inside it while the mark is set
  // (clearing it). Everything else is LEditText's.
  bool HandleKeyPress(const EventRecord& keyEvent) override;

  // Clears the process-wide mark (tests).
  static void ResetForTests();

 private:
  SInt32 mOldValue = 0;
  bool mUseStrFilter = false;
  UInt32 mLowestChar = 0;
  UInt32 mHighestChar = 0;
};

}  // namespace setui
