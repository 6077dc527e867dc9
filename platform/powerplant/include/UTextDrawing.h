// Drawing text in a box, wrapped at word boundaries and justified.
#pragma once

#include "MacTypes.h"

namespace UTextDrawing {

// Draws `length` bytes of `text` in `box` of the current port with its text
// settings; lines that do not fit below the box are clipped.
// `justification`: teFlushDefault, teCenter, teFlushRight or teFlushLeft.
void DrawWithJustification(const char* text, SInt32 length, const Rect& box, SInt16 justification);

}  // namespace UTextDrawing
