// The packaged sans font, rendered by FreeType: glyphs of MacRoman bytes at a
// pixel size, kept once rendered. Thread-safe.
#pragma once

#include <cstdint>
#include <vector>

namespace platform::quickdraw {

struct Glyph {
  int advance = 0;  // whole pixels the pen moves on
  int left = 0;     // from the pen to the bitmap's first column
  int top = 0;      // from the baseline up to the bitmap's first row
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> coverage;  // width x height, 0..255
};

struct FontMetrics {
  int ascent;
  int descent;
  int leading;
  int widestAdvance;
};

// The size QuickDraw draws for size 0, and the largest it draws.
constexpr int kDefaultTextSize = 12;
constexpr int kLargestTextSize = 255;

// The glyph of a MacRoman byte; bytes without a character (controls other than
// the menu marks) give an empty glyph of advance 0. Stays valid for the process.
const Glyph& glyphOf(unsigned char macRoman, bool bold, int pixelSize);
FontMetrics fontMetrics(bool bold, int pixelSize);

}  // namespace platform::quickdraw
