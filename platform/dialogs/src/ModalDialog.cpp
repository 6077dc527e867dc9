// ModalDialog: the filter first, then the standard handling of each event.
#include "Dialog.h"
#include "OSUtils.h"
#include "Sound.h"
#include "platform/controls/ContentClicks.h"
#include "platform/events/Input.h"

using namespace platform;
using namespace platform::dialogs;

namespace {

namespace res = platform::resources;

enum : unsigned char { kReturn = 13, kEnter = 3, kEscape = 27, kTab = 9 };
// How long a button the keyboard pressed stays highlighted.
constexpr unsigned long kFlashTicks = 8;
// How often the caret of a focused edit text blinks, in ticks.
constexpr UInt32 kCaretTicks = 30;
// How often a filter gets a null event while nothing happens, in ticks: the
// filter's idle work (keeping a camera awake, say) runs on those.
constexpr UInt32 kFilterIdleTicks = 30;

void redraw(Dialog& d, WindowRef window) {
  BeginUpdate(window);
  if (window == d.window) {
    RgnHandle visible = NewRgn();
    UpdateDialog(toDialogRef(&d), GetPortVisibleRegion(GetWindowPort(window), visible));
    DisposeRgn(visible);
  }
  EndUpdate(window);
}

// The item answered for a key that names it, when it is an enabled button;
// the button is highlighted for a moment as if clicked.
DialogItemIndex pressedByKey(Dialog& d, DialogItemIndex number) {
  Item* item = d.item(number);
  if (!item || !item->enabled()) return 0;
  if (item->control && item->kind() == res::kItemButton) {
    if (!IsControlActive(item->control) || !IsControlEnabled(item->control) || GetControlHilite(item->control) >= 254)
      return 0;
    HiliteControl(item->control, kControlButtonPart);
    Delay(kFlashTicks, nullptr);
    HiliteControl(item->control, kControlNoPart);
  }
  return number;
}

DialogItemIndex keyPressed(Dialog& d, const EventRecord& event) {
  unsigned char c = UInt8(event.message & charCodeMask);
  if (c == kReturn || c == kEnter) return pressedByKey(d, d.defaultItem);
  if (c == kEscape || (c == '.' && (event.modifiers & cmdKey))) return pressedByKey(d, d.cancelItem);
  if (c == kTab) {
    (event.modifiers & shiftKey) ? ReverseKeyboardFocus(d.window) : AdvanceKeyboardFocus(d.window);
    return 0;
  }
  ControlRef focus = nullptr;
  GetKeyboardFocus(d.window, &focus);
  if (!focus) return 0;
  HandleControlKey(focus, SInt16((event.message & keyCodeMask) >> 8), c, event.modifiers);
  DialogItemIndex number = d.itemOf(focus);
  Item* item = d.item(number);
  return item && item->enabled() ? number : 0;
}

DialogItemIndex mousePressed(Dialog& d, const EventRecord& event) {
  WindowRef window = nullptr;
  WindowPartCode part = FindWindow(event.where, &window);
  if (window != d.window) {
    SysBeep(1);
    return 0;
  }
  if (part == inDrag) {
    Rect bounds;
    GetRegionBounds(GetGrayRgn(), &bounds);
    DragWindow(window, event.where, &bounds);
    return 0;
  }
  if (part != inContent) return 0;
  controls::ContentClick click = controls::clickContent(window, event);
  if (click.control) {
    if (click.part == kControlNoPart) return 0;
    DialogItemIndex number = d.itemOf(click.control);
    Item* item = d.item(number);
    return item && item->enabled() ? number : 0;
  }
  Point local = controls::localPoint(window, event.where);
  for (std::size_t i = 0; i < d.items.size(); ++i) {
    const Item& item = d.items[i];
    if (!item.control && item.enabled() && PtInRect(local, &item.bounds)) return DialogItemIndex(i + 1);
  }
  return 0;
}

// The item the event answers, or 0.
DialogItemIndex handleEvent(Dialog& d, const EventRecord& event) {
  switch (event.what) {
    case updateEvt:
      redraw(d, reinterpret_cast<WindowRef>(event.message));
      return 0;
    case mouseDown:
      return mousePressed(d, event);
    case keyDown:
    case autoKey:
      return keyPressed(d, event);
    default:
      return 0;
  }
}

UInt32 sleepFor(const Dialog& d, bool filtered) {
  ControlRef focus = nullptr;
  GetKeyboardFocus(d.window, &focus);
  if (focus) return kCaretTicks;
  return filtered ? kFilterIdleTicks : UINT32_MAX;
}

}  // namespace

void ModalDialog(ModalFilterUPP modalFilter, DialogItemIndex* itemHit) {
  Dialog* d = toDialog(GetDialogFromWindow(FrontWindow()));
  if (!d || !itemHit) return;
  DialogRef dialog = toDialogRef(d);
  while (true) {
    EventRecord event;
    WaitNextEvent(everyEvent, &event, sleepFor(*d, modalFilter != nullptr), nullptr);
    if (event.what == nullEvent) IdleControls(d->window);
    DialogItemIndex hit = 0;
    if (modalFilter && modalFilter(dialog, &event, &hit)) {
      *itemHit = hit;
      return;
    }
    if ((hit = handleEvent(*d, event)) != 0) {
      *itemHit = hit;
      return;
    }
  }
}
