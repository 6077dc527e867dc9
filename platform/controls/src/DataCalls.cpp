// Control data tags: the font style every control has, the rest by kind.
#include "Control.h"
#include "MacErrors.h"
#include "TagData.h"

using namespace platform::controls;

OSErr SetControlData(ControlRef inControl, ControlPartCode inPart, ResType inTagName, Size inSize, const void* inData) {
  Control* c = toControl(inControl);
  if (!c) return paramErr;
  // Every control keeps the font style itself, so this tag never reaches the kind's behaviour. A
  // successful copy redraws the control.
  if (inTagName == kControlFontStyleTag) {
    OSErr status = copyIn(inSize, inData, c->style);
    if (status == noErr) c->redraw();
    return status;
  }
  return c->behaviour->setData(*c, inPart, inTagName, inSize, inData);
}

OSErr GetControlData(ControlRef inControl, ControlPartCode inPart, ResType inTagName, Size inBufferSize, void* inBuffer,
                     Size* outActualSize) {
  Control* c = toControl(inControl);
  if (!c) return paramErr;
  Size whole = 0;
  // whole gets the full size even when the buffer is too small, so a caller can size a second
  // call.
  OSErr status = inTagName == kControlFontStyleTag
                     ? copyOut(c->style, inBufferSize, inBuffer, &whole)
                     : c->behaviour->getData(*c, inPart, inTagName, inBufferSize, inBuffer, &whole);
  // outActualSize may be null.
  if (outActualSize) *outActualSize = whole;
  return status;
}

OSErr GetControlDataSize(ControlRef inControl, ControlPartCode inPart, ResType inTagName, Size* outMaxSize) {
  // A zero-size null buffer makes the kind only work out the size.
  return GetControlData(inControl, inPart, inTagName, 0, nullptr, outMaxSize);
}
