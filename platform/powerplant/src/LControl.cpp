/*
 * Base control that holds a value within a min-max range, plus a value message it broadcasts when
 * the value changes or a hot spot is hit.
 */
#include "LControl.h"

#include <algorithm>

#include "Controls.h"
#include "LStream.h"

SControlInfo SControlInfo::Read(LStream& stream) {
  SControlInfo info;
  stream >> info.valueMessage >> info.value >> info.minValue >> info.maxValue;
  return info;
}

LControl::LControl(const SPaneInfo& paneInfo, const SControlInfo& controlInfo) : LPane(paneInfo) { Init(controlInfo); }

// The pane's record first: the records are read in base-class order.
LControl::LControl(LStream* stream) : LPane(stream) { Init(SControlInfo::Read(*stream)); }

void LControl::Init(const SControlInfo& info) {
  mValueMessage = info.valueMessage;
  mValue = info.value;
  InitRange(info.minValue, info.maxValue);
}

void LControl::InitRange(SInt32 minValue, SInt32 maxValue) {
  mMinValue = minValue;
  // A max below the min is raised to the min: min 5, max 2 gives the range 5 to 5, and the value
  // is clamped to 5.
  mMaxValue = std::max(minValue, maxValue);
  mValue = std::clamp(mValue, mMinValue, mMaxValue);
}

void LControl::SetValue(SInt32 value) {
  value = std::clamp(value, mMinValue, mMaxValue);
  // An unchanged value neither refreshes nor broadcasts.
  if (value == mValue) return;
  mValue = value;
  Refresh();
  BroadcastValueMessage();
}

void LControl::SetMinValue(SInt32 minValue) {
  mMinValue = minValue;
  // Raising the min above the max lifts the max too. A value now below the range moves through
  // SetValue, so it is redrawn and broadcast.
  mMaxValue = std::max(mMaxValue, minValue);
  if (mValue < minValue) SetValue(minValue);
}

void LControl::SetMaxValue(SInt32 maxValue) {
  mMaxValue = maxValue;
  // Lowering the max below the min pulls the min down with it.
  mMinValue = std::min(mMinValue, maxValue);
  if (mValue > maxValue) SetValue(maxValue);
}

void LControl::SimulateHotSpotClick(SInt16 hotSpot) {
  // Disabled controls ignore simulated clicks.
  if (IsEnabled()) HotSpotResult(hotSpot);
}

// GetValue: a class may keep its value elsewhere (an edit text's text).
void LControl::BroadcastValueMessage() {
  if (mValueMessage == msg_Nothing) return;
  SInt32 value = GetValue();
  BroadcastMessage(mValueMessage, &value);
}

void LControl::HotSpotResult(SInt16 hotSpot) {
  static_cast<void>(hotSpot);
  BroadcastValueMessage();
}

void LControl::ClickSelf(const SMouseDownEvent& event) {
  static_cast<void>(event);
  // The base click treats the whole control as a button part.
  HotSpotResult(kControlButtonPart);
}
