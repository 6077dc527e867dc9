// A control: a pane with a value in a range that tells its listeners its
// value message when the value changes or its hot spot is clicked.
#pragma once

#include "LBroadcaster.h"
#include "LPane.h"

struct SControlInfo {
  MessageT valueMessage = msg_Nothing;
  SInt32 value = 0;
  SInt32 minValue = 0;
  SInt32 maxValue = 0;

  // valueMessage s32, value s32, min s32, max s32 (16 bytes), after the
  // pane's record.
  static SControlInfo Read(LStream& stream);
};

class LControl : public LPane, public LBroadcaster {
 public:
  static constexpr ClassIDT class_ID = FOUR_CHAR_CODE("cntl");

  LControl(const SPaneInfo& paneInfo, const SControlInfo& controlInfo);
  explicit LControl(LStream* stream);

  MessageT GetValueMessage() const { return mValueMessage; }
  void SetValueMessage(MessageT message) { mValueMessage = message; }

  SInt32 GetValue() const override { return mValue; }
  // Pinned to the range; a change is broadcast.
  void SetValue(SInt32 value) override;
  SInt32 GetMinValue() const { return mMinValue; }
  SInt32 GetMaxValue() const { return mMaxValue; }
  virtual void SetMinValue(SInt32 minValue);
  virtual void SetMaxValue(SInt32 maxValue);

  // What a click on the hot spot does, without the mouse: Return on a
  // dialog's default button.
  virtual void SimulateHotSpotClick(SInt16 hotSpot);

 protected:
  // Tells the listeners the value message with a pointer to GetValue().
  virtual void BroadcastValueMessage();
  // After a click released on the hot spot.
  virtual void HotSpotResult(SInt16 hotSpot);
  // Sets the range (the maximum no less than the minimum) and pins the
  // value into it, telling no one: for a range known while the control is
  // read.
  void InitRange(SInt32 minValue, SInt32 maxValue);
  void ClickSelf(const SMouseDownEvent& event) override;

  MessageT mValueMessage = msg_Nothing;
  SInt32 mValue = 0;
  SInt32 mMinValue = 0;
  SInt32 mMaxValue = 0;

 private:
  void Init(const SControlInfo& info);
};
