// Mouse-tracking loops of the Window Manager: dragging a window and its close box.
#include "Frames.h"
#include "platform/events/Input.h"
#include "platform/quickdraw/Ports.h"

using namespace platform;
using namespace platform::windows;

namespace {

void showOutline(std::optional<Box> outline) {
  manager().dragOutline = outline;
  quickdraw::noteDrawing();
}

}  // namespace

void DragWindow(WindowRef window, Point startPt, const Rect* boundsRect) {
  Window* w = toWindow(window);
  // Sampled when the drag starts, so a command key pressed later does not matter.
  bool command = (events::heldModifiers() & cmdKey) != 0;
  Box limit = Box::of(*boundsRect);
  Box structure = framePartsOf(*w).structure;
  while (WaitMouseUp()) {
    Point p = events::mouseLocation();
    // The outline follows the mouse's offset from startPt and disappears while the mouse is
    // outside the limit.
    showOutline(limit.contains(p.h, p.v) ? std::optional(structure.offset(p.h - startPt.h, p.v - startPt.v))
                                         : std::nullopt);
  }
  showOutline(std::nullopt);
  Point end = events::mouseLocation();
  // Content at (h 100, v 50), pressed at (120, 60) and released at (150, 80), moves to (130, 70).
  // MoveWindow is told not to select; the selection below happens even when nothing moved.
  if (limit.contains(end.h, end.v) && (end.h != startPt.h || end.v != startPt.v))
    MoveWindow(window, short(w->contentTopLeft.h + end.h - startPt.h), short(w->contentTopLeft.v + end.v - startPt.v),
               false);
  if (!command) SelectWindow(window);
}

Boolean TrackGoAway(WindowRef window, Point /*thePt*/) {
  while (WaitMouseUp()) {
  }
  Point end = events::mouseLocation();
  return framePartsOf(*toWindow(window)).closeBox.contains(end.h, end.v);
}
