// What a port is behind its opaque GrafPtr.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "QuickDraw.h"
#include "platform/quickdraw/PixelBuffer.h"
#include "platform/quickdraw/Region.h"

namespace platform::quickdraw {

struct TextSettings {
  SInt16 font = 0;
  SInt16 size = 0;
  Style face = normal;
  SInt16 mode = srcOr;
};

class Port {
 public:
  Port(PixelBuffer* pixels, void* owner);

  PixelBuffer* pixels;
  void* owner;
  // Local coordinates of the top-left pixel, and where that pixel is on screen.
  Point origin{0, 0};
  Point screenPosition{0, 0};
  Region clip = Region::wideOpen();  // local coordinates
  Region visible;                    // buffer coordinates
  PenState pen;
  RGBColor fore{0, 0, 0};
  RGBColor back{0xFFFF, 0xFFFF, 0xFFFF};
  TextSettings text;
  // The polygon being recorded between OpenPoly and ClosePoly, and its points.
  PolyHandle recording = nullptr;
  std::optional<std::vector<Point>> polygon;

  Box bounds() const;  // the port rectangle in local coordinates
};

Port* toPort(GrafPtr port);
GrafPtr toGrafPtr(Port* port);
// The current port, or nullptr.
Port* currentPort();

}  // namespace platform::quickdraw
