// The packaged sans font, rendered by the drawing module: glyphs of MacRoman
// bytes at a pixel size, kept once rendered. Thread-safe.
#pragma once

#include "platform/drawing/DrawingModule.h"

namespace platform::quickdraw {

using drawing::FontMetrics;
using drawing::Glyph;

// The size QuickDraw draws for size 0, and the largest it draws.
constexpr int kDefaultTextSize = 12;
constexpr int kLargestTextSize = 255;

// The glyph of a MacRoman byte; bytes without a character (controls other than
// the menu marks) give an empty glyph of advance 0. Stays valid for the process.
const Glyph& glyphOf(unsigned char macRoman, bool bold, int pixelSize);
FontMetrics fontMetrics(bool bold, int pixelSize);

}  // namespace platform::quickdraw
