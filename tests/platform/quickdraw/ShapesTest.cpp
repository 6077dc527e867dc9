/*
 * Checks the shape calls on the fixture's port: framing, painting, erasing, inverting and filling
 * rectangles, ovals, rounded rectangles, polygons and regions, and the colours these use. Painting
 * uses the fore colour and erasing the back colour. A frame lies inside the shape's rectangle and
 * is as thick as the pen. Results are read as pixel pictures, counts and mirror checks.
 */
#include "QuickDrawFixture.h"

namespace {

using qdtest::QuickDrawTest;
using qdtest::rect;
using qdtest::Rgba;

TEST_F(QuickDrawTest, FrameRectDrawsThePenInsideTheRectangle) {
  Rect r = rect(1, 1, 6, 5);
  FrameRect(&r);
  EXPECT_EQ(picture(0, 0, 7, 6),
            ".......\n"
            ".#####.\n"
            ".#...#.\n"
            ".#...#.\n"
            ".#####.\n"
            ".......\n");
  // With a 2 x 1 pen the sides become two pixels wide, while the top and bottom stay one row high.
  PenSize(2, 1);
  Rect wide = rect(10, 10, 20, 14);
  FrameRect(&wide);
  EXPECT_EQ(picture(10, 10, 20, 14),
            "##########\n"
            "##......##\n"
            "##......##\n"
            "##########\n");
}

TEST_F(QuickDrawTest, PaintEraseInvertAndFillChangeTheRightPixels) {
  Rect r = rect(0, 0, 8, 4);
  PaintRect(&r);
  EXPECT_EQ(countBlack(), 32);
  Rect inner = rect(2, 1, 6, 3);
  // Erasing the 4 x 2 inner area removes 8 of the 32 black pixels and leaves 24. Inverting r then
  // turns those 8 black and the other 24 white.
  EraseRect(&inner);
  EXPECT_EQ(countBlack(), 24);
  InvertRect(&r);
  EXPECT_EQ(countBlack(), 8);
  Pattern gray;
  GetQDGlobalsGray(&gray);
  Rect area = rect(16, 16, 24, 24);
  FillRect(&area, &gray);
  EXPECT_EQ(picture(16, 16, 20, 18),
            "#.#.\n"
            ".#.#\n");
}

TEST_F(QuickDrawTest, ColoursComeFromTheForeAndBackColours) {
  // A 16-bit component of 0xFFFF becomes 255 in the buffer.
  RGBColor red{0xFFFF, 0, 0}, blue{0, 0, 0xFFFF};
  RGBForeColor(&red);
  RGBBackColor(&blue);
  Rect r = rect(0, 0, 4, 4);
  PaintRect(&r);
  EXPECT_EQ(at(1, 1), (Rgba{255, 0, 0, 255}));
  EraseRect(&r);
  EXPECT_EQ(at(1, 1), (Rgba{0, 0, 255, 255}));
  ForeColor(greenColor);
  RGBColor now;
  GetForeColor(&now);
  EXPECT_EQ(now.green, 0xFFFF);
  EXPECT_EQ(now.red, 0);
  BackColor(whiteColor);
  GetBackColor(&now);
  EXPECT_EQ(now.blue, 0xFFFF);
}

TEST_F(QuickDrawTest, OvalsAreSymmetricAndNotAntialiased) {
  Rect r = rect(2, 2, 22, 14);
  PaintOval(&r);
  EXPECT_EQ(countBlack() + count(qdtest::kWhitePixel), kWidth * kHeight) << "two colours only";
  for (int y = 2; y < 14; ++y)
    for (int x = 2; x < 22; ++x) {
      // The oval spans x 2..21 and y 2..13, so x mirrors to 2 + 21 - x = 23 - x and y mirrors to 2
      // + 13 - y = 15 - y.
      EXPECT_EQ(isBlack(x, y), isBlack(23 - x, y)) << x << "," << y;
      EXPECT_EQ(isBlack(x, y), isBlack(x, 15 - y)) << x << "," << y;
    }
  EXPECT_FALSE(isBlack(2, 2)) << "corner outside";
  EXPECT_TRUE(isBlack(12, 8)) << "centre inside";
  EXPECT_TRUE(isBlack(2, 8)) << "left edge at the middle row";
}

TEST_F(QuickDrawTest, FramedOvalIsClosedOnEveryRowAndHollow) {
  Rect r = rect(4, 4, 40, 40);
  FrameOval(&r);
  for (int y = 4; y < 40; ++y) {
    int left = 0, right = 0;
    // The centre column is (4 + 40) / 2 = 22, so every row must have ink on both sides of it.
    for (int x = 4; x < 22; ++x) left += isBlack(x, y);
    for (int x = 22; x < 40; ++x) right += isBlack(x, y);
    EXPECT_GT(left, 0) << "row " << y;
    EXPECT_GT(right, 0) << "row " << y;
  }
  EXPECT_FALSE(isBlack(22, 22));
}

TEST_F(QuickDrawTest, RoundRectCornersAreCutAndSidesStraight) {
  Rect r = rect(0, 0, 30, 20);
  PaintRoundRect(&r, 10, 10);
  EXPECT_FALSE(isBlack(0, 0));
  EXPECT_FALSE(isBlack(29, 19));
  EXPECT_TRUE(isBlack(0, 10)) << "left side";
  EXPECT_TRUE(isBlack(15, 0)) << "top side";
  EXPECT_TRUE(isBlack(29, 10)) << "right side";
  EXPECT_TRUE(isBlack(15, 19)) << "bottom side";
  // Erasing first clears the painted shape, so the frame's pixels are the only black ones.
  EraseRect(&r);
  FrameRoundRect(&r, 10, 10);
  EXPECT_TRUE(isBlack(15, 0));
  EXPECT_FALSE(isBlack(15, 1));
  EXPECT_FALSE(isBlack(15, 10)) << "hollow";
}

TEST_F(QuickDrawTest, PolygonFillsItsInsideByTheEvenOddRule) {
  // Between OpenPoly and ClosePoly the line calls are recorded as the polygon's edges instead of
  // being drawn.
  PolyHandle triangle = OpenPoly();
  MoveTo(0, 0);
  LineTo(20, 0);
  LineTo(0, 20);
  LineTo(0, 0);
  ClosePoly();
  EXPECT_EQ(countBlack(), 0) << "recording draws nothing";
  EXPECT_EQ((*triangle)->polyBBox.right, 20);
  EXPECT_EQ((*triangle)->polyBBox.bottom, 20);
  PaintPoly(triangle);
  EXPECT_TRUE(isBlack(2, 2));
  EXPECT_TRUE(isBlack(0, 18));
  // (15, 15) lies past the edge from (20, 0) to (0, 20), since 15 + 15 > 20.
  EXPECT_FALSE(isBlack(15, 15));
  EXPECT_NEAR(countBlack(), 200, 20) << "half of 20 x 20";
  InvertPoly(triangle);
  EXPECT_EQ(countBlack(), 0);
  OffsetPoly(triangle, 30, 10);
  FramePoly(triangle);
  EXPECT_TRUE(isBlack(30, 10));
  EXPECT_TRUE(isBlack(50, 10));
  EXPECT_TRUE(isBlack(30, 30));
  EXPECT_FALSE(isBlack(33, 13)) << "framed, not filled";
  KillPoly(triangle);
}

TEST_F(QuickDrawTest, RegionsPaintExactlyTheirPixels) {
  RgnHandle a = NewRgn(), b = NewRgn();
  SetRectRgn(a, 0, 0, 10, 10);
  SetRectRgn(b, 5, 5, 15, 15);
  UnionRgn(a, b, a);
  PaintRgn(a);
  // Two 10 x 10 squares that overlap in 5 x 5 cover 100 + 100 - 25 = 175 pixels.
  EXPECT_EQ(countBlack(), 175);
  InvertRgn(a);
  EXPECT_EQ(countBlack(), 0);
  DisposeRgn(a);
  DisposeRgn(b);
}

}  // namespace
