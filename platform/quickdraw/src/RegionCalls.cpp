// Region handles over platform::quickdraw::Region.
#include "QuickDraw.h"
#include "platform/quickdraw/Ports.h"

using namespace platform::quickdraw;

namespace platform::quickdraw {

// A handle is a Region pointer cast to another type, so only handles returned by NewRgn may be
// passed here.
Region& regionOf(RgnHandle rgn) { return *reinterpret_cast<Region*>(rgn); }

}  // namespace platform::quickdraw

RgnHandle NewRgn() { return reinterpret_cast<RgnHandle>(new Region()); }

void DisposeRgn(RgnHandle rgn) { delete &regionOf(rgn); }

// This copies the value, so the two handles stay independent.
void CopyRgn(RgnHandle srcRgn, RgnHandle dstRgn) { regionOf(dstRgn) = regionOf(srcRgn); }

void SetEmptyRgn(RgnHandle rgn) { regionOf(rgn) = Region(); }

void RectRgn(RgnHandle rgn, const Rect* r) { regionOf(rgn) = Region(Box::of(*r)); }

void SetRectRgn(RgnHandle rgn, short left, short top, short right, short bottom) {
  // The call takes left, top, right, bottom, and the Box takes top, left, bottom, right.
  regionOf(rgn) = Region(Box{top, left, bottom, right});
}

void OffsetRgn(RgnHandle rgn, short dh, short dv) { regionOf(rgn).offset(dh, dv); }

void UnionRgn(RgnHandle srcRgnA, RgnHandle srcRgnB, RgnHandle dstRgn) {
  // The result is built before it is assigned, so dstRgn may be one of the two sources.
  regionOf(dstRgn) = regionOf(srcRgnA).united(regionOf(srcRgnB));
}

void SectRgn(RgnHandle srcRgnA, RgnHandle srcRgnB, RgnHandle dstRgn) {
  regionOf(dstRgn) = regionOf(srcRgnA).intersected(regionOf(srcRgnB));
}

void DiffRgn(RgnHandle srcRgnA, RgnHandle srcRgnB, RgnHandle dstRgn) {
  regionOf(dstRgn) = regionOf(srcRgnA).subtracted(regionOf(srcRgnB));
}

Boolean EmptyRgn(RgnHandle rgn) { return regionOf(rgn).empty(); }

// Compares the areas covered, not how the areas are split into boxes.
Boolean EqualRgn(RgnHandle rgnA, RgnHandle rgnB) { return regionOf(rgnA).sameAs(regionOf(rgnB)); }

Boolean PtInRgn(Point pt, RgnHandle rgn) { return regionOf(rgn).contains(pt.h, pt.v); }

Rect* GetRegionBounds(RgnHandle region, Rect* bounds) {
  *bounds = regionOf(region).bounds().toRect();
  return bounds;
}
