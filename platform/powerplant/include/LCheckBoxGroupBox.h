// A group box whose title is a check box. The check box's value (0 off, 1 on,
// 2 mixed when the maximum allows; a click moves it on as LCheckBox does) is
// the group's value; the panes inside the view are its members. Any value but
// 0 enables every member, 0 disables them, and each change tells the value
// message with a pointer to the value.
#pragma once

#include "LBroadcaster.h"
#include "LView.h"

class LCheckBox;

class LCheckBoxGroupBox : public LView, public LBroadcaster {
 public:
  static constexpr ClassIDT class_ID = FOUR_CHAR_CODE("cbgb");

  // LView's record, then LControl's fields (value message s32, value s32,
  // minimum s32, maximum s32) and the title (Pascal string).
  explicit LCheckBoxGroupBox(LStream* stream);

  SInt32 GetValue() const override;
  void SetValue(SInt32 value) override;
  SInt32 GetMinValue() const;
  SInt32 GetMaxValue() const;
  void SetMinValue(SInt32 minValue);
  void SetMaxValue(SInt32 maxValue);
  MessageT GetValueMessage() const;
  StringPtr GetDescriptor(Str255 outDescriptor) const override;
  void SetDescriptor(ConstStr255Param descriptor) override;

 protected:
  void FinishCreateSelf() override;

 private:
  class TitleBox;

  // The members follow the value.
  void EnableMembers();
  void TitleBoxChanged();

  // The first sub-pane, as large as the view: its toolbox control draws the
  // frame and the title and takes the clicks on the title.
  TitleBox* mTitleBox;
};
