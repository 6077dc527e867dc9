// The QuickDraw globals: the screen and the standard patterns.
#include "QuickDraw.h"
#include "platform/quickdraw/Screen.h"

using namespace platform::quickdraw;

namespace {

// Writes the 8 rows by alternating two bytes, even rows first. This covers the standard patterns,
// whose rows repeat every two lines.
Pattern* copyPattern(Pattern* out, UInt8 even, UInt8 odd) {
  for (int row = 0; row < 8; ++row) out->pat[row] = row % 2 == 0 ? even : odd;
  return out;
}

}  // namespace

BitMap* GetQDGlobalsScreenBits(BitMap* screenBits) {
  *screenBits = {nullptr, 0, {0, 0, SInt16(kScreenHeight), SInt16(kScreenWidth)}};
  return screenBits;
}

Pattern* GetQDGlobalsBlack(Pattern* black) { return copyPattern(black, 0xFF, 0xFF); }
Pattern* GetQDGlobalsWhite(Pattern* white) { return copyPattern(white, 0x00, 0x00); }
// 0xAA and 0x55 are each other's bit complement, so neighbouring pixels alternate in both
// directions.
Pattern* GetQDGlobalsGray(Pattern* gray) { return copyPattern(gray, 0xAA, 0x55); }
Pattern* GetQDGlobalsLightGray(Pattern* ltGray) { return copyPattern(ltGray, 0x88, 0x22); }
Pattern* GetQDGlobalsDarkGray(Pattern* dkGray) { return copyPattern(dkGray, 0x77, 0xDD); }
