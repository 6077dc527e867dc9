/*
 * Checks when windows get update events and how the update region behaves. InvalRect/ValidRect
 * edit it, BeginUpdate confines drawing to it and empties it, it follows the port origin and is
 * clipped to the content, and growing a window adds the uncovered strip. Update events arrive
 * front window first and hidden windows wait until shown.
 */
#include "WindowsFixture.h"
#include "platform/quickdraw/Ports.h"

namespace {

using namespace windowstest;

// The bounds of the region BeginUpdate lets the window draw in (local
// coordinates), with the update then ended.
Rect updateBounds(WindowRef w) {
  // Between BeginUpdate and EndUpdate the port's visible region is the update region, so its
  // bounds are read there, and the scratch region is disposed before the update ends.
  BeginUpdate(w);
  RgnHandle visible = NewRgn();
  GetPortVisibleRegion(GetWindowPort(w), visible);
  Rect bounds;
  GetRegionBounds(visible, &bounds);
  DisposeRgn(visible);
  EndUpdate(w);
  return bounds;
}

TEST_F(WindowsTest, MovingAndUncoveringNeedNoRedrawing) {
  WindowRef back = make(rect(100, 100, 300, 300));
  WindowRef front = make(rect(150, 150, 350, 350));
  takeWindowEvents();
  MoveWindow(back, 400, 400, false);
  SelectWindow(back);
  HideWindow(back);
  ShowWindow(back);
  std::vector<Delivered> events = takeWindowEvents();
  // Moving, selecting, hiding and showing again cause no update events, because each window keeps
  // its own pixels.
  for (const Delivered& d : events) EXPECT_NE(d.what, updateEvt) << "each window keeps its own pixels";
  (void)front;
}

TEST_F(WindowsTest, InvalRectAndValidRectEditTheUpdateRegion) {
  WindowRef w = make(rect(100, 100, 300, 300));
  takeWindowEvents();
  SetPortWindowPort(w);
  Rect bad = rect(10, 10, 20, 20);
  InvalRect(&bad);
  // With redraw off, the update is left standing, so ValidRect still has a region to clear and
  // afterwards no event remains.
  EXPECT_EQ(takeWindowEvents(false), (std::vector<Delivered>{{updateEvt, w, false}}));
  ValidRect(&bad);
  EXPECT_TRUE(takeWindowEvents().empty());
}

TEST_F(WindowsTest, BeginUpdateLimitsDrawingToTheUpdateRegionAndEmptiesIt) {
  WindowRef w = make(rect(100, 100, 150, 150));
  takeWindowEvents();
  SetPortWindowPort(w);
  Rect bad = rect(10, 10, 20, 20);
  InvalWindowRect(w, &bad);
  BeginUpdate(w);
  Rect all = rect(0, 0, 50, 50);
  PaintRect(&all);
  EndUpdate(w);
  const auto& pixels = platform::quickdraw::portPixels(GetWindowPort(w));
  int black = 0;
  for (const auto& p : pixels.pixels()) black += p == platform::quickdraw::kBlackPixel;
  // Only the 10 by 10 invalid square takes paint, giving 100 pixels.
  EXPECT_EQ(black, 100);
  PaintRect(&all);
  black = 0;
  for (const auto& p : pixels.pixels()) black += p == platform::quickdraw::kBlackPixel;
  // 50 by 50 gives 2500 pixels, and because EndUpdate emptied the region, no update event remains.
  EXPECT_EQ(black, 2500) << "after EndUpdate the whole port draws again";
  EXPECT_TRUE(takeWindowEvents().empty());
}

TEST_F(WindowsTest, UpdateRegionFollowsTheOriginAndStaysInsideTheContent) {
  WindowRef w = make(rect(100, 100, 150, 150));
  takeWindowEvents();
  SetPortWindowPort(w);
  // Local coordinates now run from 1000 to 1050, so the invalid rectangle is kept in those
  // coordinates.
  SetOrigin(1000, 1000);
  Rect bad = rect(1040, 1040, 1080, 1080);
  InvalRect(&bad);
  Rect b = updateBounds(w);
  EXPECT_EQ(b.left, 1040);
  // The invalid rectangle reaches 1080 but is clipped at the content's right edge, 1050.
  EXPECT_EQ(b.right, 1050) << "cut at the content's edge";
}

TEST_F(WindowsTest, GrowingAWindowInvalidatesItsNewContent) {
  WindowRef w = make(rect(100, 100, 150, 150));
  takeWindowEvents();
  // Widening from 50 to 80 at the same height invalidates only the new strip from 50 to 80.
  SizeWindow(w, 80, 50, true);
  ASSERT_EQ(takeWindowEvents(false).size(), 1u);
  Rect b = updateBounds(w);
  EXPECT_EQ(b.left, 50);
  EXPECT_EQ(b.right, 80);
  SizeWindow(w, 40, 40, true);
  EXPECT_TRUE(takeWindowEvents().empty()) << "shrinking uncovers nothing";
}

TEST_F(WindowsTest, UpdateEventsGoFrontWindowFirst) {
  WindowRef back = make(rect(100, 100, 150, 150));
  WindowRef front = make(rect(300, 100, 350, 150));
  std::vector<Delivered> events = takeWindowEvents();
  std::vector<WindowRef> updated;
  for (const Delivered& d : events)
    if (d.what == updateEvt) updated.push_back(d.window);
  // The window made last is in front, so its update comes first.
  EXPECT_EQ(updated, (std::vector<WindowRef>{front, back}));
}

TEST_F(WindowsTest, HiddenWindowsGetNoUpdateUntilShown) {
  WindowRef w = make(rect(100, 100, 150, 150), false);
  // A hidden window is created without any activate or update event.
  EXPECT_TRUE(takeWindowEvents().empty());
  ShowWindow(w);
  EXPECT_EQ(takeWindowEvents(), (std::vector<Delivered>{{activateEvt, w, true}, {updateEvt, w, false}}));
}

}  // namespace
