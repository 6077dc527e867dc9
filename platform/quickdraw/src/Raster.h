// Putting pixels into a port: runs of pixels painted through the port's clip
// with a pattern and a transfer mode, and blending for text and icons.
#pragma once

#include <cstdint>
#include <vector>

#include "Port.h"

namespace platform::quickdraw {

Rgba toPixel(const RGBColor& colour);

// How the set and clear bits of a pattern change a pixel.
struct Paint {
  Pattern pattern;
  SInt16 mode;
  RGBColor fore;
  RGBColor back;

  // The pen's pattern and mode.
  static Paint pen(const Port& port);
  // The back colour.
  static Paint erase(const Port& port);
  // Every pixel inverted.
  static Paint invert();
  // `pattern` copied in the fore and back colours.
  static Paint fill(const Port& port, const Pattern& pattern);
};

// A horizontal run of pixels [left, right) on row y.
struct Span {
  int y;
  int left;
  int right;
};

// The pixels of a shape as runs, in local coordinates.
class SpanList {
 public:
  void add(int y, int left, int right);
  void addBox(const Box& box);
  // Sorts the runs and merges those that overlap or touch, so that no pixel
  // is listed twice (which an inverting paint would undo).
  void normalize();
  const std::vector<Span>& spans() const { return spans_; }

 private:
  std::vector<Span> spans_;
};

// The current drawing target: a port's pixels and its clip (clip region,
// visible region and buffer, all in buffer coordinates).
class Canvas {
 public:
  explicit Canvas(Port& port);

  void paint(const SpanList& shape, const Paint& paint);
  void paintBox(const Box& local, const Paint& paint);
  // Mixes `colour` into the pixel at local (h, v) by coverage / 255.
  void blend(int h, int v, std::uint8_t coverage, const RGBColor& colour);
  // Mixes `source` into the pixel at local (h, v) by its alpha.
  void blendPixel(int h, int v, Rgba source);

 private:
  void paintRun(int y, int left, int right, const Paint& paint);
  bool visible(int x, int y) const;

  Port& port_;
  std::vector<Box> clip_;
};

}  // namespace platform::quickdraw
