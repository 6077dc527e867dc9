// Polygons recorded from the pen's lines, filled by the even-odd rule.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "Lines.h"
#include "MacMemory.h"
#include "Shapes.h"

using namespace platform::quickdraw;

namespace {

// A polygon block is the header fields followed by the points, so the block's size alone fixes how
// many points there are.
constexpr Size kPolygonHeaderBytes = offsetof(Polygon, polyPoints);

// The points follow the header for as many as the block holds.
Point* pointArray(PolyHandle poly) {
  return reinterpret_cast<Point*>(*reinterpret_cast<Handle>(poly) + kPolygonHeaderBytes);
}

std::vector<Point> pointsOf(PolyHandle poly) {
  Size bytes = GetHandleSize(reinterpret_cast<Handle>(poly));
  // A block no larger than the header holds no points. Any partial trailing point is dropped by
  // the division.
  std::size_t count = bytes > kPolygonHeaderBytes ? std::size_t(bytes - kPolygonHeaderBytes) / sizeof(Point) : 0;
  return {pointArray(poly), pointArray(poly) + count};
}

// Rows of the filled polygon: pixels whose centres lie inside by the even-odd rule.
SpanList fillSpans(const std::vector<Point>& points) {
  SpanList out;
  // Fewer than three points enclose no area.
  if (points.size() < 3) return out;
  auto [minIt, maxIt] =
      std::minmax_element(points.begin(), points.end(), [](const Point& a, const Point& b) { return a.v < b.v; });
  std::vector<double> crossings;
  // Each row samples the horizontal line through pixel centres at y + 0.5, from the topmost vertex
  // row down to, but not including, the lowest vertex row.
  for (int y = minIt->v; y < maxIt->v; ++y) {
    double centre = y + 0.5;
    crossings.clear();
    for (std::size_t i = 0; i < points.size(); ++i) {
      const Point& a = points[i];
      const Point& b = points[(i + 1) % points.size()];
      // The half-open test counts a vertex shared by two edges once, and never counts a horizontal
      // edge, so the division below never divides by zero.
      if ((a.v <= centre && centre < b.v) || (b.v <= centre && centre < a.v))
        crossings.push_back(a.h + (centre - a.v) * (b.h - a.h) / double(b.v - a.v));
    }
    std::sort(crossings.begin(), crossings.end());
    // Crossings pair up as entry and exit by the even-odd rule. ceil(c − 0.5) keeps pixels whose
    // centre lies inside, e.g. crossings 2.0 and 5.0 give pixels 2 to 4.
    for (std::size_t i = 0; i + 1 < crossings.size(); i += 2)
      out.add(y, int(std::ceil(crossings[i] - 0.5)), int(std::ceil(crossings[i + 1] - 0.5)));
  }
  return out;
}

void drawPolygon(PolyHandle poly, Verb verb, const Pattern* pattern = nullptr) {
  // A null handle, or one with no block, draws nothing.
  if (!poly || !*poly) return;
  SpanList spans = fillSpans(pointsOf(poly));
  drawSpans(spans, verb, pattern);
}

}  // namespace

// Starts recording on the current port: MoveTo and LineTo add points to port->polygon until
// ClosePoly writes them into this handle, which starts as a zeroed header only.
PolyHandle OpenPoly() {
  Port* port = currentPort();
  if (!port) return nullptr;
  auto poly = reinterpret_cast<PolyHandle>(NewHandleClear(kPolygonHeaderBytes));
  if (!poly) return nullptr;
  port->recording = poly;
  port->polygon.emplace();
  return poly;
}

void ClosePoly() {
  Port* port = currentPort();
  if (!port || !port->recording) return;
  const std::vector<Point>& points = *port->polygon;
  auto handle = reinterpret_cast<Handle>(port->recording);
  // The block is sized to hold every recorded point. If the resize fails, the handle keeps its old
  // contents and recording still ends below.
  SetHandleSize(handle, kPolygonHeaderBytes + Size(points.size() * sizeof(Point)));
  if (MemError() == noErr) {
    Polygon& poly = **port->recording;
    // polySize is the whole block's size in bytes, header included.
    poly.polySize = SInt16(GetHandleSize(handle));
    Box bounds{};
    for (std::size_t i = 0; i < points.size(); ++i) {
      const Point& p = points[i];
      pointArray(port->recording)[i] = p;
      // The bounds start at the first point and widen. With no points, polyBBox stays all zero.
      bounds = i == 0 ? Box{p.v, p.h, p.v, p.h}
                      : Box{std::min<int>(bounds.top, p.v), std::min<int>(bounds.left, p.h),
                            std::max<int>(bounds.bottom, p.v), std::max<int>(bounds.right, p.h)};
    }
    poly.polyBBox = bounds.toRect();
  }
  // The caller keeps the handle and frees it with KillPoly.
  port->recording = nullptr;
  port->polygon.reset();
}

void KillPoly(PolyHandle poly) { DisposeHandle(reinterpret_cast<Handle>(poly)); }

void OffsetPoly(PolyHandle poly, short dh, short dv) {
  if (!poly || !*poly) return;
  // Points are read into a copy first and written back shifted, and the bounding box moves with
  // them.
  std::vector<Point> points = pointsOf(poly);
  for (std::size_t i = 0; i < points.size(); ++i)
    pointArray(poly)[i] = {SInt16(points[i].v + dv), SInt16(points[i].h + dh)};
  OffsetRect(&(*poly)->polyBBox, dh, dv);
}

void FramePoly(PolyHandle poly) {
  Port* port = currentPort();
  if (!port || !poly || !*poly) return;
  std::vector<Point> points = pointsOf(poly);
  SpanList spans;
  // Only consecutive points are joined, so the frame closes only if the last recorded point
  // repeats the first.
  for (std::size_t i = 0; i + 1 < points.size(); ++i) addPenLine(spans, points[i], points[i + 1], port->pen.pnSize);
  spans.normalize();
  drawSpans(spans, Verb::frame);
  // Like LineTo, framing leaves the pen at the last point.
  if (!points.empty()) port->pen.pnLoc = points.back();
}

void PaintPoly(PolyHandle poly) { drawPolygon(poly, Verb::paint); }
void ErasePoly(PolyHandle poly) { drawPolygon(poly, Verb::erase); }
void InvertPoly(PolyHandle poly) { drawPolygon(poly, Verb::invert); }
void FillPoly(PolyHandle poly, const Pattern* pat) { drawPolygon(poly, Verb::fill, pat); }
