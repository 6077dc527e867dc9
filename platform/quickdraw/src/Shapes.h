// Rectangles, ovals and rounded rectangles as runs of pixels, and the five
// ways of drawing a shape (frame, paint, erase, invert, fill).
#pragma once

#include "Raster.h"

namespace platform::quickdraw {

struct Shape {
  enum class Kind { rect, oval, roundRect };
  Kind kind;
  Box box;
  int ovalWidth = 0;
  int ovalHeight = 0;

  // The shape's pixels on row y as [left, right) (empty when left >= right).
  Span row(int y) const;
  // The shape inset by (dh, dv); a rounded rectangle's corners shrink with it.
  Shape inset(int dh, int dv) const;
};

SpanList fillSpans(const Shape& shape);
// The outline pen.h wide at the sides and pen.v high at top and bottom.
SpanList frameSpans(const Shape& shape, Point pen);

enum class Verb { frame, paint, erase, invert, fill };

// Draws `shape` in the current port; `pattern` serves Verb::fill only.
void drawShape(const Shape& shape, Verb verb, const Pattern* pattern = nullptr);
// Draws `spans` in the current port as the verb says (frame acts as paint).
void drawSpans(SpanList& spans, Verb verb, const Pattern* pattern = nullptr);

}  // namespace platform::quickdraw
