/*
 * Sizes a static text pane to fit its own text when it is created. The text's width and line
 * height are measured with the pane's text traits, and the frame is resized to that before the
 * base class finishes.
 */
#include "setui/newer/RcStaticText.h"

#include "TextEdit.h"
#include "UTextTraits.h"

namespace setui {
namespace {

constexpr SInt16 kMargin = 6;

}  // namespace

void C_RcStaticText::_calcTextFrame(Rect& frame, const unsigned char* text) const {
  SInt32 left;
  SInt32 top;
  SInt16 width;
  SInt16 height;
  GetFrameLocation(left, top);
  GetFrameSize(width, height);
  frame = {SInt16(top), SInt16(left), SInt16(top + height), SInt16(left + width)};
  // Empty or null text gives a zero-size rectangle at the frame's top-left, so the pane shrinks to
  // nothing.
  if (text == nullptr || text[0] == 0) {
    frame.right = frame.left;
    frame.bottom = frame.top;
    return;
  }
  GrafPtr saved;
  GetPort(&saved);
  if (WindowRef window = GetMacWindow()) SetPortWindowPort(window);
  SInt16 justification = UTextTraits::SetPortTextTraits(GetTextTraitsID());
  SInt16 textWidth = StringWidth(text);
  FontInfo font{};
  GetFontInfo(&font);
  SetPort(saved);
  frame.bottom = SInt16(frame.top + font.ascent + font.descent + font.leading);
  // Each case gives a width of text width plus 6. For a 100-wide frame and 40-wide text, centring
  // moves left by (100-46)>>1 = 27.
  switch (justification) {
    case teFlushRight:
      frame.left = SInt16(frame.right - textWidth - 2 * kMargin);
      frame.right = SInt16(frame.right - kMargin);
      break;
    case teCenter:
      frame.left = SInt16(frame.left + (((frame.right - frame.left) - (textWidth + kMargin)) >> 1));
      frame.right = SInt16(frame.left + textWidth + kMargin);
      break;
    default:
      frame.left = SInt16(frame.left + kMargin);
      frame.right = SInt16(frame.left + textWidth + kMargin);
      break;
  }
}

void C_RcStaticText::FinishCreateSelf() {
  Str255 text;
  GetDescriptor(text);
  Rect fitted;
  _calcTextFrame(fitted, text);
  SInt16 width;
  SInt16 height;
  GetFrameSize(width, height);
  ResizeFrameBy(SInt16(fitted.right - fitted.left - width), SInt16(fitted.bottom - fitted.top - height), false);
  LStaticText::FinishCreateSelf();
}

}  // namespace setui
