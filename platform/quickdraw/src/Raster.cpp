/*
 * Turns shapes into pixel changes. Callers collect runs in a SpanList and pass them to a Canvas
 * for a port, along with a Paint naming pattern, mode and colours. At construction the Canvas
 * computes the buffer-coordinate boxes where clip, visible region and buffer overlap. paint cuts
 * each run against those boxes, and paintRun applies the mode bit by bit. Blending for text and
 * icons checks each pixel against the same boxes.
 */
#include "Raster.h"

#include <algorithm>

#include "platform/quickdraw/Ports.h"

namespace platform::quickdraw {
namespace {

constexpr Pattern kSolid{{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};
// The low two mode bits choose the operation, and this bit inverts the pattern bits.
constexpr int kModeInverted = 4;
enum Operation { copyOperation = 0, orOperation = 1, xorOperation = 2, bicOperation = 3 };

bool isSolid(const Pattern& p) {
  return std::all_of(std::begin(p.pat), std::end(p.pat), [](UInt8 b) { return b == 0xFF; });
}

Rgba inverted(Rgba p) { return {UInt8(255 - p.r), UInt8(255 - p.g), UInt8(255 - p.b), p.a}; }

std::uint8_t mix(std::uint8_t under, std::uint8_t over, unsigned amount) {
  // A rounded weighted average: amount 255 gives `over` and 0 gives `under`. For under 0, over
  // 255, amount 128: (32640 + 127) / 255 = 128.
  return std::uint8_t((under * (255 - amount) + over * amount + 127) / 255);
}

}  // namespace

// Keeps the high byte of each 16-bit channel, so 0xFFFF becomes 255 and 0x8000 becomes 128, and
// the pixel is always opaque.
Rgba toPixel(const RGBColor& c) { return {UInt8(c.red >> 8), UInt8(c.green >> 8), UInt8(c.blue >> 8), 255}; }

Paint Paint::pen(const Port& port) { return {port.pen.pnPat, port.pen.pnMode, port.fore, port.back}; }
Paint Paint::erase(const Port& port) { return {kSolid, patBic, port.fore, port.back}; }
Paint Paint::invert() { return {kSolid, patXor, {}, {}}; }
Paint Paint::fill(const Port& port, const Pattern& pattern) { return {pattern, patCopy, port.fore, port.back}; }

void SpanList::add(int y, int left, int right) {
  // Empty or reversed runs are dropped.
  if (left < right) spans_.push_back({y, left, right});
}

void SpanList::addBox(const Box& box) {
  if (box.empty()) return;
  for (int y = box.top; y < box.bottom; ++y) spans_.push_back({y, box.left, box.right});
}

void SpanList::normalize() {
  std::sort(spans_.begin(), spans_.end(),
            [](const Span& a, const Span& b) { return a.y != b.y ? a.y < b.y : a.left < b.left; });
  std::vector<Span> merged;
  for (const Span& s : spans_) {
    // Runs on the same row that overlap or touch merge: [2,5) and [5,8) become [2,8).
    if (!merged.empty() && merged.back().y == s.y && s.left <= merged.back().right)
      merged.back().right = std::max(merged.back().right, s.right);
    else
      merged.push_back(s);
  }
  spans_.swap(merged);
}

Canvas::Canvas(Port& port) : port_(port) {
  Region clip = port.clip;
  // The clip is in local coordinates, so it is shifted by minus the origin into buffer
  // coordinates.
  clip.offset(-port.origin.h, -port.origin.v);
  // Computed once, so clip changes made after this Canvas exists do not affect it.
  clip_ = clip.intersected(port.visible).intersected(Box{0, 0, port.pixels->height(), port.pixels->width()}).boxes();
  // Each Canvas counts as one drawing even if every run is clipped away.
  noteDrawing();
}

void Canvas::paint(const SpanList& shape, const Paint& paint) {
  for (const Span& s : shape.spans()) {
    int y = s.y - port_.origin.v;
    int left = s.left - port_.origin.h;
    int right = s.right - port_.origin.h;
    for (const Box& b : clip_)
      if (y >= b.top && y < b.bottom) paintRun(y, std::max(left, b.left), std::min(right, b.right), paint);
  }
}

void Canvas::paintBox(const Box& local, const Paint& paint) {
  SpanList shape;
  shape.addBox(local);
  this->paint(shape, paint);
}

void Canvas::paintRun(int y, int left, int right, const Paint& paint) {
  if (left >= right) return;
  Rgba* row = port_.pixels->row(y);
  Rgba fore = toPixel(paint.fore);
  Rgba back = toPixel(paint.back);
  auto operation = Operation(paint.mode & 3);
  bool invertBits = (paint.mode & kModeInverted) != 0;
  // Solid copy without inversion fills with the fore colour directly, skipping the per-bit loop.
  if (operation == copyOperation && !invertBits && isSolid(paint.pattern)) {
    std::fill(row + left, row + right, fore);
    return;
  }
  // Pattern row is buffer y mod 8, and bit 7 is the leftmost pixel, so patterns stay anchored to
  // buffer pixels. For example, x 9 reads bit 6.
  UInt8 bits = paint.pattern.pat[y & 7];
  if (invertBits) bits = UInt8(~bits);
  for (int x = left; x < right; ++x) {
    bool set = (bits >> (7 - (x & 7))) & 1;
    switch (operation) {
      case copyOperation:
        row[x] = set ? fore : back;
        break;
      case orOperation:
        if (set) row[x] = fore;
        break;
      case xorOperation:
        // Xor inverts the colour channels, keeps alpha and ignores both colours.
        if (set) row[x] = inverted(row[x]);
        break;
      case bicOperation:
        if (set) row[x] = back;
        break;
    }
  }
}

bool Canvas::visible(int x, int y) const {
  return std::any_of(clip_.begin(), clip_.end(), [&](const Box& b) { return b.contains(x, y); });
}

void Canvas::blend(int h, int v, std::uint8_t coverage, const RGBColor& colour) {
  // Zero coverage leaves the pixel unchanged; otherwise coverage becomes the alpha.
  if (coverage == 0) return;
  Rgba over = toPixel(colour);
  over.a = coverage;
  blendPixel(h, v, over);
}

void Canvas::blendPixel(int h, int v, Rgba source) {
  int x = h - port_.origin.h;
  int y = v - port_.origin.v;
  // Local to buffer coordinates; pixels outside every clip box are skipped, and the destination's
  // alpha is kept.
  if (source.a == 0 || !visible(x, y)) return;
  Rgba& p = port_.pixels->at(x, y);
  p = {mix(p.r, source.r, source.a), mix(p.g, source.g, source.a), mix(p.b, source.b, source.a), p.a};
}

}  // namespace platform::quickdraw
