// Which part of which window lies under a point.
#include "Frames.h"
#include "platform/windows/Screen.h"

using namespace platform::windows;

namespace {

WindowPartCode partOf(const Window& w, Point p) {
  FrameParts parts = framePartsOf(w);
  if (parts.content.contains(p.h, p.v)) return inContent;
  // An inactive window's close box counts as frame.
  if (w.active && parts.closeBox.contains(p.h, p.v)) return inGoAway;
  return parts.movable ? inDrag : inStructure;
}

}  // namespace

WindowPartCode FindWindow(Point thePoint, WindowRef* window) {
  if (window) *window = nullptr;
  // The menu bar wins over any window reaching into its rows.
  if (thePoint.v >= 0 && thePoint.v < kMenuBarHeight) return inMenuBar;
  // Windows are checked front to back, so the first visible frame containing the point belongs to
  // the topmost window.
  for (const auto& w : manager().windows) {
    if (!w->visible || !framePartsOf(*w).structure.contains(thePoint.h, thePoint.v)) continue;
    if (window) *window = toWindowRef(w.get());
    return partOf(*w, thePoint);
  }
  return inDesk;
}
