/*
 * Draws the pen's lines by stamping the pen rectangle at every point of an integer line walk. The
 * stamped shape is then painted through the port's clip with the pen's pattern and mode. While a
 * polygon is being recorded, moves and lines only collect points.
 */
#include "Lines.h"

#include <cstdlib>

#include "QuickDraw.h"

namespace platform::quickdraw {

void addPenLine(SpanList& shape, Point from, Point to, Point penSize) {
  // A pen with a zero or negative side draws nothing.
  if (penSize.h <= 0 || penSize.v <= 0) return;
  int x = from.h, y = from.v;
  int dx = std::abs(to.h - x), dy = -std::abs(to.v - y);
  int sx = x < to.h ? 1 : -1, sy = y < to.v ? 1 : -1;
  // Integer error walk in which dy is negative, so x and y can both step on a diagonal. From (0,0)
  // to (3,1) it stamps (0,0), (1,0), (2,1), (3,1).
  int error = dx + dy;
  while (true) {
    shape.addBox({y, x, y + penSize.v, x + penSize.h});
    if (x == to.h && y == to.v) break;
    int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x += sx;
    }
    if (twice <= dx) {
      error += dx;
      y += sy;
    }
  }
}

}  // namespace platform::quickdraw

using namespace platform::quickdraw;

void MoveTo(short h, short v) {
  Port* port = currentPort();
  if (!port) return;
  // Point is stored vertical first.
  port->pen.pnLoc = {v, h};
  // A move while recording starts a new polygon from here when none was drawn yet.
  if (port->polygon && port->polygon->size() <= 1) *port->polygon = {port->pen.pnLoc};
}

void Move(short dh, short dv) {
  if (Port* port = currentPort()) MoveTo(short(port->pen.pnLoc.h + dh), short(port->pen.pnLoc.v + dv));
}

void LineTo(short h, short v) {
  Port* port = currentPort();
  if (!port) return;
  Point from = port->pen.pnLoc;
  port->pen.pnLoc = {v, h};
  if (port->polygon) {
    // A LineTo right after OpenPoly, with no MoveTo, starts the polygon at the pen's previous
    // location.
    if (port->polygon->empty()) port->polygon->push_back(from);
    port->polygon->push_back(port->pen.pnLoc);
    return;
  }
  SpanList shape;
  addPenLine(shape, from, port->pen.pnLoc, port->pen.pnSize);
  // Stamps of a pen wider than one pixel overlap on neighbouring points, so the runs are merged
  // before painting.
  shape.normalize();
  Canvas(*port).paint(shape, Paint::pen(*port));
}

void Line(short dh, short dv) {
  if (Port* port = currentPort()) LineTo(short(port->pen.pnLoc.h + dh), short(port->pen.pnLoc.v + dv));
}
