// An edit text: a one-line field of the toolbox's edit text control that
// takes keys as the target. A key filter sorts each key (UKeyFilters.h); the
// field never holds more than its maximum number of characters, typed or
// pasted. A change by the user tells the value message with a pointer to
// the number the text reads.
#pragma once

#include "LCommander.h"
#include "LStdControl.h"
#include "UKeyFilters.h"

class LEditText : public LStdControl, public LCommander {
 public:
  static constexpr ClassIDT class_ID = FOUR_CHAR_CODE("etxt");
  // The most characters a field holds (its text is a Pascal string).
  static constexpr SInt16 kMaxCharsLimit = 255;

  // LStdControl's record (its kind is ignored; the title is the initial
  // text), then the maximum characters s16 (0 or outside 1...255: 255) and
  // the key filter u8 (keyFilter_ numbers).
  explicit LEditText(LStream* stream);

  SInt16 GetMaxChars() const { return mMaxChars; }
  void SetMaxChars(SInt16 maxChars);
  TEKeyFilterFunc GetKeyFilter() const { return mKeyFilter; }
  void SetKeyFilter(TEKeyFilterFunc keyFilter) { mKeyFilter = keyFilter; }
  // The toolbox control's text record; NULL until the field is in a window.
  TEHandle GetMacTEH() const;

  // The number the text starts with (0: none); setting it writes the number.
  SInt32 GetValue() const override;
  void SetValue(SInt32 value) override;
  // The range bounds the value; setting it changes no text.
  void SetMinValue(SInt32 minValue) override;
  void SetMaxValue(SInt32 maxValue) override;
  StringPtr GetDescriptor(Str255 outDescriptor) const override;
  void SetDescriptor(ConstStr255Param descriptor) override;
  void SelectAll();

  // Keys without Command go through the key filter; Command-X, C, V and A
  // are the edit commands.
  bool HandleKeyPress(const EventRecord& keyEvent) override;
  // Cut, copy, paste (refused when the text would grow past the maximum;
  // pasted text is not filtered) and select all.
  bool ObeyCommand(CommandT command, void* ioParam) override;

 protected:
  LEditText(const SPaneInfo& paneInfo, ConstStr255Param text, ResIDT textTraitsID, SInt16 maxChars, UInt8 keyFilterID);

  void FinishCreateSelf() override;
  void ClickSelf(const SMouseDownEvent& event) override;
  bool AllowBeTarget(LCommander* newTarget) override;
  void BeTarget() override;
  void DontBeTarget() override;
  // After a key or command changed the text.
  virtual void UserChangedText();

 private:
  // Whether `added` more characters would pass the maximum.
  bool TooManyCharacters(SInt32 added) const;
  void PutTextIntoControl();

  SInt16 mMaxChars = kMaxCharsLimit;
  TEKeyFilterFunc mKeyFilter = nullptr;
};
