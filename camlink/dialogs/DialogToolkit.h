// The small toolkit of camlink's classic dialogs: the one-line alerts,
// templates centred on the screen, and items addressed by item number.
#pragma once

#include "Dialogs.h"
#include "MacTypes.h"
#include "Menus.h"

namespace camlink {

// Item `strIdx` of STR# `strID` as ^0 (the other parameters empty), shown in
// alert 20101 as a stop, caution or note alert.
void QLStopAlert(SInt16 strID, SInt16 strIdx);
void QLCautionAlert(SInt16 strID, SInt16 strIdx);
void QLNoteAlert(SInt16 strID, SInt16 strIdx);
// The caution alert with item `whyIdx` of STR# `whyID` as a second line of
// ^0 under the message (none for an index of 0): why it failed.
void QLCautionAlertWhy(SInt16 strID, SInt16 strIdx, SInt16 whyID, SInt16 whyIdx);

// Moves the bounds at the start of a 'DLOG' template (a handle) to the
// middle of the main screen across and a third of the way down below the
// menu bar. Nothing for NULL or a template shorter than its bounds.
void CenterWindow(Handle dialogTemplate);
// The item's control; NULL for a NULL dialog or an item without one.
ControlRef DialogItemControl(DialogRef dlog, SInt16 item);
// Deletes every item of the menu.
void EmptyMenu(MenuRef menu);
// Appends an item named `name` as it is: added with a placeholder and then
// named, so that menu metacharacters in the name are shown, not obeyed.
void AppendNamedMenuItem(MenuRef menu, ConstStr255Param name);
// The item's control draws as the default button ('dflt').
void SetDefaultButton(DialogRef dlog, SInt16 item);
// Redraws the dialog for its update event, in its own port.
void ToolUpdateDialog(DialogRef dlog);
// Makes the dialog's port current; `activate` is not used.
void ToolActivateDialog(DialogRef dlog, Boolean activate);
// The item's text; an enabled edit text item also gets its whole text
// selected when `sel` is non-zero.
void PutDlgString(DialogRef dlog, SInt16 item, ConstStr255Param str, SInt16 sel);
// HiliteControl on the item's control: 0 enabled, 255 disabled.
void SetButtonHilite(DialogRef dlog, SInt16 item, SInt16 value);
// A check box or radio button on (any non-zero `val`) or off.
void PutDlgChkRadio(DialogRef dlog, SInt16 item, SInt16 val);
void PutDlgControlValue(DialogRef dlog, SInt16 item, SInt16 val);
SInt16 GetDlgControlValue(DialogRef dlog, SInt16 item);
WindowRef GetDialogWindowPtr(DialogRef dlog);
// The bounding box of the desktop (all screens, without the menu bar),
// written into `rect` and answered.
Rect* GetGrayRegionRect(Rect* rect);
// Empties `outStr`, sets *outSize to 0 (the port's default text size), and
// when idx is above 0 reads item idx of STR# resID into `outStr`.
void QLGetIndString(StringPtr outStr, SInt16* outSize, SInt16 resID, SInt16 idx);

// The frame of every classic dialog, steps 2 to 4 and 6: the current port
// remembered, the 'DLOG' template loaded, detached and centred, the dialog
// made in front with item 1 the default button. The dialog is placed where
// the centred template says. nullptr (and nothing left open) when the
// template or the dialog cannot be made.
struct ClassicDialog {
  DialogRef dialog = nullptr;
  Handle dialogTemplate = nullptr;
  GrafPtr savedPort = nullptr;
};
ClassicDialog OpenClassicDialog(SInt16 dialogID);
// Disposes of the dialog and the template and gives the port back.
void CloseClassicDialog(ClassicDialog& frame);

}  // namespace camlink
