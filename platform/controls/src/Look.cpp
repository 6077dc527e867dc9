#include "Look.h"

#include "Fonts.h"
#include "TextEdit.h"
#include "platform/quickdraw/ClipScope.h"

namespace platform::controls {

DrawingScope::DrawingScope(const Control& c) : port_(GetWindowPort(c.window)) {
  GetPort(&saved_);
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
  SetPort(saved_);
}

void useInkOf(const Control& c) { RGBForeColor(c.responsive() ? &kBlack : &kDimGray); }

bool pressed(const Control& c) { return c.hilite > kControlNoPart && c.hilite < kControlDisabledPart; }

short baselineIn(const Rect& box) {
  FontInfo info;
  GetFontInfo(&info);
  return short(box.top + (box.bottom - box.top - info.ascent - info.descent) / 2 + info.ascent);
}

void drawLine(std::string_view text, const Rect& box, short just) {
  quickdraw::ClipScope clip(box);
  short width = TextWidth(text.data(), 0, short(text.size()));
  short left = box.left;
  if (just == teCenter) left = short(box.left + (box.right - box.left - width) / 2);
  if (just == teFlushRight) left = short(box.right - width);
  MoveTo(left, baselineIn(box));
  DrawText(text.data(), 0, short(text.size()));
}

Rect inset(Rect r, short dh, short dv) {
  InsetRect(&r, dh, dv);
  return r;
}

}  // namespace platform::controls
