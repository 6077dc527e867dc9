/*
 * Checks how the current port maps local coordinates to pixels and what limits drawing: a clip
 * rectangle or region, the origin set by SetOrigin, the port's screen position and its visible
 * region. Each test draws on the fixture's white 64 x 48 port and counts black pixels, so a wrong
 * clip or offset shows up as a wrong count.
 */
#include "QuickDrawFixture.h"

namespace {

using qdtest::QuickDrawTest;
using qdtest::rect;

// The clip covers 10 x 10 = 100 pixels. Its right and bottom edges lie outside it, so (20, 20)
// stays white.
TEST_F(QuickDrawTest, ClipRectLimitsEveryDrawing) {
  Rect clip = rect(10, 10, 20, 20);
  ClipRect(&clip);
  Rect all = rect(0, 0, kWidth, kHeight);
  PaintRect(&all);
  EXPECT_EQ(countBlack(), 100);
  EXPECT_TRUE(isBlack(10, 10));
  EXPECT_FALSE(isBlack(20, 20));
}

// Two 5 x 5 squares of 25 pixels each give the 50 pixels counted after painting the whole port.
TEST_F(QuickDrawTest, SetClipTakesARegionAndGetClipGivesItBack) {
  RgnHandle two = NewRgn(), other = NewRgn(), back = NewRgn();
  SetRectRgn(two, 0, 0, 5, 5);
  SetRectRgn(other, 30, 30, 35, 35);
  UnionRgn(two, other, two);
  SetClip(two);
  GetClip(back);
  EXPECT_TRUE(EqualRgn(two, back));
  Rect all = rect(0, 0, kWidth, kHeight);
  PaintRect(&all);
  EXPECT_EQ(countBlack(), 50);
  EXPECT_TRUE(isBlack(32, 32));
  EXPECT_FALSE(isBlack(10, 10));
  DisposeRgn(two);
  DisposeRgn(other);
  DisposeRgn(back);
}

TEST_F(QuickDrawTest, SetOriginMovesLocalCoordinatesButNotTheClip) {
  SetOrigin(100, 200);
  Rect bounds;
  GetPortBounds(port, &bounds);
  EXPECT_EQ(bounds.left, 100);
  EXPECT_EQ(bounds.top, 200);
  EXPECT_EQ(bounds.right, 100 + kWidth);
  Rect r = rect(100, 200, 102, 201);
  PaintRect(&r);
  EXPECT_TRUE(isBlack(0, 0));
  EXPECT_TRUE(isBlack(1, 0));
  EXPECT_EQ(countBlack(), 2);

  // The clip is set in local coordinates while the origin is (100, 200), so it covers pixel (0,
  // 0). After SetOrigin(0, 0) the same local area lies past the 64 x 48 buffer, and painting
  // everything adds nothing to the 2 pixels already black.
  Rect clip = rect(100, 200, 101, 201);
  ClipRect(&clip);
  SetOrigin(0, 0);
  Rect all = rect(0, 0, kWidth, kHeight);
  PaintRect(&all);
  EXPECT_EQ(countBlack(), 2) << "the clip region stayed at local (100, 200), now outside the port";
}

TEST_F(QuickDrawTest, GlobalAndLocalFollowTheScreenPositionAndOrigin) {
  platform::quickdraw::setPortScreenPosition(port, {50, 300});  // v 50, h 300
  SetOrigin(10, 20);
  Point p{55, 307};  // v, h: 5 down and 7 right of the port's top-left pixel
  GlobalToLocal(&p);
  // Local is the origin plus the offset from the port's top-left pixel: h = 10 + 7 = 17 and v = 20
  // + 5 = 25.
  EXPECT_EQ(p.h, 17);
  EXPECT_EQ(p.v, 25);
  LocalToGlobal(&p);
  EXPECT_EQ(p.h, 307);
  EXPECT_EQ(p.v, 55);
}

TEST_F(QuickDrawTest, VisibleRegionLimitsDrawingAndShowsInLocalCoordinates) {
  // The region is set in pixel terms and read back in local ones. After SetOrigin(10, 10) its 4 x
  // 4 square reports bounds from 10 to 14, and painting reaches only its 16 pixels.
  platform::quickdraw::setPortVisibleRegion(port, platform::quickdraw::Region({0, 0, 4, 4}));
  SetOrigin(10, 10);
  RgnHandle visible = NewRgn();
  GetPortVisibleRegion(port, visible);
  Rect b;
  GetRegionBounds(visible, &b);
  EXPECT_EQ(b.left, 10);
  EXPECT_EQ(b.bottom, 14);
  Rect all = rect(0, 0, 100, 100);
  PaintRect(&all);
  EXPECT_EQ(countBlack(), 16);
  DisposeRgn(visible);
}

TEST_F(QuickDrawTest, ScreenBitsAreTheFixedScreen) {
  BitMap screen;
  GetQDGlobalsScreenBits(&screen);
  EXPECT_EQ(screen.bounds.left, 0);
  EXPECT_EQ(screen.bounds.top, 0);
  EXPECT_EQ(screen.bounds.right, 1024);
  EXPECT_EQ(screen.bounds.bottom, 768);
}

}  // namespace
