// Alerts: a dialog made from an 'ALRT' template, run until an item is hit.
#include "Dialog.h"
#include "MacMemory.h"
#include "Resources.h"
#include "Sound.h"
#include "platform/quickdraw/Screen.h"
#include "platform/windows/Screen.h"

using namespace platform;
using namespace platform::dialogs;

namespace {

namespace res = platform::resources;

// Bit 3 of a stage: item 2 is the default button; bits 0-1: beeps.
constexpr UInt16 kStageSecondIsDefault = 0x8;
constexpr UInt16 kStageBeeps = 0x3;

// Centred across the screen and a third of the way down the space below the
// menu bar.
Rect placed(const Rect& bounds) {
  short width = short(bounds.right - bounds.left);
  short height = short(bounds.bottom - bounds.top);
  short left = short((quickdraw::kScreenWidth - width) / 2);
  // Worked example with made-up sizes: a screen 480 high, a menu bar 20 high and a dialog 100 high
  // give top = 20 + (480 - 100 - 20) / 3 = 140; the width is centred without the bar.
  short top = short(windows::kMenuBarHeight + (quickdraw::kScreenHeight - height - windows::kMenuBarHeight) / 3);
  return {top, left, short(top + height), short(left + width)};
}

// Returns -1 when the 'ALRT' resource is missing, does not decode, or its dialog cannot be made;
// otherwise the item ModalDialog reports. The window is made hidden so the icon, default and
// cancel items are set before it shows.
DialogItemIndex runAlert(SInt16 alertID, ModalFilterUPP filter, AlertIcon icon) {
  Handle source = GetResource(FOUR_CHAR_CODE("ALRT"), alertID);
  if (!source) return -1;
  auto alert =
      res::decodeAlertTemplate(std::span(reinterpret_cast<const UInt8*>(*source), std::size_t(GetHandleSize(source))));
  if (!alert) return -1;
  Dialog* d = makeDialog(placed(alert->bounds), dBoxProc, nullptr, false, kFirstWindowOfClass, alert->itemsID);
  if (!d) return -1;
  // Only the low four bits of the stages word are used; the rest are ignored.
  UInt16 stage = alert->stages & 0xF;
  d->icon = icon;
  d->defaultItem = (stage & kStageSecondIsDefault) ? kStdCancelItemIndex : kStdOkItemIndex;
  DialogItemIndex other = d->defaultItem == kStdOkItemIndex ? kStdCancelItemIndex : kStdOkItemIndex;
  const Item* otherItem = d->item(other);
  // The cancel item is the other of items 1 and 2 only when that item is a button; otherwise it is
  // 0, a number no item has, so no key answers for it.
  d->cancelItem = otherItem && otherItem->kind() == res::kItemButton ? other : 0;
  if (const Item* defaultItem = d->item(d->defaultItem); defaultItem && defaultItem->kind() == res::kItemButton) {
    Boolean yes = true;
    SetControlData(defaultItem->control, kControlNoPart, FOUR_CHAR_CODE("dflt"), sizeof yes, &yes);
  }
  // Example: stage 0x6 gives 0x6 & 0x3 = 2 beeps, and with bit 3 clear item 1 stays the default.
  for (UInt16 beep = 0; beep < (stage & kStageBeeps); ++beep) SysBeep(1);
  ShowWindow(d->window);
  DialogItemIndex hit = 0;
  ModalDialog(filter, &hit);
  // Disposing of the window also drops the dialog's record, through the disposal observer that
  // makeDialog registered.
  disposeDialog(d);
  return hit;
}

}  // namespace

DialogItemIndex Alert(SInt16 alertID, ModalFilterUPP modalFilter) {
  return runAlert(alertID, modalFilter, AlertIcon::none);
}
DialogItemIndex StopAlert(SInt16 alertID, ModalFilterUPP modalFilter) {
  return runAlert(alertID, modalFilter, AlertIcon::stop);
}
DialogItemIndex CautionAlert(SInt16 alertID, ModalFilterUPP modalFilter) {
  return runAlert(alertID, modalFilter, AlertIcon::caution);
}
DialogItemIndex NoteAlert(SInt16 alertID, ModalFilterUPP modalFilter) {
  return runAlert(alertID, modalFilter, AlertIcon::note);
}
