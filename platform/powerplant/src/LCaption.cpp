/*
 * Caption pane that draws its Pascal-string text in its frame using its text traits, in grey when
 * disabled.
 */
#include "LCaption.h"

#include <cstring>

#include "LStream.h"
#include "UTextDrawing.h"
#include "UTextTraits.h"

LCaption::LCaption(LStream* stream) : LPane(stream) { *stream >> mText >> mTextTraitsID; }

StringPtr LCaption::GetDescriptor(Str255 outDescriptor) const {
  // This copies the length byte plus that many characters, at most 256 bytes.
  std::memcpy(outDescriptor, mText, mText[0] + 1u);
  return outDescriptor;
}

void LCaption::SetDescriptor(ConstStr255Param descriptor) {
  std::memcpy(mText, descriptor, descriptor[0] + 1u);
  Refresh();
}

void LCaption::DrawSelf() {
  Rect frame;
  // Nothing is drawn when the frame has no place in the port.
  if (!CalcPortFrameRect(frame)) return;
  EraseRect(&frame);
  // The foreground colour is saved so that the traits' colour or the grey does not outlast the
  // drawing.
  RGBColor ink;
  GetForeColor(&ink);
  SInt16 justification = UTextTraits::SetPortTextTraits(mTextTraitsID);
  if (!IsEnabled()) {
    constexpr RGBColor kDimmed{0x8000, 0x8000, 0x8000};
    RGBForeColor(&kDimmed);
  }
  // The text starts after the length byte.
  UTextDrawing::DrawWithJustification(reinterpret_cast<const char*>(mText + 1), mText[0], frame, justification);
  RGBForeColor(&ink);
}
