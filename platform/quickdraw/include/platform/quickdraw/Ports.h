// Ports for the areas above QuickDraw: the Window Manager makes one per window
// and one on the screen it composes.
#pragma once

#include <cstdint>

#include "QuickDraw.h"
#include "platform/quickdraw/PixelBuffer.h"
#include "platform/quickdraw/Region.h"

namespace platform::quickdraw {

// A port drawing into `pixels`, which the caller owns and keeps alive (and at
// the port's size) while the port lives. The port starts as a fresh port: the
// whole buffer visible, clip wide open, origin (0, 0), pen normal, black on
// white, system font at the default size. `owner` is handed back by portOwner
// (the window of a window's port).
GrafPtr newPort(PixelBuffer* pixels, void* owner);
// The current port becomes nullptr when it was this one.
void disposePort(GrafPtr port);
void* portOwner(GrafPtr port);
PixelBuffer& portPixels(GrafPtr port);
// After the buffer changed size: the visible region is the whole buffer again.
void portResized(GrafPtr port);
// Where the port's top-left pixel lies on the screen (for GlobalToLocal).
void setPortScreenPosition(GrafPtr port, Point topLeft);
// The visible region in buffer coordinates (pixel (0, 0) at the top left).
const Region& portVisibleRegion(GrafPtr port);
void setPortVisibleRegion(GrafPtr port, const Region& visible);
// Local coordinates of the port's top-left pixel (SetOrigin).
Point portOrigin(GrafPtr port);

// The region behind a region handle.
Region& regionOf(RgnHandle rgn);

// A counter that moves whenever any port draws: the display shows a new
// picture only when it has moved.
std::uint64_t drawingCount();
void noteDrawing();

}  // namespace platform::quickdraw
