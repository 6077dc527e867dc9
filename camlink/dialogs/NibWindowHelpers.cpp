/*
 * Finds nib controls by their {'DyTm', id} control ID and reads or writes their text, hilite,
 * visibility, value and clock date. Each window-level helper resolves its control through
 * controlOf, which answers nullptr for a NULL window or a failed lookup, and then does nothing.
 * Text goes in as CFStrings made in the system encoding and released by setText. Clock controls
 * are read and written as a LongDateRec through the clock's long-date tag.
 */
#include "dialogs/NibWindowHelpers.h"

#include <initializer_list>

#include "ControlDefinitions.h"
#include "CoreFoundation/CFString.h"

namespace camlink {
namespace {

// CheckYearValid accepts years in this inclusive range: 1998 and 2030 pass, while 1997 and 2031
// give 0.
constexpr SInt16 kFirstValidYear = 1998;
constexpr SInt16 kLastValidYear = 2030;
constexpr SInt16 kClockManualValue = 0;
constexpr SInt16 kClockAutoValue = 2;

ControlRef controlOf(WindowRef window, SInt32 id) {
  ControlRef control = nullptr;
  return window && GetControlRefOnWindow(window, id, &control) == noErr ? control : nullptr;
}

// Takes ownership of text and releases it after setting it; a NULL text, as from a failed
// conversion, changes nothing and draws nothing.
void setText(ControlRef control, CFStringRef text) {
  if (!text) return;
  SetControlData(control, kControlNoPart, kControlStaticTextCFStringTag, sizeof text, &text);
  CFRelease(text);
  Draw1Control(control);
}

LongDateRec longDateOf(const DateTimeRec& d) {
  LongDateRec date{};
  // Era 0, then the calendar fields in LongDateRec order; day of year, week of year, pm and the
  // reserved fields stay 0.
  date.ld = {0, d.year, d.month, d.day, d.hour, d.minute, d.second, d.dayOfWeek, 0, 0, 0, 0, 0, 0};
  return date;
}

void setClockDate(ControlRef control, const DateTimeRec& when) {
  LongDateRec date = longDateOf(when);
  SetControlData(control, kControlNoPart, kControlClockLongDateTag, sizeof date, &date);
  Draw1Control(control);
}

bool readClock(WindowRef window, SInt32 id, DateTimeRec& out) {
  ControlRef control = controlOf(window, id);
  LongDateRec date{};
  // Any non-zero status from GetControlData leaves out untouched and answers false.
  if (!control || GetControlData(control, kControlNoPart, kControlClockLongDateTag, sizeof date, &date, nullptr))
    return false;
  out = {date.ld.year, date.ld.month, date.ld.day, date.ld.hour, date.ld.minute, date.ld.second, date.ld.dayOfWeek};
  return true;
}

}  // namespace

OSStatus GetControlRefOnWindow(WindowRef window, SInt32 id, ControlRef* control) {
  ControlID controlID{kNibControlSignature, id};
  return GetControlByID(window, &controlID, control);
}

void PutWinStringStaticText(WindowRef window, SInt32 id, ConstStr255Param pstr) {
  DisplayStaticTextControl(controlOf(window, id), pstr);
}

void PutWinStringTitle(WindowRef window, SInt32 id, ConstStr255Param pstr) {
  if (ControlRef control = controlOf(window, id)) SetControlTitle(control, pstr);
}

void SetWinButtonHilite(WindowRef window, SInt32 id, SInt16 value) {
  if (ControlRef control = controlOf(window, id)) HiliteControl(control, ControlPartCode(value));
}

void HideWinControl(WindowRef window, SInt32 id) {
  if (ControlRef control = controlOf(window, id)) HideControl(control);
}

void ShowWinControl(WindowRef window, SInt32 id) {
  if (ControlRef control = controlOf(window, id)) ShowControl(control);
}

void DisplayEditTextControl(ControlRef control, const char* cstr) {
  if (!control || !cstr) return;
  setText(control, CFStringCreateWithCString(nullptr, cstr, CFStringGetSystemEncoding()));
}

void DisplayStaticTextControl(ControlRef control, ConstStr255Param pstr) {
  if (!control || !pstr) return;
  setText(control, CFStringCreateWithPascalString(nullptr, pstr, CFStringGetSystemEncoding()));
}

// bufferSize counts the terminating zero, so a five-character text needs at least 6. The string
// that GetControlData hands back is released after conversion, whether or not it fit.
Boolean GetEditTextControl(char* cstr, SInt32 bufferSize, ControlRef control) {
  if (!cstr || !control || bufferSize <= 0) return false;
  CFStringRef text = nullptr;
  if (GetControlData(control, kControlNoPart, kControlEditTextCFStringTag, sizeof text, &text, nullptr) != noErr ||
      !text)
    return false;
  Boolean converted = CFStringGetCString(text, cstr, bufferSize, CFStringGetSystemEncoding());
  CFRelease(text);
  return converted;
}

void DrawDialogControlByItemNo(WindowRef window, SInt32 id) {
  if (ControlRef control = controlOf(window, id)) Draw1Control(control);
}

SInt16 GetCheckValue(WindowRef window, SInt32 id) {
  ControlRef control = controlOf(window, id);
  // Any non-zero value, such as 2 for a mixed check box, answers 1.
  return control && GetControlValue(control) != 0 ? 1 : 0;
}

void SetClock(WindowRef window, SInt32 id, UInt32 secs) {
  ControlRef control = controlOf(window, id);
  if (!control) return;
  DateTimeRec when;
  SecondsToDate(secs, &when);
  setClockDate(control, when);
}

void GetClock(WindowRef window, SInt32 id, DateTimeRec* dateTimeRec) {
  if (!window || !dateTimeRec) return;
  // A missing control or an unreadable clock leaves *dateTimeRec as it was.
  readClock(window, id, *dateTimeRec);
}

void SetClockManual(WindowRef window, SInt32 id) {
  ControlRef control = controlOf(window, id);
  if (!control) return;
  // Animation is turned off before the control is enabled, so the user edits a clock that no
  // longer ticks.
  Boolean animate = false;
  SetControlData(control, kControlNoPart, kControlClockAnimatingTag, sizeof animate, &animate);
  EnableControl(control);
  SetControlValue(control, kClockManualValue);
}

void SetClockAuto(WindowRef window, SInt32 id) {
  ControlRef control = controlOf(window, id);
  if (!control) return;
  Boolean animate = true;
  SetControlData(control, kControlNoPart, kControlClockAnimatingTag, sizeof animate, &animate);
  DisableControl(control);
  // Focus is cleared after disabling, so keystrokes no longer go to the clock.
  ClearKeyboardFocus(window);
  SetControlValue(control, kClockAutoValue);
}

SInt16 CheckYearValid(WindowRef window, SInt32 id) {
  DateTimeRec when{};
  // A clock that cannot be read counts as invalid: 0.
  if (!readClock(window, id, when)) return 0;
  return when.year >= kFirstValidYear && when.year <= kLastValidYear ? 1 : 0;
}

void SetNowYear(WindowRef window, SInt32 dateId, SInt32 timeId) {
  DateTimeRec now;
  GetTime(&now);
  // Both controls get the same GetTime result; a missing ID is skipped without stopping the other.
  for (SInt32 id : {dateId, timeId}) {
    if (ControlRef control = controlOf(window, id)) setClockDate(control, now);
  }
}

void PutAndSelectCStringToItem(WindowRef window, SInt32 id, const char* cstr) {
  // Only the text is set; nothing is selected.
  DisplayEditTextControl(controlOf(window, id), cstr);
}

void PutStaticTextToItem(WindowRef window, SInt32 id, ConstStr255Param pstr) {
  PutWinStringStaticText(window, id, pstr);
}

void PutAndSelectStaticTextToItem(WindowRef window, SInt32 id, ConstStr255Param pstr) {
  PutWinStringStaticText(window, id, pstr);
}

void SetButtonHiliteToItem(WindowRef window, SInt32 id, SInt16 value) { SetWinButtonHilite(window, id, value); }
void SetButtonHideToItem(WindowRef window, SInt32 id) { HideWinControl(window, id); }
void SetShowToItem(WindowRef window, SInt32 id) { ShowWinControl(window, id); }

Boolean GetCStringFromEditItem(WindowRef window, SInt32 id, char* cstr, SInt32 length) {
  // length is passed as bufferSize, so it too counts the terminating zero.
  return GetEditTextControl(cstr, length, controlOf(window, id));
}

}  // namespace camlink
