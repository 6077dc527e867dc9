// The Dialog Manager: dialogs and alerts made from 'DLOG', 'ALRT' and 'DITL'
// templates (platform/resources/DialogTemplates.h), run modally with
// ModalDialog and its filter procedures.
//
// Every item but user, icon and picture items is a control of the dialog's
// window (Controls.h): buttons, check boxes and radio buttons of their kinds,
// static text and edit text controls, and 'CNTL' resources for control
// items, each placed at its item's rectangle. GetDialogItem hands out that
// control as the item's handle.
//
// The Dialog Manager belongs to the user-interface thread.
#pragma once

#include "Controls.h"
#include "Events.h"
#include "MacTypes.h"
#include "MacWindows.h"
#include "QuickDraw.h"

typedef struct OpaqueDialogPtr* DialogRef;
typedef DialogRef DialogPtr;
typedef SInt16 DialogItemIndex;
typedef SInt16 DialogItemType;

// Item types (GetDialogItem); itemDisable is added to items that report no
// clicks.
enum : DialogItemType {
  userItem = 0,
  ctrlItem = 4,
  btnCtrl = 0,
  chkCtrl = 1,
  radCtrl = 2,
  resCtrl = 3,
  statText = 8,
  editText = 16,
  iconItem = 32,
  picItem = 64,
  itemDisable = 128,
  kButtonDialogItem = ctrlItem + btnCtrl,
  kCheckBoxDialogItem = ctrlItem + chkCtrl,
  kRadioButtonDialogItem = ctrlItem + radCtrl,
  kResourceControlDialogItem = ctrlItem + resCtrl,
  kStaticTextDialogItem = statText,
  kEditTextDialogItem = editText,
  kIconDialogItem = iconItem,
  kPictureDialogItem = picItem,
  kUserDialogItem = userItem,
  kItemDisableBit = itemDisable,
};

enum : DialogItemIndex {
  kStdOkItemIndex = 1,
  kStdCancelItemIndex = 2,
  ok = kStdOkItemIndex,
  cancel = kStdCancelItemIndex,
};

// Called by ModalDialog with every event before it handles the event
// itself; true when the filter took it, with *itemHit the item ModalDialog
// then answers. The filter may change the event (to a null event, say) and
// answer false to let ModalDialog go on with the changed event.
typedef Boolean (*ModalFilterProcPtr)(DialogRef theDialog, EventRecord* theEvent, DialogItemIndex* itemHit);
typedef ModalFilterProcPtr ModalFilterUPP;
inline ModalFilterUPP NewModalFilterUPP(ModalFilterProcPtr proc) { return proc; }
inline void DisposeModalFilterUPP(ModalFilterUPP) {}

// The dialog of 'DLOG' dialogID with the items of its 'DITL', in front of
// all windows when `behind` is kFirstWindowOfClass (nullptr: behind all).
// `dStorage` is not used. nullptr when a template is missing or malformed or
// a control item's 'CNTL' is missing. The first edit text item has the
// keyboard focus with its text selected.
DialogRef GetNewDialog(SInt16 dialogID, void* dStorage, WindowRef behind);
// Disposes of the window, its controls and the record.
void DisposeDialog(DialogRef theDialog);

WindowRef GetDialogWindow(DialogRef dialog);
CGrafPtr GetDialogPort(DialogRef dialog);
// nullptr for a window that is not a dialog's.
DialogRef GetDialogFromWindow(WindowRef window);
DialogItemIndex CountDITL(DialogRef theDialog);

// Return and Enter answer the default item (1 unless set), Escape and
// Command-period the cancel item (none, 0, unless set; an alert's is its
// other button).
OSErr SetDialogDefaultItem(DialogRef theDialog, DialogItemIndex newItem);
OSErr SetDialogCancelItem(DialogRef theDialog, DialogItemIndex newItem);

// Runs events for the front window, which must be a dialog, until an enabled
// item is hit (or the filter answers true), and answers that item. Without a
// filter taking the event: update events redraw the dialog; clicks track
// the control under the mouse and answer its item when released in it (a
// click outside the dialog beeps); Return and Enter answer the default item
// and Escape the cancel item when those are enabled buttons, highlighted
// briefly; Tab moves the keyboard focus; other keys go to the focused edit
// text item, which is then answered when enabled. Blocks on the platform
// clock between events, waking only to blink the caret and, with a filter,
// every 30 ticks to hand it a null event.
void ModalDialog(ModalFilterUPP modalFilter, DialogItemIndex* itemHit);

// The texts that replace ^0 to ^3 in static text items of dialogs and
// alerts made from now on (nullptr keeps one as it is).
void ParamText(ConstStr255Param param0, ConstStr255Param param1, ConstStr255Param param2, ConstStr255Param param3);

// An alert from 'ALRT' alertID: centred horizontally on the screen and a
// third of the way down, run with ModalDialog until an enabled item is hit,
// then disposed of; answers that item, or -1 when a template is missing.
// The stage's default button is item 1 (or 2), the other of the two the
// cancel item. StopAlert, CautionAlert and NoteAlert draw their icon at the
// top left.
DialogItemIndex Alert(SInt16 alertID, ModalFilterUPP modalFilter);
DialogItemIndex StopAlert(SInt16 alertID, ModalFilterUPP modalFilter);
DialogItemIndex CautionAlert(SInt16 alertID, ModalFilterUPP modalFilter);
DialogItemIndex NoteAlert(SInt16 alertID, ModalFilterUPP modalFilter);

// The item's type (with itemDisable), its control as a handle (nullptr for user, icon and
// picture items) and its rectangle; any output may be nullptr. Nothing is
// written for an item number outside the dialog.
void GetDialogItem(DialogRef theDialog, DialogItemIndex itemNo, DialogItemType* itemType, Handle* item, Rect* box);
OSErr GetDialogItemAsControl(DialogRef inDialog, SInt16 inItemNo, ControlRef* outControl);
// The text of a static or edit text item's handle (from GetDialogItem); a
// static text's ^0 to ^3 are replaced. Redraws. Other handles: nothing.
void SetDialogItemText(Handle item, ConstStr255Param text);
void GetDialogItemText(Handle item, Str255 text);
// An edit text item takes the keyboard focus with that selection.
void SelectDialogItemText(DialogRef theDialog, DialogItemIndex itemNo, SInt16 strtSel, SInt16 endSel);
// The edit text item with the keyboard focus, or -1 when none.
DialogItemIndex GetDialogKeyboardFocusItem(DialogRef dialog);

// Draws the items that meet `updateRgn` (the dialog port's local
// coordinates); DrawDialog draws all of them.
void UpdateDialog(DialogRef theDialog, RgnHandle updateRgn);
void DrawDialog(DialogRef theDialog);
