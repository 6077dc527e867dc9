/*
 * Wraps a toolbox control made from the pane's frame, title, kind and creation range, and mirrors
 * LControl's value and range into it. Until FinishCreateSelf finds a window, mControl is null and
 * each toolbox call here is skipped, so values live only in LControl; creation then syncs the
 * range, value and enabled state. Clicks are tracked by the toolbox and end in SetValue or
 * HotSpotResult, and the show, hide, enable and activate hooks forward to the control. The control
 * is disposed of with this object.
 */
#include "LStdControl.h"

#include <cstring>

#include "LStream.h"

LStdControl::LStdControl(const SPaneInfo& paneInfo, const SControlInfo& controlInfo, SInt16 controlKind,
                         ConstStr255Param title)
    : LControl(paneInfo, controlInfo), mControlKind(controlKind) {
  // Copies the length byte plus that many characters; a null title leaves mTitle as it was.
  if (title != nullptr) std::memcpy(mTitle, title, title[0] + 1u);
}

// Reads the kind, the text traits ID and the Pascal title from the stream after LControl's own
// fields.
LStdControl::LStdControl(LStream* stream) : LControl(stream), mControlKind(0) {
  *stream >> mControlKind >> mTextTraitsID >> mTitle;
}

// The record is read whole; its kind gives way to the class's.
LStdControl::LStdControl(LStream* stream, SInt16 controlKind) : LStdControl(stream) { mControlKind = controlKind; }

LStdControl::~LStdControl() {
  if (mControl != nullptr) DisposeControl(mControl);
}

void LStdControl::FinishCreateSelf() {
  WindowRef window = GetMacWindow();
  Rect frame;
  // The control is made once; without a window, creation waits for a later call.
  if (window == nullptr || mControl != nullptr) return;
  CalcPortFrameRect(frame);
  SInt16 minimum;
  SInt16 maximum;
  GetCreationRange(minimum, maximum);
  // The control starts at value 0 with the subclass's creation range; SyncRange then applies the
  // real range and value.
  mControl = NewControl(window, &frame, mTitle, IsVisible(), 0, minimum, maximum, mControlKind, 0);
  if (mControl == nullptr) return;
  SyncRange();
  if (!IsEnabled()) DisableControl(mControl);
}

void LStdControl::GetCreationRange(SInt16& outMinimum, SInt16& outMaximum) const {
  outMinimum = 0;
  outMaximum = 0;
}

bool LStdControl::CanTakeKeyboardFocus() const { return mControl != nullptr && IsVisible() && IsEnabled(); }

void LStdControl::TakeKeyboardFocus(ControlPartCode part) {
  if (mControl != nullptr) SetKeyboardFocus(GetMacWindow(), mControl, part);
}

void LStdControl::ReleaseKeyboardFocus() {
  ControlRef focused = nullptr;
  WindowRef window = GetMacWindow();
  // The focus is cleared only when this control holds it, so another control's focus is left
  // alone.
  if (window != nullptr && GetKeyboardFocus(window, &focused) == noErr && focused == mControl && mControl != nullptr) {
    ClearKeyboardFocus(window);
  }
}

// The toolbox control keeps 32-bit values; range first, so the value fits.
void LStdControl::SyncRange() {
  if (mControl == nullptr) return;
  SetControl32BitMinimum(mControl, GetMinValue());
  SetControl32BitMaximum(mControl, GetMaxValue());
  SetControl32BitValue(mControl, GetValue());
}

void LStdControl::SetValue(SInt32 value) {
  LControl::SetValue(value);
  // GetValue is passed rather than the argument, so the control gets whatever LControl stored.
  if (mControl != nullptr) SetControl32BitValue(mControl, GetValue());
}

void LStdControl::SetMinValue(SInt32 minValue) {
  LControl::SetMinValue(minValue);
  SyncRange();
}

void LStdControl::SetMaxValue(SInt32 maxValue) {
  LControl::SetMaxValue(maxValue);
  SyncRange();
}

StringPtr LStdControl::GetDescriptor(Str255 outDescriptor) const {
  std::memcpy(outDescriptor, mTitle, mTitle[0] + 1u);
  return outDescriptor;
}

void LStdControl::SetDescriptor(ConstStr255Param descriptor) {
  // Copies the length byte plus that many characters, then retitles the control if it exists.
  std::memcpy(mTitle, descriptor, descriptor[0] + 1u);
  if (mControl != nullptr) SetControlTitle(mControl, mTitle);
}

void LStdControl::DrawSelf() {
  if (mControl != nullptr) Draw1Control(mControl);
}

// The toolbox tracks the mouse; a release on a part is the control's result.
void LStdControl::ClickSelf(const SMouseDownEvent& event) {
  if (mControl == nullptr) return;
  ControlPartCode part = TrackControl(mControl, event.whereLocal, nullptr);
  // Part 0 means the mouse was released outside the control.
  if (part == 0) return;
  SInt32 trackedValue = GetControl32BitValue(mControl);
  // A tracked change of value goes through SetValue; a release that leaves the value alone counts
  // as a hot-spot hit, where subclasses such as radio buttons act.
  if (trackedValue != GetValue()) {
    SetValue(trackedValue);
  } else {
    HotSpotResult(part);
  }
}

void LStdControl::ShowSelf() {
  if (mControl != nullptr) ShowControl(mControl);
}

void LStdControl::HideSelf() {
  if (mControl != nullptr) HideControl(mControl);
}

void LStdControl::EnableSelf() {
  if (mControl != nullptr) EnableControl(mControl);
}

void LStdControl::DisableSelf() {
  if (mControl != nullptr) DisableControl(mControl);
}

void LStdControl::ActivateSelf() {
  if (mControl != nullptr) ActivateControl(mControl);
}

void LStdControl::DeactivateSelf() {
  if (mControl != nullptr) DeactivateControl(mControl);
}
