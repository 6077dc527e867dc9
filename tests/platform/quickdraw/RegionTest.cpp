/*
 * Checks region handles: creation, union, intersection and difference, equality, offsetting and
 * emptiness. The fixture records every handle it creates and disposes of all of them when the test
 * ends, so regions made inline as arguments need no cleanup.
 */
#include <gtest/gtest.h>

#include "QuickDraw.h"
#include "QuickDrawFixture.h"

namespace {

using qdtest::rect;

class RegionTest : public ::testing::Test {
 protected:
  RgnHandle make(Rect r) {
    RgnHandle rgn = NewRgn();
    RectRgn(rgn, &r);
    regions.push_back(rgn);
    return rgn;
  }
  RgnHandle empty() {
    regions.push_back(NewRgn());
    return regions.back();
  }
  ~RegionTest() override {
    for (RgnHandle r : regions) DisposeRgn(r);
  }
  std::vector<RgnHandle> regions;
};

// Dereferences the Rect pointer that GetRegionBounds returns, so callers get the bounds by value.
Rect boundsOf(RgnHandle rgn) {
  Rect r;
  return *GetRegionBounds(rgn, &r);
}

TEST_F(RegionTest, NewRegionIsEmptyWithZeroBounds) {
  RgnHandle rgn = empty();
  EXPECT_TRUE(EmptyRgn(rgn));
  Rect b = boundsOf(rgn);
  Rect zero = rect(0, 0, 0, 0);
  EXPECT_TRUE(EqualRect(&b, &zero));
}

TEST_F(RegionTest, UnionSectAndDiffOfRectangles) {
  RgnHandle a = make(rect(0, 0, 20, 20));
  RgnHandle b = make(rect(10, 10, 30, 30));
  RgnHandle out = empty();

  // a covers 0 to 20 and b covers 10 to 30 on both axes, so the point at h 25, v 5 lies in
  // neither.
  UnionRgn(a, b, out);
  EXPECT_TRUE(PtInRgn({5, 5}, out));
  EXPECT_TRUE(PtInRgn({25, 25}, out));
  EXPECT_FALSE(PtInRgn({5, 25}, out)) << "the union of two squares is not their bounding box";
  Rect b1 = boundsOf(out);
  Rect expected = rect(0, 0, 30, 30);
  EXPECT_TRUE(EqualRect(&b1, &expected));

  SectRgn(a, b, out);
  EXPECT_TRUE(EqualRgn(out, make(rect(10, 10, 20, 20))));

  // The difference keeps the L-shaped part of a that lies outside b. The point (h 15, v 15) lies
  // in both and is left out.
  DiffRgn(a, b, out);
  EXPECT_TRUE(PtInRgn({5, 5}, out));
  EXPECT_TRUE(PtInRgn({15, 5}, out));
  EXPECT_FALSE(PtInRgn({15, 15}, out));
  RgnHandle back = empty();
  UnionRgn(out, make(rect(10, 10, 20, 20)), back);
  EXPECT_TRUE(EqualRgn(back, a)) << "the difference and the common part make the whole again";
}

TEST_F(RegionTest, EqualRgnComparesPixelsNotConstruction) {
  RgnHandle halves = empty();
  UnionRgn(make(rect(0, 0, 10, 20)), make(rect(10, 0, 20, 20)), halves);
  EXPECT_TRUE(EqualRgn(halves, make(rect(0, 0, 20, 20))));
  EXPECT_FALSE(EqualRgn(halves, make(rect(0, 0, 20, 21))));
}

TEST_F(RegionTest, DestinationMayBeASource) {
  RgnHandle a = make(rect(0, 0, 10, 10));
  UnionRgn(a, make(rect(10, 0, 20, 10)), a);
  EXPECT_TRUE(EqualRgn(a, make(rect(0, 0, 20, 10))));
  // Offsetting moves 0..20 by 5 to 5..25, and 0..10 by -5 to -5..5.
  OffsetRgn(a, 5, -5);
  Rect b = boundsOf(a);
  Rect expected = rect(5, -5, 25, 5);
  EXPECT_TRUE(EqualRect(&b, &expected));
  SetEmptyRgn(a);
  EXPECT_TRUE(EmptyRgn(a));
}

TEST_F(RegionTest, EmptyRectangleMakesAnEmptyRegion) {
  RgnHandle rgn = empty();
  // Left and right are both 10, so the rectangle has no width.
  SetRectRgn(rgn, 10, 10, 10, 20);
  EXPECT_TRUE(EmptyRgn(rgn));
  CopyRgn(make(rect(1, 2, 3, 4)), rgn);
  EXPECT_FALSE(EmptyRgn(rgn));
}

}  // namespace
