/*
 * Finds where a control shows a value by asking its kind; by default that point is the centre of
 * the bounds.
 */
#include "Control.h"
#include "platform/controls/ControlGeometry.h"

namespace platform::controls {

Point Behaviour::valuePoint(const Control& c, SInt32) const {
  // Point takes v first: bounds (10, 20, 30, 60) give {20, 40}.
  return {short((c.bounds.top + c.bounds.bottom) / 2), short((c.bounds.left + c.bounds.right) / 2)};
}

Point valuePoint(ControlRef control, SInt32 value) {
  Control* c = toControl(control);
  return c ? c->behaviour->valuePoint(*c, value) : Point{0, 0};
}

}  // namespace platform::controls
