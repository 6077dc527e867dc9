// Rectangle arithmetic.
#include <algorithm>

#include "QuickDraw.h"
#include "platform/quickdraw/Region.h"

using platform::quickdraw::Box;

// Rect stores top, left, bottom, right, so the arguments are reordered. A null rect is ignored.
void SetRect(Rect* r, short left, short top, short right, short bottom) {
  if (r) *r = {top, left, bottom, right};
}

void OffsetRect(Rect* r, short dh, short dv) {
  if (r) *r = Box::of(*r).offset(dh, dv).toRect();
}

void InsetRect(Rect* r, short dh, short dv) {
  if (!r) return;
  // Insetting past the middle empties the box (a 10-wide rect inset by 6 has left above right),
  // and the result is then the all-zero Rect.
  Box b{r->top + dv, r->left + dh, r->bottom - dv, r->right - dh};
  *r = b.empty() ? Rect{} : b.toRect();
}

// The intersection is written even when empty, and the result reports whether any pixel is shared.
Boolean SectRect(const Rect* src1, const Rect* src2, Rect* dstRect) {
  Box common = Box::of(*src1).intersected(Box::of(*src2));
  *dstRect = common.toRect();
  return !common.empty();
}

void UnionRect(const Rect* src1, const Rect* src2, Rect* dstRect) {
  Rect out{std::min(src1->top, src2->top), std::min(src1->left, src2->left), std::max(src1->bottom, src2->bottom),
           std::max(src1->right, src2->right)};
  *dstRect = out;
}

// A null rect contains no point.
Boolean PtInRect(Point pt, const Rect* r) { return r && Box::of(*r).contains(pt.h, pt.v); }

Boolean EqualRect(const Rect* rect1, const Rect* rect2) {
  return rect1->top == rect2->top && rect1->left == rect2->left && rect1->bottom == rect2->bottom &&
         rect1->right == rect2->right;
}

Boolean EmptyRect(const Rect* r) { return Box::of(*r).empty(); }
