/*
 * Wraps a toolbox clock control that shows and edits a time or a date, keeping mDate and the
 * control in step. The stream constructor accepts only the three clock kinds and starts from the
 * current time. FinishCreateSelf pushes that date into the control once the control exists. Keys
 * go to the toolbox, and any date it changes is copied back and broadcast. Clicks and targeting
 * only move keyboard focus.
 */
#include "LClock.h"

#include <cstring>

#include "ControlDefinitions.h"
#include "LException.h"
#include "LStream.h"

namespace {

// The date fields only: the toolbox fills the rest.
bool SameMoment(const LongDateRec& a, const LongDateRec& b) {
  UInt32 first = 0;
  UInt32 second = 0;
  DateToSeconds(&a, &first);
  DateToSeconds(&b, &second);
  return first == second;
}

}  // namespace

LClock::LClock(LStream* stream) : LStdControl(stream) {
  SInt16 kind = GetControlKind();
  if (kind != kControlClockTimeProc && kind != kControlClockTimeSecondsProc && kind != kControlClockDateProc)
    Throw_(err_BadStream);
  UInt32 now = 0;
  GetDateTime(&now);
  SecondsToDate(now, &mDate);
}

void LClock::GetLongDate(LongDateRec& outDate) const { outDate = mDate; }

// Through seconds and back, as the toolbox keeps it, so both agree.
void LClock::SetLongDate(const LongDateRec& date) {
  UInt32 seconds = 0;
  DateToSeconds(&date, &seconds);
  SecondsToDate(seconds, &mDate);
  // Before the control is made, the date is only stored; FinishCreateSelf sends it later.
  if (GetMacControl() == nullptr) return;
  SetControlData(GetMacControl(), kControlNoPart, kControlClockLongDateTag, sizeof mDate, &mDate);
}

void LClock::FinishCreateSelf() {
  LStdControl::FinishCreateSelf();
  SetLongDate(mDate);
}

bool LClock::HandleKeyPress(const EventRecord& keyEvent) {
  ControlRef control = GetMacControl();
  if (control == nullptr || !FocusDraw()) return LCommander::HandleKeyPress(keyEvent);
  SInt16 charCode = SInt16(keyEvent.message & charCodeMask);
  SInt16 keyCode = SInt16((keyEvent.message & keyCodeMask) >> 8);
  // Keys the control does not use go up the commander chain.
  if (HandleControlKey(control, keyCode, charCode, keyEvent.modifiers) == kControlNoPart)
    return LCommander::HandleKeyPress(keyEvent);
  LongDateRec shown{};
  Size size = 0;
  if (GetControlData(control, kControlNoPart, kControlClockLongDateTag, sizeof shown, &shown, &size) == noErr &&
      !SameMoment(shown, mDate)) {
    mDate = shown;
    BroadcastValueMessage();
  }
  return true;
}

void LClock::ClickSelf(const SMouseDownEvent& event) {
  static_cast<void>(event);
  // A click only makes the clock the target; BeTarget then gives it keyboard focus.
  if (!IsTarget()) SwitchTarget(this);
}

bool LClock::AllowBeTarget(LCommander* newTarget) {
  static_cast<void>(newTarget);
  return CanTakeKeyboardFocus();
}

void LClock::BeTarget() { TakeKeyboardFocus(kControlFocusNextPart); }

void LClock::DontBeTarget() { ReleaseKeyboardFocus(); }
