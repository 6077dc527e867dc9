/*
 * Implements the shared classic look: a scope that sets up and later restores the window port's
 * drawing state, plus helpers for ink, one-line text and check-box marks.
 */
#include "Look.h"

#include "Fonts.h"
#include "TextEdit.h"
#include "platform/quickdraw/ClipScope.h"

namespace platform::controls {

DrawingScope::DrawingScope(const Control& c) : port_(GetWindowPort(c.window)) {
  GetPort(&saved_);
  // Pen, colours and font are read after SetPort, so they are the window port's state.
  SetPort(port_);
  GetPenState(&pen_);
  GetForeColor(&fore_);
  GetBackColor(&back_);
  font_ = GetPortTextFont(port_);
  face_ = GetPortTextFace(port_);
  size_ = GetPortTextSize(port_);
  PenNormal();
  RGBForeColor(&kBlack);
  RGBBackColor(&kWhite);
  const ControlFontStyleRec& style = c.style;
  TextFont(style.flags & kControlUseFontMask ? style.font : short(systemFont));
  TextFace(style.flags & kControlUseFaceMask ? StyleParameter(style.style) : StyleParameter(normal));
  TextSize(style.flags & kControlUseSizeMask ? style.size : 12);
}

DrawingScope::~DrawingScope() {
  SetPenState(&pen_);
  RGBForeColor(&fore_);
  RGBBackColor(&back_);
  TextFont(font_);
  TextFace(face_);
  TextSize(size_);
  // The caller's port comes back last, after the drawing state above has been restored.
  SetPort(saved_);
}

void useInkOf(const Control& c) { RGBForeColor(c.responsive() ? &kBlack : &kDimGray); }

// A control counts as pressed while a real part is hilited: above kControlNoPart and below
// kControlDisabledPart.
bool pressed(const Control& c) { return c.hilite > kControlNoPart && c.hilite < kControlDisabledPart; }

short baselineIn(const Rect& box) {
  FontInfo info;
  GetFontInfo(&info);
  // Centres ascent plus descent in the box. With top 10, bottom 30, ascent 12 and descent 3, this
  // gives 10 + 5/2 + 12 = 24.
  return short(box.top + (box.bottom - box.top - info.ascent - info.descent) / 2 + info.ascent);
}

void drawLine(std::string_view text, const Rect& box, short just) {
  quickdraw::ClipScope clip(box);
  short width = TextWidth(text.data(), 0, short(text.size()));
  short left = box.left;
  // For centred text, a box from 0 to 100 and a width of 40 start the text at 30.
  if (just == teCenter) left = short(box.left + (box.right - box.left - width) / 2);
  if (just == teFlushRight) left = short(box.right - width);
  MoveTo(left, baselineIn(box));
  DrawText(text.data(), 0, short(text.size()));
}

void drawMarkBox(const Control& c, const Rect& box, bool round) {
  if (pressed(c)) PenSize(2, 2);
  round ? FrameOval(&box) : FrameRect(&box);
  PenNormal();
  // Mixed is tested first because its value is non-zero too.
  if (c.value == kControlCheckBoxMixedValue) {
    short middle = short((box.top + box.bottom) / 2 - 1);
    Rect dash = {middle, short(box.left + 3), short(middle + 2), short(box.right - 3)};
    PaintRect(&dash);
  } else if (c.value != 0 && round) {
    Rect dot = inset(box, 3, 3);
    PaintOval(&dot);
  } else if (c.value != 0) {
    MoveTo(box.left, box.top);
    // The diagonals end one pixel in from right and bottom, since the QuickDraw pen hangs below
    // and right of its point.
    LineTo(short(box.right - 1), short(box.bottom - 1));
    MoveTo(short(box.right - 1), box.top);
    LineTo(box.left, short(box.bottom - 1));
  }
}

Rect inset(Rect r, short dh, short dv) {
  InsetRect(&r, dh, dv);
  return r;
}

}  // namespace platform::controls
