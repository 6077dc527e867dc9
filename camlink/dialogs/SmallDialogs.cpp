#include "dialogs/SmallDialogs.h"

#include "ControlDefinitions.h"
#include "Dialogs.h"
#include "Events.h"
#include "Menus.h"
#include "dialogs/DialogFilters.h"
#include "dialogs/DialogToolkit.h"
#include "dialogs/ResourceIDs.h"

namespace camlink {
namespace {

constexpr SInt16 kAddSetMenuID = 17104;

// Slot dialog items.
constexpr DialogItemIndex kSlotText = 3, kSlot1Radio = 4, kSlot2Radio = 5;
// Register confirmation items.
constexpr DialogItemIndex kAskSetName = 9, kAskContrast = 10, kAskEnhance = 11, kAskColorDepth = 12;
// Add dialog: the pop-up of set names. Delete confirmation: the set name.
constexpr DialogItemIndex kAddSetPopup = 4, kDeleteSetName = 5;

// The progress dialog between NewFormatProgress and FreeFormatProgress.
ClassicDialog gFormatProgress;
ModalFilterUPP gFormatProgressFilterUPP = nullptr;

// What a dialog does with an item that is not one of its two buttons.
using OtherItem = void (*)(DialogRef, DialogItemIndex);
void ignoreItem(DialogRef, DialogItemIndex) {}

// The frame's loop: items go to `other` until push button 1 or 2 is hit;
// true for 1.
Boolean runUntilButton(DialogRef dialog, ModalFilterUPP filter, OtherItem other) {
  DialogItemIndex item = 0;
  for (;;) {
    ModalDialog(filter, &item);
    if (item == 1 || item == 2) return item == 1;
    other(dialog, item);
  }
}

// Opens dialog `id`, lets `fill` set its items, runs it to a button, lets
// `read` take the result from the items when it ended with OK, and closes it.
template <typename Fill, typename Read>
Boolean runDialog(SInt16 id, ModalFilterProcPtr filterProc, Fill fill, OtherItem other, Read read) {
  ModalFilterUPP filter = NewModalFilterUPP(filterProc);
  if (!filter) return false;
  ClassicDialog frame = OpenClassicDialog(id);
  Boolean ok = false;
  if (frame.dialog) {
    fill(frame.dialog);
    ok = runUntilButton(frame.dialog, filter, other);
    if (ok) read(frame.dialog);
  }
  CloseClassicDialog(frame);
  DisposeModalFilterUPP(filter);
  return ok;
}

void putIndString(DialogRef dialog, DialogItemIndex item, SInt16 listID, SInt16 index) {
  Str255 text;
  SInt16 size = 0;
  QLGetIndString(text, &size, listID, index);
  PutDlgString(dialog, item, text, 0);
}

// A caution alert with its filter; true for item 1.
Boolean askAlert(SInt16 alertID, ModalFilterProcPtr filterProc) {
  ModalFilterUPP filter = NewModalFilterUPP(filterProc);
  if (!filter) return false;
  DialogItemIndex item = CautionAlert(alertID, filter);
  DisposeModalFilterUPP(filter);
  return item == 1;
}

// A click on the slot radio that is off turns it on and the other off.
void slotRadioClicked(DialogRef dialog, DialogItemIndex item) {
  if (item != kSlot1Radio && item != kSlot2Radio) return;
  if (GetDlgControlValue(dialog, item)) return;
  PutDlgChkRadio(dialog, item, 1);
  PutDlgChkRadio(dialog, item == kSlot1Radio ? kSlot2Radio : kSlot1Radio, 0);
}

}  // namespace

Boolean SlotSelectDialog(SInt16* slot, SInt16 flags, ConstStr255Param text) {
  auto fill = [&](DialogRef dialog) {
    PutDlgString(dialog, kSlotText, text, 0);
    bool second = slot && *slot == 2;
    PutDlgChkRadio(dialog, kSlot1Radio, !second);
    PutDlgChkRadio(dialog, kSlot2Radio, second);
    if (flags & 1) SetButtonHilite(dialog, kSlot1Radio, 255);
    if (flags & 2) SetButtonHilite(dialog, kSlot2Radio, 255);
  };
  auto read = [&](DialogRef dialog) {
    if (slot) *slot = GetDlgControlValue(dialog, kSlot1Radio) ? 1 : 2;
  };
  return runDialog(GetAlertID17001(), SlotFilter, fill, slotRadioClicked, read);
}

Boolean FormatAskDialog() { return askAlert(GetAlertID17100(), FormatAskFilter); }

void NewFormatProgress() {
  FreeFormatProgress();
  gFormatProgressFilterUPP = NewModalFilterUPP(FormatProgressilter);
  if (!gFormatProgressFilterUPP) return;
  gFormatProgress = OpenClassicDialog(GetAlertID16600());
  if (!gFormatProgress.dialog) return;
  SetPort(GetDialogPort(gFormatProgress.dialog));
  // The filter takes every event, so each pass handles one: the pending
  // update and activate, and the dialog is drawn before the format. Only
  // pending events are taken: a pass with none would wait for the user.
  DialogItemIndex item = 0;
  EventRecord pending;
  for (int pass = 0; pass < 5 && EventAvail(everyEvent, &pending); ++pass) ModalDialog(gFormatProgressFilterUPP, &item);
  DrawDialog(gFormatProgress.dialog);
}

void FreeFormatProgress() {
  if (gFormatProgress.dialog || gFormatProgress.dialogTemplate) CloseClassicDialog(gFormatProgress);
  if (gFormatProgressFilterUPP) DisposeModalFilterUPP(gFormatProgressFilterUPP);
  gFormatProgressFilterUPP = nullptr;
}

Boolean ShotParamAsk(const ShotParam& set) {
  auto fill = [&](DialogRef dialog) {
    putIndString(dialog, kAskSetName, GetStrID17300(), set.index);
    putIndString(dialog, kAskContrast, GetStrID17304(), set.devParam.contrast);
    putIndString(dialog, kAskEnhance, GetStrID17301(), set.devParam.enhance);
    putIndString(dialog, kAskColorDepth, GetStrID17303(), set.devParam.colorDepth);
  };
  return runDialog(GetAlertID17103(), ShotParamFilter, fill, ignoreItem, [](DialogRef) {});
}

Boolean AddParamSetAsk(const SInt16* list, SInt16 count, SInt16* choice) {
  if (choice) *choice = 0;
  auto fill = [&](DialogRef dialog) {
    ControlRef popup = DialogItemControl(dialog, kAddSetPopup);
    if (!popup) return;
    MenuRef menu = GetControlPopupMenuHandle(popup);
    if (!menu) menu = GetMenuHandle(kAddSetMenuID);
    if (!menu) return;
    EmptyMenu(menu);
    for (SInt16 i = 0; i < count; ++i) {
      Str255 name;
      SInt16 size = 0;
      QLGetIndString(name, &size, GetStrID17300(), list[i]);
      AppendNamedMenuItem(menu, name);
    }
    SetControlPopupMenuHandle(popup, menu);
    if (count > 0) {
      SetControlMinimum(popup, 1);
      SetControlMaximum(popup, count);
    }
    SetControlValue(popup, 1);
  };
  auto read = [&](DialogRef dialog) {
    if (choice) *choice = SInt16(GetDlgControlValue(dialog, kAddSetPopup) - 1);
  };
  return runDialog(GetAlertID17104(), AddParamSetFilter, fill, ignoreItem, read);
}

Boolean ShotParamDeleteAsk(SInt16 set) {
  auto fill = [&](DialogRef dialog) { putIndString(dialog, kDeleteSetName, GetStrID17300(), set); };
  return runDialog(GetAlertID17105(), ShotParamDeleteFilter, fill, ignoreItem, [](DialogRef) {});
}

Boolean ParamSetAskDialog() { return askAlert(GetAlertID17106(), ParamSetAskFilter); }

}  // namespace camlink
