/*
 * Attachment that, on a draw-or-print message, erases the rectangle passed in ioParam with its own
 * color and then restores the port's previous background color.
 */
#include "LColorEraseAttachment.h"

LColorEraseAttachment::LColorEraseAttachment(const RGBColor& color, bool executeHost)
    : LAttachment(msg_DrawOrPrint, executeHost), mColor(color) {}

// The stream supplies the color as red, green and blue components.
LColorEraseAttachment::LColorEraseAttachment(LStream* stream) : LAttachment(stream), mColor{} {
  *stream >> mColor.red >> mColor.green >> mColor.blue;
}

void LColorEraseAttachment::ExecuteSelf(MessageT message, void* ioParam) {
  if (message != msg_DrawOrPrint || ioParam == nullptr) return;
  RGBColor saved;
  GetBackColor(&saved);
  RGBBackColor(&mColor);
  EraseRect(static_cast<const Rect*>(ioParam));
  RGBBackColor(&saved);
}
