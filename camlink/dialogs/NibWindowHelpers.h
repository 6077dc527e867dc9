// Helpers of the one window built from a nib (the camera-information
// window): every control carries the control ID {'DyTm', item number}, and
// each helper finds the control by that ID first. A control that is not
// found makes every helper do nothing (GetControlRefOnWindow answers the
// status).
#pragma once

#include "Controls.h"
#include "DateTimeUtils.h"
#include "MacTypes.h"

namespace camlink {

constexpr OSType kNibControlSignature = FOUR_CHAR_CODE("DyTm");

OSStatus GetControlRefOnWindow(WindowRef window, SInt32 id, ControlRef* control);
// Static text = the Pascal string (as a CFString, 'cfst'), redrawn.
void PutWinStringStaticText(WindowRef window, SInt32 id, ConstStr255Param pstr);
// The control's title (buttons, check boxes).
void PutWinStringTitle(WindowRef window, SInt32 id, ConstStr255Param pstr);
// HiliteControl: 0 enabled, 255 disabled.
void SetWinButtonHilite(WindowRef window, SInt32 id, SInt16 value);
void HideWinControl(WindowRef window, SInt32 id);
void ShowWinControl(WindowRef window, SInt32 id);
// Edit text = the C string, redrawn; nothing for a NULL control.
void DisplayEditTextControl(ControlRef control, const char* cstr);
// Static text = the Pascal string, redrawn; nothing for a NULL control.
void DisplayStaticTextControl(ControlRef control, ConstStr255Param pstr);
// The control's text as a C string of at most bufferSize bytes with its
// terminating zero; true when it fit and converted. 0 and nothing written
// for a NULL cstr.
Boolean GetEditTextControl(char* cstr, SInt32 bufferSize, ControlRef control);
void DrawDialogControlByItemNo(WindowRef window, SInt32 id);
// 1 when the control's value is non-zero; 0 for a NULL window.
SInt16 GetCheckValue(WindowRef window, SInt32 id);
// The clock control shows the date and time of `secs` (seconds since 1904).
void SetClock(WindowRef window, SInt32 id, UInt32 secs);
// The clock control's date and time; nothing for a NULL window or record.
void GetClock(WindowRef window, SInt32 id, DateTimeRec* dateTimeRec);
// The clock stops following the time: 'anim' false, enabled, value 0.
void SetClockManual(WindowRef window, SInt32 id);
// The clock follows the time: 'anim' true, disabled, the window's keyboard
// focus cleared, value 2.
void SetClockAuto(WindowRef window, SInt32 id);
// 1 when the clock's year lies in 1998...2030.
SInt16 CheckYearValid(WindowRef window, SInt32 id);
// Both clocks show the present date and time.
void SetNowYear(WindowRef window, SInt32 dateId, SInt32 timeId);
void PutAndSelectCStringToItem(WindowRef window, SInt32 id, const char* cstr);
void PutStaticTextToItem(WindowRef window, SInt32 id, ConstStr255Param pstr);
// As PutStaticTextToItem: nothing is selected.
void PutAndSelectStaticTextToItem(WindowRef window, SInt32 id, ConstStr255Param pstr);
void SetButtonHiliteToItem(WindowRef window, SInt32 id, SInt16 value);
void SetButtonHideToItem(WindowRef window, SInt32 id);
void SetShowToItem(WindowRef window, SInt32 id);
Boolean GetCStringFromEditItem(WindowRef window, SInt32 id, char* cstr, SInt32 length);

}  // namespace camlink
