// The classic look the kinds share: one-pixel black lines on white, gray for
// what is dimmed, titles in the system font.
#pragma once

#include <string_view>

#include "Control.h"

namespace platform::controls {

// Draws into the control's window: sets its port with a normal pen, black
// on white and the control's font (the system font, 12 pixels, unless its
// font style says otherwise), and restores all of it at the end.
class DrawingScope {
 public:
  explicit DrawingScope(const Control& c);
  ~DrawingScope();
  DrawingScope(const DrawingScope&) = delete;
  DrawingScope& operator=(const DrawingScope&) = delete;

 private:
  GrafPtr saved_;
  GrafPtr port_;
  PenState pen_;
  RGBColor fore_;
  RGBColor back_;
  short font_;
  Style face_;
  short size_;
};

constexpr RGBColor kBlack{0, 0, 0};
constexpr RGBColor kWhite{0xFFFF, 0xFFFF, 0xFFFF};
constexpr RGBColor kDimGray{0x8000, 0x8000, 0x8000};
constexpr RGBColor kLightGray{0xDDDD, 0xDDDD, 0xDDDD};

// Black, or gray when the control does not respond.
void useInkOf(const Control& c);
bool pressed(const Control& c);

// The baseline that centres one line of the current font in `box`.
short baselineIn(const Rect& box);
// One line of text in `box`, clipped to it, placed by `just` (teFlushLeft,
// teCenter, teFlushRight), vertically centred.
void drawLine(std::string_view text, const Rect& box, short just);

// The box of a check box or radio button (a square or a circle, framed
// thicker while pressed) with its mark for the control's value: a cross or a
// dot for on, a dash for mixed.
constexpr short kMarkBox = 12;
void drawMarkBox(const Control& c, const Rect& box, bool round);

// The bounds inset as a Rect.
Rect inset(Rect r, short dh, short dv);

}  // namespace platform::controls
