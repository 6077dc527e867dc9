// Font numbers. Every font number draws with the same packaged sans font
// (DejaVu Sans; bold from DejaVu Sans Bold): the numbers are kept so that text
// traits and resources can name them.
#pragma once

#include "MacTypes.h"

enum : SInt16 {
  systemFont = 0,
  applFont = 1,
};

// Menu and list marks: characters below 0x20 that draw a symbol.
enum : unsigned char {
  commandMark = 0x11,
  checkMark = 0x12,
  diamondMark = 0x13,
};
