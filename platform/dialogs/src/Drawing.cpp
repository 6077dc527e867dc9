// Drawing a dialog's items and an alert's icon.
#include "Dialog.h"
#include "Fonts.h"

using namespace platform;
using namespace platform::dialogs;

namespace platform::dialogs {
namespace {

// Rect order is top, left, bottom, right: a 32 by 32 square whose top-left corner is at (20, 10).
constexpr Rect kIconBounds{10, 20, 42, 52};

struct IconLook {
  RGBColor fill;
  RGBColor mark;
  char symbol;
};

// Every icon other than stop and caution falls through to the blue 'i' look; drawAlertIcon returns
// before this for none.
IconLook lookOf(AlertIcon icon) {
  switch (icon) {
    case AlertIcon::stop:
      return {{0xD000, 0x1000, 0x1000}, {0xFFFF, 0xFFFF, 0xFFFF}, '!'};
    case AlertIcon::caution:
      return {{0xFFFF, 0xCC00, 0x0000}, {0x0000, 0x0000, 0x0000}, '!'};
    default:
      return {{0x2000, 0x5000, 0xC000}, {0xFFFF, 0xFFFF, 0xFFFF}, 'i'};
  }
}

// Stop: a red octagon; caution: a yellow triangle; note: a blue disc; each
// with its mark in the middle.
void fillShape(AlertIcon icon, const RGBColor& colour) {
  RGBForeColor(&colour);
  Rect r = kIconBounds;
  // The note's disc is the oval inscribed in the icon square.
  if (icon == AlertIcon::note) {
    PaintOval(&r);
    return;
  }
  PolyHandle shape = OpenPoly();
  // The triangle's apex is at the top middle; ClosePoly closes it from the bottom left back to the
  // apex.
  if (icon == AlertIcon::caution) {
    MoveTo(short((r.left + r.right) / 2), r.top);
    LineTo(r.right, r.bottom);
    LineTo(r.left, r.bottom);
  } else {
    // Each corner of the square is cut 9 pixels along both edges. With left 20 and top 10, the
    // first point is (29, 10).
    constexpr short cut = 9;
    MoveTo(short(r.left + cut), r.top);
    LineTo(short(r.right - cut), r.top);
    LineTo(r.right, short(r.top + cut));
    LineTo(r.right, short(r.bottom - cut));
    LineTo(short(r.right - cut), r.bottom);
    LineTo(short(r.left + cut), r.bottom);
    LineTo(r.left, short(r.bottom - cut));
    LineTo(r.left, short(r.top + cut));
  }
  ClosePoly();
  PaintPoly(shape);
  KillPoly(shape);
}

}  // namespace

// Saves the pen state and the foreground colour and restores them at the end. The font is left as
// the system font and the size is set to 0.
void drawAlertIcon(const Dialog& dialog) {
  if (dialog.icon == AlertIcon::none) return;
  IconLook look = lookOf(dialog.icon);
  PenState pen;
  GetPenState(&pen);
  RGBColor fore;
  GetForeColor(&fore);
  fillShape(dialog.icon, look.fill);
  RGBForeColor(&look.mark);
  TextFont(systemFont);
  TextSize(20);
  TextFace(bold);
  short width = CharWidth(look.symbol);
  // Centred horizontally: a symbol w wide starts at (20 + 52 - w) / 2, on a baseline at 42 - 7 =
  // 35.
  MoveTo(short((kIconBounds.left + kIconBounds.right - width) / 2), short(kIconBounds.bottom - 7));
  DrawChar(look.symbol);
  TextFace(normal);
  TextSize(0);
  RGBForeColor(&fore);
  SetPenState(&pen);
}

}  // namespace platform::dialogs

// Controls are drawn only within updateRgn. The alert icon and the colour icons of icon items are
// drawn in full each time, each colour icon loaded and disposed of on every call.
void UpdateDialog(DialogRef theDialog, RgnHandle updateRgn) {
  Dialog* d = toDialog(theDialog);
  if (!d) return;
  GrafPtr saved;
  GetPort(&saved);
  SetPortWindowPort(d->window);
  UpdateControls(d->window, updateRgn);
  drawAlertIcon(*d);
  for (const Item& item : d->items) {
    if (item.kind() != resources::kItemIcon) continue;
    if (CIconHandle icon = GetCIcon(item.resourceID)) {
      PlotCIcon(&item.bounds, icon);
      DisposeCIcon(icon);
    }
  }
  SetPort(saved);
}

// Updates with a region covering the whole port, so every item is drawn.
void DrawDialog(DialogRef theDialog) {
  Dialog* d = toDialog(theDialog);
  if (!d) return;
  Rect all;
  GetWindowPortBounds(d->window, &all);
  RgnHandle region = NewRgn();
  RectRgn(region, &all);
  UpdateDialog(theDialog, region);
  DisposeRgn(region);
}
