/*
 * Checks rectangle arithmetic without a port: intersection, inset, offset, union, point
 * containment and emptiness. Right and bottom edges count as outside.
 */
#include <gtest/gtest.h>

#include "QuickDraw.h"
#include "QuickDrawFixture.h"

namespace {

using qdtest::rect;

// Lets rectangles held by value be compared with EqualRect, which takes pointers.
bool same(const Rect& a, const Rect& b) { return EqualRect(&a, &b); }

TEST(RectArithmeticTest, SectRectGivesTheCommonPartOrAnEmptyRectangle) {
  struct Row {
    const char* what;
    Rect a, b, expected;
    bool meet;
  };
  // When the rectangles share no pixel, as when one's right edge is the other's left, SectRect
  // returns false and writes the zero rectangle.
  const Row rows[] = {
      {"overlap", rect(0, 0, 10, 10), rect(5, 5, 20, 20), rect(5, 5, 10, 10), true},
      {"inside", rect(0, 0, 10, 10), rect(2, 3, 4, 5), rect(2, 3, 4, 5), true},
      {"touching edges do not meet", rect(0, 0, 10, 10), rect(10, 0, 20, 10), rect(0, 0, 0, 0), false},
      {"apart", rect(0, 0, 10, 10), rect(30, 30, 40, 40), rect(0, 0, 0, 0), false},
  };
  for (const Row& row : rows) {
    Rect out;
    EXPECT_EQ(SectRect(&row.a, &row.b, &out), row.meet) << row.what;
    EXPECT_TRUE(same(out, row.expected)) << row.what;
  }
}

TEST(RectArithmeticTest, InsetOffsetAndUnionMoveTheEdges) {
  Rect r = rect(10, 20, 50, 60);
  InsetRect(&r, 5, 2);
  EXPECT_TRUE(same(r, rect(15, 22, 45, 58)));
  InsetRect(&r, -5, -2);
  EXPECT_TRUE(same(r, rect(10, 20, 50, 60)));
  // Insetting by 30 on each side moves left to 40 and right to 20, so the two edges cross.
  InsetRect(&r, 30, 0);
  EXPECT_TRUE(same(r, rect(0, 0, 0, 0))) << "an inset that turns the rectangle inside out empties it";

  r = rect(10, 20, 50, 60);
  OffsetRect(&r, -10, 5);
  EXPECT_TRUE(same(r, rect(0, 25, 40, 65)));

  Rect a = rect(0, 0, 10, 10), b = rect(20, -5, 30, 5), u;
  UnionRect(&a, &b, &u);
  EXPECT_TRUE(same(u, rect(0, -5, 30, 10)));
}

TEST(RectArithmeticTest, PointsOnTheBottomAndRightEdgesAreOutside) {
  Rect r = rect(10, 20, 30, 40);
  // Points are written {v, h}. (h 10, v 20) is the top-left pixel and (h 29, v 39) is the last
  // pixel inside.
  EXPECT_TRUE(PtInRect({20, 10}, &r));
  EXPECT_TRUE(PtInRect({39, 29}, &r));
  EXPECT_FALSE(PtInRect({40, 20}, &r));
  EXPECT_FALSE(PtInRect({25, 30}, &r));
  EXPECT_FALSE(PtInRect({19, 15}, &r));
}

TEST(RectArithmeticTest, EmptyRectWhenEitherSideHasNoLength) {
  Rect flat = rect(0, 5, 10, 5), inverted = rect(10, 0, 5, 10), full = rect(0, 0, 1, 1);
  EXPECT_TRUE(EmptyRect(&flat));
  EXPECT_TRUE(EmptyRect(&inverted));
  EXPECT_FALSE(EmptyRect(&full));
}

}  // namespace
