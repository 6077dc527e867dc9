// A set of pixels made of rectangles: what a region handle holds, and what the
// Window Manager keeps as update regions.
#pragma once

#include <vector>

#include "MacTypes.h"

namespace platform::quickdraw {

// A rectangle with room beyond the 16-bit range, so that offsets and wide-open
// clip regions never overflow. Empty when bottom <= top or right <= left.
struct Box {
  int top = 0;
  int left = 0;
  int bottom = 0;
  int right = 0;

  static Box of(const Rect& r) { return {r.top, r.left, r.bottom, r.right}; }
  // Clamped into the 16-bit range.
  Rect toRect() const;
  bool empty() const { return bottom <= top || right <= left; }
  bool contains(int h, int v) const { return v >= top && v < bottom && h >= left && h < right; }
  Box intersected(const Box& other) const;
  Box offset(int dh, int dv) const { return {top + dv, left + dh, bottom + dv, right + dh}; }
  friend bool operator==(const Box&, const Box&) = default;
};

// Disjoint, non-empty boxes. Operations make new regions; none fails.
class Region {
 public:
  Region() = default;
  explicit Region(const Box& box);
  // Every pixel QuickDraw can address.
  static Region wideOpen();

  bool empty() const { return boxes_.empty(); }
  const std::vector<Box>& boxes() const { return boxes_; }
  // The smallest box holding the region (empty box for an empty region).
  Box bounds() const;
  bool contains(int h, int v) const;
  // The same pixels.
  bool sameAs(const Region& other) const;

  Region united(const Region& other) const;
  Region intersected(const Region& other) const;
  Region intersected(const Box& box) const;
  Region subtracted(const Region& other) const;
  void offset(int dh, int dv);

 private:
  // Merges neighbours that form one box, keeping the list short.
  void coalesce();

  std::vector<Box> boxes_;
};

}  // namespace platform::quickdraw
