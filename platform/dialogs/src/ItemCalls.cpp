// Reading and changing the items of a dialog.
#include <algorithm>

#include "ControlDefinitions.h"
#include "Dialog.h"
#include "MacErrors.h"

using namespace platform;
using namespace platform::dialogs;

namespace {

namespace res = platform::resources;

// The dialog item whose control is `handle`, or nullptr.
const Item* itemOfHandle(Handle handle) {
  // The Handle is the control pointer itself, as GetDialogItem hands it out.
  ControlRef control = reinterpret_cast<ControlRef>(handle);
  if (!control) return nullptr;
  // A control whose window is not a registered dialog, or that belongs to no item, gives nullptr.
  DialogRef dialog = GetDialogFromWindow(GetControlOwner(control));
  Dialog* d = toDialog(dialog);
  if (!d) return nullptr;
  DialogItemIndex number = d->itemOf(control);
  return number ? d->item(number) : nullptr;
}

}  // namespace

// Leaves every output untouched when the dialog or item number is unknown. Items without a control
// report a null handle.
void GetDialogItem(DialogRef theDialog, DialogItemIndex itemNo, DialogItemType* itemType, Handle* item, Rect* box) {
  Dialog* d = toDialog(theDialog);
  const Item* found = d ? d->item(itemNo) : nullptr;
  if (!found) return;
  if (itemType) *itemType = found->type;
  if (item) *item = reinterpret_cast<Handle>(found->control);
  if (box) *box = found->bounds;
}

// paramErr for an unknown dialog or a null output; errControlNotFound for an out-of-range number
// or an item without a control.
OSErr GetDialogItemAsControl(DialogRef inDialog, SInt16 inItemNo, ControlRef* outControl) {
  Dialog* d = toDialog(inDialog);
  if (!d || !outControl) return paramErr;
  const Item* found = d->item(inItemNo);
  if (!found || !found->control) return errControlNotFound;
  *outControl = found->control;
  return noErr;
}

void SetDialogItemText(Handle item, ConstStr255Param text) {
  const Item* found = itemOfHandle(item);
  if (!found || !text) return;
  setItemText(*found, std::string_view(reinterpret_cast<const char*>(text + 1), text[0]));
}

// The text is emptied first, so every failure leaves an empty string.
void GetDialogItemText(Handle item, Str255 text) {
  if (!text) return;
  text[0] = 0;
  const Item* found = itemOfHandle(item);
  if (!found || (found->kind() != res::kItemStaticText && found->kind() != res::kItemEditText)) return;
  Size size = 0;
  // At most 255 bytes are read into the buffer after the length byte, and the reported size is
  // clamped to 255.
  GetControlData(found->control, kControlNoPart, kControlEditTextTextTag, 255, text + 1, &size);
  text[0] = UInt8(std::min<Size>(size, 255));
}

void SelectDialogItemText(DialogRef theDialog, DialogItemIndex itemNo, SInt16 strtSel, SInt16 endSel) {
  Dialog* d = toDialog(theDialog);
  const Item* found = d ? d->item(itemNo) : nullptr;
  // Only edit text items can be selected, and doing so also moves the keyboard focus to that item.
  if (!found || found->kind() != res::kItemEditText) return;
  SetKeyboardFocus(d->window, found->control, kControlEditTextPart);
  ControlEditTextSelectionRec selection{strtSel, endSel};
  SetControlData(found->control, kControlNoPart, kControlEditTextSelectionTag, sizeof selection, &selection);
}

DialogItemIndex GetDialogKeyboardFocusItem(DialogRef dialog) {
  Dialog* d = toDialog(dialog);
  // -1 both for an unknown dialog and when the focus is on no item.
  if (!d) return -1;
  ControlRef focus = nullptr;
  GetKeyboardFocus(d->window, &focus);
  DialogItemIndex number = d->itemOf(focus);
  return number ? number : -1;
}

OSErr SetDialogDefaultItem(DialogRef theDialog, DialogItemIndex newItem) {
  Dialog* d = toDialog(theDialog);
  if (!d) return paramErr;
  // The number is stored unchecked; when the key for it is pressed, ModalDialog answers nothing if
  // no enabled item has that number.
  d->defaultItem = newItem;
  return noErr;
}

OSErr SetDialogCancelItem(DialogRef theDialog, DialogItemIndex newItem) {
  Dialog* d = toDialog(theDialog);
  if (!d) return paramErr;
  d->cancelItem = newItem;
  return noErr;
}
