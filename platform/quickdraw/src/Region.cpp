/*
 * Keeps a region as a list of boxes that do not overlap and builds each set operation from that
 * list. Union, intersection, difference and equality all rest on appendDifference, which cuts one
 * box out of another. Each operation builds a new region and then calls coalesce, which merges
 * boxes that share a whole edge. The constructor and every operation keep the boxes disjoint. Box
 * coordinates are plain ints here and are narrowed to 16 bits only when toRect is called.
 */
#include "platform/quickdraw/Region.h"

#include <algorithm>
#include <climits>

namespace platform::quickdraw {
namespace {

// Values outside the 16-bit range are pinned to its ends, not wrapped.
SInt16 clamp16(int value) { return SInt16(std::clamp(value, -32768, 32767)); }

// The parts of `box` outside `cut`: at most four boxes.
void appendDifference(const Box& box, const Box& cut, std::vector<Box>& out) {
  Box common = box.intersected(cut);
  if (common.empty()) {
    out.push_back(box);
    return;
  }
  if (box.top < common.top) out.push_back({box.top, box.left, common.top, box.right});
  if (common.bottom < box.bottom) out.push_back({common.bottom, box.left, box.bottom, box.right});
  if (box.left < common.left) out.push_back({common.top, box.left, common.bottom, common.left});
  if (common.right < box.right) out.push_back({common.top, common.right, common.bottom, box.right});
}

}  // namespace

Rect Box::toRect() const { return {clamp16(top), clamp16(left), clamp16(bottom), clamp16(right)}; }

Box Box::intersected(const Box& other) const {
  Box out{std::max(top, other.top), std::max(left, other.left), std::min(bottom, other.bottom),
          std::min(right, other.right)};
  // An inverted result becomes a default Box, so callers test emptiness in one way.
  return out.empty() ? Box{} : out;
}

// An empty box adds nothing, so a region never holds an empty box.
Region::Region(const Box& box) {
  if (!box.empty()) boxes_.push_back(box);
}

// Spans the whole 16-bit coordinate range.
Region Region::wideOpen() { return Region(Box{-32768, -32768, 32767, 32767}); }

Box Region::bounds() const {
  if (boxes_.empty()) return {};
  // The extreme starting values are replaced by the first box's sides.
  Box out{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
  for (const Box& b : boxes_) {
    out.top = std::min(out.top, b.top);
    out.left = std::min(out.left, b.left);
    out.bottom = std::max(out.bottom, b.bottom);
    out.right = std::max(out.right, b.right);
  }
  return out;
}

bool Region::contains(int h, int v) const {
  return std::any_of(boxes_.begin(), boxes_.end(), [&](const Box& b) { return b.contains(h, v); });
}

// The box lists may be split differently, so equality is tested as two empty differences rather
// than by comparing the lists.
bool Region::sameAs(const Region& other) const { return subtracted(other).empty() && other.subtracted(*this).empty(); }

Region Region::united(const Region& other) const {
  // Taking the other region minus this one before adding this region's boxes keeps the result
  // disjoint.
  Region out = other.subtracted(*this);
  out.boxes_.insert(out.boxes_.end(), boxes_.begin(), boxes_.end());
  out.coalesce();
  return out;
}

Region Region::intersected(const Region& other) const {
  Region out;
  // Pairwise overlaps of two disjoint sets of boxes are themselves disjoint.
  for (const Box& a : boxes_)
    for (const Box& b : other.boxes_) {
      Box common = a.intersected(b);
      if (!common.empty()) out.boxes_.push_back(common);
    }
  out.coalesce();
  return out;
}

Region Region::intersected(const Box& box) const { return intersected(Region(box)); }

Region Region::subtracted(const Region& other) const {
  std::vector<Box> remaining = boxes_;
  // Each cut is applied to all pieces left by the earlier cuts.
  for (const Box& cut : other.boxes_) {
    std::vector<Box> next;
    for (const Box& b : remaining) appendDifference(b, cut, next);
    remaining.swap(next);
  }
  Region out;
  out.boxes_ = std::move(remaining);
  out.coalesce();
  return out;
}

void Region::offset(int dh, int dv) {
  // No clamping happens here; it happens in toRect.
  for (Box& b : boxes_) b = b.offset(dh, dv);
}

// Two boxes merge only when they share a full edge, so the merged box covers exactly their two
// areas. Example: {0,0,5,10} and {5,0,8,10} become {0,0,8,10}.
void Region::coalesce() {
  bool merged = true;
  while (merged) {
    merged = false;
    // After a merge the scan starts again from the beginning: the erase shifts the indices, and
    // the grown box may now fit another box.
    for (std::size_t i = 0; i < boxes_.size() && !merged; ++i)
      for (std::size_t j = i + 1; j < boxes_.size() && !merged; ++j) {
        Box& a = boxes_[i];
        const Box& b = boxes_[j];
        bool sideBySide = a.top == b.top && a.bottom == b.bottom && (a.right == b.left || b.right == a.left);
        bool stacked = a.left == b.left && a.right == b.right && (a.bottom == b.top || b.bottom == a.top);
        if (sideBySide || stacked) {
          a = {std::min(a.top, b.top), std::min(a.left, b.left), std::max(a.bottom, b.bottom),
               std::max(a.right, b.right)};
          boxes_.erase(boxes_.begin() + std::ptrdiff_t(j));
          merged = true;
        }
      }
  }
}

}  // namespace platform::quickdraw
