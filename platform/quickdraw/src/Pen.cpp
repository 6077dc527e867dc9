// The pen and the colours of the current port.
#include "Port.h"
#include "QuickDraw.h"

using namespace platform::quickdraw;

namespace {

constexpr Pattern kBlack{{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};

// Maps the eight named colour constants to 16-bit RGB; any other value gives `otherwise`.
RGBColor namedColour(long color, RGBColor otherwise) {
  switch (color) {
    case blackColor:
      return {0, 0, 0};
    case whiteColor:
      return {0xFFFF, 0xFFFF, 0xFFFF};
    case redColor:
      return {0xFFFF, 0, 0};
    case greenColor:
      return {0, 0xFFFF, 0};
    case blueColor:
      return {0, 0, 0xFFFF};
    case cyanColor:
      return {0, 0xFFFF, 0xFFFF};
    case magentaColor:
      return {0xFFFF, 0, 0xFFFF};
    case yellowColor:
      return {0xFFFF, 0xFFFF, 0};
    default:
      return otherwise;
  }
}

}  // namespace

void PenSize(short width, short height) {
  // Point stores the vertical component first, so height precedes width.
  if (Port* port = currentPort()) port->pen.pnSize = {height, width};
}

void PenMode(short mode) {
  if (Port* port = currentPort()) port->pen.pnMode = mode;
}

void PenPat(const Pattern* pat) {
  if (Port* port = currentPort()) port->pen.pnPat = *pat;
}

// Resets size, mode and pattern but keeps the pen location.
void PenNormal() {
  if (Port* port = currentPort()) {
    port->pen.pnSize = {1, 1};
    port->pen.pnMode = patCopy;
    port->pen.pnPat = kBlack;
  }
}

void GetPen(Point* pt) {
  if (Port* port = currentPort()) *pt = port->pen.pnLoc;
}

void GetPenState(PenState* pnState) {
  // Copies the whole pen, location included, so a GetPenState/SetPenState pair around drawing also
  // puts the pen back where it was.
  if (Port* port = currentPort()) *pnState = port->pen;
}

void SetPenState(const PenState* pnState) {
  if (Port* port = currentPort()) port->pen = *pnState;
}

void RGBForeColor(const RGBColor* color) {
  if (Port* port = currentPort()) port->fore = *color;
}

void RGBBackColor(const RGBColor* color) {
  if (Port* port = currentPort()) port->back = *color;
}

void GetForeColor(RGBColor* color) {
  if (Port* port = currentPort()) *color = port->fore;
}

void GetBackColor(RGBColor* color) {
  if (Port* port = currentPort()) *color = port->back;
}

// Every call here does nothing when there is no current port. An unknown colour constant makes the
// fore colour black.
void ForeColor(long color) {
  if (Port* port = currentPort()) port->fore = namedColour(color, {0, 0, 0});
}

void BackColor(long color) {
  // An unknown colour constant makes the back colour white.
  if (Port* port = currentPort()) port->back = namedColour(color, {0xFFFF, 0xFFFF, 0xFFFF});
}
