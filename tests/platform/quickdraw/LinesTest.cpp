/*
 * Checks the pen: lines drawn with LineTo and Line, pen size and mode, absolute and relative
 * moves, saving and restoring the pen state, and calls made with no current port.
 */
#include "QuickDrawFixture.h"

namespace {

using qdtest::QuickDrawTest;

TEST_F(QuickDrawTest, LineToDrawsBothEndsOnePixelWide) {
  MoveTo(2, 3);
  LineTo(9, 3);
  // Both ends are inked, so x = 2 to 9 gives 8 pixels on row 3.
  EXPECT_EQ(picture(0, 2, 12, 5),
            "............\n"
            "..########..\n"
            "............\n");
  Point pen;
  GetPen(&pen);
  EXPECT_EQ(pen.h, 9);
  EXPECT_EQ(pen.v, 3);
}

TEST_F(QuickDrawTest, DiagonalLineHasOnePixelPerRow) {
  MoveTo(0, 0);
  LineTo(9, 9);
  EXPECT_EQ(countBlack(), 10);
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(isBlack(i, i)) << i;
}

TEST_F(QuickDrawTest, PenHangsBelowAndRightOfTheLine) {
  PenSize(2, 3);
  MoveTo(4, 4);
  Line(3, 0);
  // A 2 x 3 pen drawn from (4, 4) to (7, 4) covers x from 4 to 7 + 2 - 1 = 8 and rows 4 to 6.
  EXPECT_EQ(picture(3, 3, 10, 8),
            ".......\n"
            ".#####.\n"
            ".#####.\n"
            ".#####.\n"
            ".......\n");
}

TEST_F(QuickDrawTest, MoveAndMoveToDrawNothing) {
  MoveTo(5, 5);
  Move(10, 2);
  Point pen;
  GetPen(&pen);
  // Move is relative to the pen: 5 + 10 = 15 across and 5 + 2 = 7 down.
  EXPECT_EQ(pen.h, 15);
  EXPECT_EQ(pen.v, 7);
  EXPECT_EQ(countBlack(), 0);
}

TEST_F(QuickDrawTest, XorPenDrawnTwiceLeavesThePortAsItWas) {
  PenMode(patXor);
  PenSize(3, 3);
  MoveTo(5, 5);
  LineTo(30, 20);
  EXPECT_GT(countBlack(), 0);
  MoveTo(5, 5);
  LineTo(30, 20);
  EXPECT_EQ(count(qdtest::kWhitePixel), kWidth * kHeight) << "overlapping pen positions are inverted once";
}

TEST_F(QuickDrawTest, PenStateSavesAndRestoresEverything) {
  PenSize(4, 5);
  PenMode(patOr);
  MoveTo(7, 8);
  PenState saved;
  GetPenState(&saved);
  PenNormal();
  MoveTo(0, 0);
  SetPenState(&saved);
  PenState now;
  GetPenState(&now);
  EXPECT_EQ(now.pnSize.h, 4);
  EXPECT_EQ(now.pnSize.v, 5);
  EXPECT_EQ(now.pnMode, patOr);
  EXPECT_EQ(now.pnLoc.h, 7);
  EXPECT_EQ(now.pnLoc.v, 8);
}

TEST(QuickDrawWithoutPortTest, CallsWithoutACurrentPortDoNothing) {
  // resetForTests leaves no current port, so the drawing calls have no target and GetPen leaves
  // its argument as it was.
  platform::resetForTests();
  Rect r = qdtest::rect(0, 0, 10, 10);
  MoveTo(1, 1);
  LineTo(5, 5);
  PaintRect(&r);
  Point pen{3, 3};
  GetPen(&pen);
  EXPECT_EQ(pen.h, 3) << "left alone";
  GrafPtr port = reinterpret_cast<GrafPtr>(1);
  GetPort(&port);
  EXPECT_EQ(port, nullptr);
}

}  // namespace
