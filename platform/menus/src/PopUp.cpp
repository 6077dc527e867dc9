// Pop-up menus: measured, drawn over every window, tracked with the mouse.
#include <algorithm>

#include "Events.h"
#include "Fonts.h"
#include "Menu.h"
#include "platform/events/Input.h"
#include "platform/menus/MenuGeometry.h"
#include "platform/quickdraw/Ports.h"
#include "platform/quickdraw/Screen.h"
#include "platform/windows/Screen.h"

using namespace platform;
using namespace platform::menus;

namespace {

constexpr short kMarkColumn = 14;  // marks stand left of the texts
constexpr short kRightMargin = 12;
constexpr short kCommandColumn = 30;
constexpr RGBColor kBlack{0, 0, 0};
constexpr RGBColor kGray{0x8000, 0x8000, 0x8000};

// The menu on show: where it is (global) and the item under the mouse.
struct Shown {
  Menu* menu = nullptr;
  Rect frame{};
  short highlighted = 0;
};

Shown& shown() {
  static Shown s;
  return s;
}

Rect itemRect(const Rect& frame, short item) {
  // Item n starts (n-1) item heights below the frame's top: with frame.top 50, item 3 spans 82 to
  // 98.
  short top = short(frame.top + (item - 1) * kItemHeight);
  return {top, frame.left, short(top + kItemHeight), frame.right};
}

// Uses the system font on the current port, or on a scratch port when there is none.
template <class Measure>
void withSystemFont(Measure measure) {
  // The measurement always runs on a new port over this 1×1 buffer; the caller's port is restored
  // and the new one disposed afterwards.
  static quickdraw::PixelBuffer scratch(1, 1);
  GrafPtr saved = nullptr;
  GetPort(&saved);
  GrafPtr port = quickdraw::newPort(&scratch, nullptr);
  SetPort(port);
  TextFont(systemFont);
  TextSize(12);
  measure();
  SetPort(saved);
  quickdraw::disposePort(port);
}

void drawItem(const Menu& menu, const MenuItem& item, const Rect& r) {
  // An item is grayed when either it or its whole menu is disabled.
  bool enabled = menu.enabled && item.enabled;
  RGBForeColor(enabled ? &kBlack : &kGray);
  short baseline = short(r.bottom - 4);
  // A separator is a gray-pattern line across the item's middle; PenNormal restores the pen so
  // later drawing is solid.
  if (item.separator()) {
    Pattern gray;
    PenPat(GetQDGlobalsGray(&gray));
    MoveTo(r.left, short((r.top + r.bottom) / 2));
    LineTo(short(r.right - 1), short((r.top + r.bottom) / 2));
    PenNormal();
    return;
  }
  if (item.mark) {
    MoveTo(short(r.left + 2), baseline);
    DrawChar(item.mark);
  }
  TextFace(item.style);
  MoveTo(short(r.left + kMarkColumn), baseline);
  DrawText(item.text.data(), 0, short(item.text.size()));
  // The face is reset so the command key and the next item are not drawn in this item's style.
  TextFace(normal);
  if (item.command) {
    const char keys[] = {char(commandMark), char(item.command)};
    // The command mark and key start 26 pixels in from the right edge, inside the command column
    // that measure reserved.
    MoveTo(short(r.right - kCommandColumn + 4), baseline);
    DrawText(keys, 0, 2);
  }
}

void drawShown() {
  const Shown& s = shown();
  if (!s.menu) return;
  TextFont(systemFont);
  TextSize(12);
  Rect shadow = s.frame;
  // The shadow rect is offset by 1 and grown by 1. The erased, framed rect drawn over it leaves
  // the shadow showing only below and to the right.
  OffsetRect(&shadow, 1, 1);
  InsetRect(&shadow, -1, -1);
  PaintRect(&shadow);
  Rect frame = s.frame;
  InsetRect(&frame, -1, -1);
  EraseRect(&frame);
  FrameRect(&frame);
  for (std::size_t i = 0; i < s.menu->items.size(); ++i)
    drawItem(*s.menu, s.menu->items[i], itemRect(s.frame, short(i + 1)));
  // The color is reset to black so later drawing is not left gray by a disabled last item.
  RGBForeColor(&kBlack);
  if (s.highlighted) {
    Rect r = itemRect(s.frame, s.highlighted);
    InvertRect(&r);
  }
}

// The enabled item under the point (global), or 0.
short enabledItemAt(Point where) {
  const Shown& s = shown();
  if (!PtInRect(where, &s.frame)) return 0;
  // With frame.top 50 and where.v 70, the item is 20/16+1 = 2. PtInRect excludes the bottom edge,
  // so the number never exceeds the count and itemOf is not null.
  short item = short((where.v - s.frame.top) / kItemHeight + 1);
  return IsMenuItemEnabled(toRef(s.menu), MenuItemIndex(item)) && !itemOf(toRef(s.menu), item)->separator() ? item : 0;
}

void highlightUnderMouse() {
  short item = enabledItemAt(events::mouseLocation());
  // A redraw is requested only when the highlighted item changes; the overlay then draws the new
  // highlight.
  if (item == shown().highlighted) return;
  shown().highlighted = item;
  quickdraw::noteDrawing();
}

// Blocks until the mouse button goes down.
void waitForPress() {
  EventRecord e;
  // Each wait lasts up to 60 ticks, and the loop repeats until a mouse-down event arrives.
  while (!WaitNextEvent(mDownMask, &e, 60, nullptr)) {
  }
}

}  // namespace

namespace platform::menus {

void measure(Menu& menu) {
  short widest = 0;
  bool commands = false;
  withSystemFont([&] {
    for (const MenuItem& item : menu.items) {
      TextFace(item.style);
      widest = std::max(widest, TextWidth(item.text.data(), 0, short(item.text.size())));
      commands = commands || item.command;
    }
  });
  // With a widest text of 60 and at least one command key, the width is 14+60+12+30 = 116. The
  // height is 16 per item.
  menu.width = short(kMarkColumn + widest + kRightMargin + (commands ? kCommandColumn : 0));
  menu.height = short(kItemHeight * short(menu.items.size()));
}

std::optional<Rect> shownItemBounds(short item) {
  const Shown& s = shown();
  // Returns nothing when no menu is shown or the item is outside 1...count.
  if (!s.menu || item < 1 || std::size_t(item) > s.menu->items.size()) return std::nullopt;
  return itemRect(s.frame, item);
}

MenuRef shownMenu() { return toRef(shown().menu); }

}  // namespace platform::menus

void CalcMenuSize(MenuRef theMenu) {
  if (theMenu) measure(*toMenu(theMenu));
}

SInt16 GetMenuWidth(MenuRef menu) { return menu ? toMenu(menu)->width : 0; }
SInt16 GetMenuHeight(MenuRef menu) { return menu ? toMenu(menu)->height : 0; }

// Tracking runs while the button is held, pressing first if needed; the release picks the item,
// and the overlay is removed before returning.
long PopUpMenuSelect(MenuRef menu, short top, short left, short popUpItem) {
  Menu* m = toMenu(menu);
  if (!m || m->items.empty()) return 0;
  measure(*m);
  // Item popUpItem lies at `top`; the whole menu stays on the screen below the menu bar.
  short first = short(top - (std::clamp<short>(popUpItem, 1, short(m->items.size())) - 1) * kItemHeight);
  // The upper bound is raised to at least the lower one, which std::clamp requires; a menu taller
  // than the screen then starts just below the menu bar.
  first = std::clamp<short>(first, windows::kMenuBarHeight + 1,
                            short(std::max(windows::kMenuBarHeight + 1, quickdraw::kScreenHeight - m->height - 2)));
  left = std::clamp<short>(left, 1, short(std::max(1, quickdraw::kScreenWidth - m->width - 2)));
  shown() = {m, {first, left, short(first + m->height), short(left + m->width)}, 0};
  windows::setOverlay(drawShown);
  if (!Button()) waitForPress();
  highlightUnderMouse();
  while (WaitMouseUp()) highlightUnderMouse();
  // The item under the mouse at release; 0 when outside the menu, disabled or a separator.
  short chosen = enabledItemAt(events::mouseLocation());
  shown() = {};
  windows::setOverlay(nullptr);
  // The menu ID goes in the high word and the item in the low word: ID 128, item 2 gives 8388610.
  return chosen ? long(m->id) << 16 | chosen : 0;
}
