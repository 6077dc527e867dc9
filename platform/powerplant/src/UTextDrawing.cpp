/*
 * Draws text wrapped and justified in a box through TETextBox. Null text or a non-positive length
 * draws nothing.
 */
#include "UTextDrawing.h"

#include "TextEdit.h"

namespace UTextDrawing {

void DrawWithJustification(const char* text, SInt32 length, const Rect& box, SInt16 justification) {
  if (text == nullptr || length <= 0) return;
  TETextBox(text, length, &box, justification);
}

}  // namespace UTextDrawing
