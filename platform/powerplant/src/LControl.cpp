#include "LControl.h"

#include <algorithm>

#include "Controls.h"
#include "LStream.h"

SControlInfo SControlInfo::Read(LStream& stream) {
  SControlInfo info;
  stream >> info.valueMessage >> info.value >> info.minValue >> info.maxValue;
  return info;
}

LControl::LControl(const SPaneInfo& paneInfo, const SControlInfo& controlInfo)
    : LPane(paneInfo),
      mValueMessage(controlInfo.valueMessage),
      mValue(controlInfo.value),
      mMinValue(controlInfo.minValue),
      mMaxValue(std::max(controlInfo.minValue, controlInfo.maxValue)) {
  mValue = std::clamp(mValue, mMinValue, mMaxValue);
}

// The pane's record comes first in the stream; the two reads are separate
// statements so that they happen in that order.
LControl::LControl(LStream* stream) : LPane(stream) {
  SControlInfo info = SControlInfo::Read(*stream);
  mValueMessage = info.valueMessage;
  mMinValue = info.minValue;
  mMaxValue = std::max(info.minValue, info.maxValue);
  mValue = std::clamp(info.value, mMinValue, mMaxValue);
}

void LControl::SetValue(SInt32 value) {
  value = std::clamp(value, mMinValue, mMaxValue);
  if (value == mValue) return;
  mValue = value;
  Refresh();
  BroadcastValueMessage();
}

void LControl::SetMinValue(SInt32 minValue) {
  mMinValue = minValue;
  mMaxValue = std::max(mMaxValue, minValue);
  if (mValue < minValue) SetValue(minValue);
}

void LControl::SetMaxValue(SInt32 maxValue) {
  mMaxValue = maxValue;
  mMinValue = std::min(mMinValue, maxValue);
  if (mValue > maxValue) SetValue(maxValue);
}

void LControl::SimulateHotSpotClick(SInt16 hotSpot) {
  if (IsEnabled()) HotSpotResult(hotSpot);
}

void LControl::BroadcastValueMessage() {
  if (mValueMessage == msg_Nothing) return;
  SInt32 value = mValue;
  BroadcastMessage(mValueMessage, &value);
}

void LControl::HotSpotResult(SInt16 hotSpot) {
  static_cast<void>(hotSpot);
  BroadcastValueMessage();
}

void LControl::ClickSelf(const SMouseDownEvent& event) {
  static_cast<void>(event);
  HotSpotResult(kControlButtonPart);
}
