// Text traits ('Txtr' resources): font, size, style, justification, mode and
// colour of the framework's text, set on the current port.
#pragma once

#include <string>

#include "PowerPlantTypes.h"
#include "QuickDraw.h"

struct TextTraitsRecord {
  SInt16 size = 12;
  SInt16 style = normal;
  SInt16 justification = 0;
  SInt16 mode = srcOr;
  RGBColor color{0, 0, 0};
  SInt16 fontNumber = 0;
  std::string fontName;
};

constexpr ResType ResType_TextTraits = FOUR_CHAR_CODE("Txtr");

namespace UTextTraits {

// 'Txtr' `id`: size s16, style s16, justification s16, mode s16, colour
// red/green/blue u16, font number s16, font name (Pascal string). A missing
// or short resource gives the defaults (the system font, 12 points, black).
TextTraitsRecord LoadTextTraits(ResIDT id);
// Sets the port's text from the traits; answers the justification.
SInt16 SetPortTextTraits(const TextTraitsRecord& traits);
SInt16 SetPortTextTraits(ResIDT id);

}  // namespace UTextTraits
