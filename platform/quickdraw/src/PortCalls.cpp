// The current port's coordinates and clipping.
#include "Port.h"
#include "QuickDraw.h"
#include "platform/quickdraw/Ports.h"

using namespace platform::quickdraw;

void SetOrigin(short h, short v) {
  // Only local coordinates move. Since the clip is kept in local coordinates, the same clip now
  // covers different buffer pixels.
  if (Port* port = currentPort()) port->origin = {v, h};
}

Rect* GetPortBounds(CGrafPtr port, Rect* rect) {
  *rect = toPort(port)->bounds().toRect();
  return rect;
}

RgnHandle GetPortVisibleRegion(CGrafPtr port, RgnHandle visRgn) {
  Port* p = toPort(port);
  // The visible region is kept in buffer coordinates and shifted by the origin into local ones;
  // with origin h 10, buffer column 0 becomes local 10.
  Region local = p->visible;
  local.offset(p->origin.h, p->origin.v);
  regionOf(visRgn) = local;
  return visRgn;
}

void GlobalToLocal(Point* pt) {
  if (Port* port = currentPort()) {
    // Global to local subtracts the screen position and adds the origin: global h 130, screen h
    // 100, origin h 0 gives local 30.
    pt->h = SInt16(pt->h - port->screenPosition.h + port->origin.h);
    pt->v = SInt16(pt->v - port->screenPosition.v + port->origin.v);
  }
}

void LocalToGlobal(Point* pt) {
  if (Port* port = currentPort()) {
    pt->h = SInt16(pt->h + port->screenPosition.h - port->origin.h);
    pt->v = SInt16(pt->v + port->screenPosition.v - port->origin.v);
  }
}

void ClipRect(const Rect* r) {
  // Replaces the whole clip with one local rectangle.
  if (Port* port = currentPort()) port->clip = Region(Box::of(*r));
}

void GetClip(RgnHandle rgn) {
  if (Port* port = currentPort()) regionOf(rgn) = port->clip;
}

void SetClip(RgnHandle rgn) {
  if (Port* port = currentPort()) port->clip = regionOf(rgn);
}
