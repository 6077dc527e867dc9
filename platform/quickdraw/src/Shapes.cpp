/*
 * Turns rectangles, ovals and rounded rectangles into one run of pixels per row, then paints those
 * runs in the current port. fillSpans takes each row of the shape. frameSpans takes each row of
 * the shape minus the same row of the shape inset by the pen size. drawSpans picks the port's pen,
 * erase, invert or pattern paint from the verb and hands the runs to a Canvas. The QuickDraw calls
 * at the end only wrap drawShape, and the region calls turn each box of a region into runs first.
 */
#include "Shapes.h"

#include <algorithm>
#include <cmath>

#include "QuickDraw.h"
#include "platform/quickdraw/Ports.h"

namespace platform::quickdraw {
namespace {

// The pixels whose centres lie within half a width `half` of `centre`.
Span centredRun(int y, double centre, double half) {
  // Pixel x is covered when its centre x+0.5 lies in [centre-half, centre+half]; right is
  // exclusive. Example: centre 5 and half 2 give ceil(2.5)=3 and floor(6.5)+1=7, so pixels 3 to 6.
  return {y, int(std::ceil(centre - half - 0.5)), int(std::floor(centre + half - 0.5)) + 1};
}

Span ovalRow(const Box& b, int y) {
  double ry = (b.bottom - b.top) / 2.0;
  double rx = (b.right - b.left) / 2.0;
  // t is the vertical distance of the row's centre from the oval's centre, in units of the
  // vertical radius.
  double t = (y + 0.5 - (b.top + ry)) / ry;
  if (std::abs(t) >= 1) return {y, 0, 0};
  // Example: for box {0,0,10,10} and y=0, t=-0.9 and the half width is about 2.18, so the run is
  // [3,7).
  return centredRun(y, b.left + rx, rx * std::sqrt(1 - t * t));
}

Span roundRectRow(const Box& b, int y, int ovalWidth, int ovalHeight) {
  // The corner ovals are limited to the box's size; a and c are their radii.
  double a = std::min(ovalWidth, b.right - b.left) / 2.0;
  double c = std::min(ovalHeight, b.bottom - b.top) / 2.0;
  double centre = y + 0.5;
  // dy stays 0 for rows between the two corner bands, and those rows use the full width.
  double dy = 0;
  if (centre < b.top + c)
    dy = b.top + c - centre;
  else if (centre > b.bottom - c)
    dy = centre - (b.bottom - c);
  if (a <= 0 || c <= 0 || dy == 0) return {y, b.left, b.right};
  double half = a * std::sqrt(std::max(0.0, 1 - (dy / c) * (dy / c)));
  // Example: for box {0,0,10,10} with 4x4 corners and y=0, dy=1.5 and the half width is about
  // 1.32, so the run is [1,9).
  return {y, int(std::ceil(b.left + a - half - 0.5)), int(std::floor(b.right - a + half - 0.5)) + 1};
}

}  // namespace

Span Shape::row(int y) const {
  // Rows outside the box give an empty run.
  if (y < box.top || y >= box.bottom || box.empty()) return {y, 0, 0};
  switch (kind) {
    case Kind::rect:
      return {y, box.left, box.right};
    case Kind::oval:
      return ovalRow(box, y);
    case Kind::roundRect:
      return roundRectRow(box, y, ovalWidth, ovalHeight);
  }
  return {y, 0, 0};
}

Shape Shape::inset(int dh, int dv) const {
  Box b{box.top + dv, box.left + dh, box.bottom - dv, box.right - dh};
  // The corner diameters shrink by twice the inset, with zero as the floor; an inset that empties
  // the box gives empty rows.
  return {kind, b.empty() ? Box{} : b, std::max(0, ovalWidth - 2 * dh), std::max(0, ovalHeight - 2 * dv)};
}

SpanList fillSpans(const Shape& shape) {
  SpanList out;
  for (int y = shape.box.top; y < shape.box.bottom; ++y) {
    Span s = shape.row(y);
    out.add(y, s.left, s.right);
  }
  return out;
}

SpanList frameSpans(const Shape& shape, Point pen) {
  // A pen that is zero or negative in either direction draws nothing.
  if (pen.h <= 0 || pen.v <= 0) return {};
  Shape inner = shape.inset(pen.h, pen.v);
  SpanList out;
  for (int y = shape.box.top; y < shape.box.bottom; ++y) {
    Span outer = shape.row(y);
    Span hole = inner.row(y);
    // An empty inner row, as in the top and bottom pen.v rows, draws the whole outer row.
    if (hole.left >= hole.right) {
      out.add(y, outer.left, outer.right);
    } else {
      // The min and max keep both side pieces inside the outer row. Example: a 10x10 rect with a
      // 1x1 pen splits row 5 into [0,1) and [9,10).
      out.add(y, outer.left, std::min(hole.left, outer.right));
      out.add(y, std::max(hole.right, outer.left), outer.right);
    }
  }
  return out;
}

void drawSpans(SpanList& spans, Verb verb, const Pattern* pattern) {
  Port* port = currentPort();
  if (!port) return;
  // Frame and paint use the port's pen unchanged.
  Paint paint = Paint::pen(*port);
  switch (verb) {
    case Verb::frame:
    case Verb::paint:
      break;
    case Verb::erase:
      paint = Paint::erase(*port);
      break;
    case Verb::invert:
      paint = Paint::invert();
      break;
    case Verb::fill:
      // For fill, pattern must not be null.
      paint = Paint::fill(*port, *pattern);
      break;
  }
  Canvas(*port).paint(spans, paint);
}

void drawShape(const Shape& shape, Verb verb, const Pattern* pattern) {
  Port* port = currentPort();
  if (!port) return;
  // Only frame depends on the pen size.
  SpanList spans = verb == Verb::frame ? frameSpans(shape, port->pen.pnSize) : fillSpans(shape);
  drawSpans(spans, verb, pattern);
}

}  // namespace platform::quickdraw

using namespace platform::quickdraw;

namespace {

Shape rectShape(const Rect* r) { return {Shape::Kind::rect, Box::of(*r)}; }
Shape ovalShape(const Rect* r) { return {Shape::Kind::oval, Box::of(*r)}; }
// w and h are the full width and height of the corner ovals, not their radii.
Shape roundShape(const Rect* r, short w, short h) { return {Shape::Kind::roundRect, Box::of(*r), w, h}; }

}  // namespace

void FrameRect(const Rect* r) { drawShape(rectShape(r), Verb::frame); }
void PaintRect(const Rect* r) { drawShape(rectShape(r), Verb::paint); }
void EraseRect(const Rect* r) { drawShape(rectShape(r), Verb::erase); }
void InvertRect(const Rect* r) { drawShape(rectShape(r), Verb::invert); }
void FillRect(const Rect* r, const Pattern* pat) { drawShape(rectShape(r), Verb::fill, pat); }

void FrameOval(const Rect* r) { drawShape(ovalShape(r), Verb::frame); }
void PaintOval(const Rect* r) { drawShape(ovalShape(r), Verb::paint); }
void EraseOval(const Rect* r) { drawShape(ovalShape(r), Verb::erase); }
void InvertOval(const Rect* r) { drawShape(ovalShape(r), Verb::invert); }
void FillOval(const Rect* r, const Pattern* pat) { drawShape(ovalShape(r), Verb::fill, pat); }

void FrameRoundRect(const Rect* r, short w, short h) { drawShape(roundShape(r, w, h), Verb::frame); }
void PaintRoundRect(const Rect* r, short w, short h) { drawShape(roundShape(r, w, h), Verb::paint); }
void EraseRoundRect(const Rect* r, short w, short h) { drawShape(roundShape(r, w, h), Verb::erase); }
void InvertRoundRect(const Rect* r, short w, short h) { drawShape(roundShape(r, w, h), Verb::invert); }
void FillRoundRect(const Rect* r, short w, short h, const Pattern* pat) {
  drawShape(roundShape(r, w, h), Verb::fill, pat);
}

namespace {

void drawRegion(RgnHandle rgn, Verb verb, const Pattern* pattern = nullptr) {
  SpanList spans;
  // Region boxes are disjoint, so each pixel enters the span list once.
  for (const Box& b : regionOf(rgn).boxes()) spans.addBox(b);
  drawSpans(spans, verb, pattern);
}

}  // namespace

void PaintRgn(RgnHandle rgn) { drawRegion(rgn, Verb::paint); }
void EraseRgn(RgnHandle rgn) { drawRegion(rgn, Verb::erase); }
void InvertRgn(RgnHandle rgn) { drawRegion(rgn, Verb::invert); }
void FillRgn(RgnHandle rgn, const Pattern* pat) { drawRegion(rgn, Verb::fill, pat); }
