/*
 * Tests DragWindow and TrackGoAway with a scripted mouse under a manual clock. Each test posts a
 * button press, installs an input source that feeds moves and a release one step per call, takes
 * the mouse-down with WaitNextEvent, then lets the tracking call consume the rest of the script.
 */
#include "WindowsFixture.h"
#include "platform/Clock.h"

namespace {

using namespace windowstest;
using namespace platform;

// A person pressing at `from`, moving through `path` and releasing at the end.
void scriptDrag(Point from, std::vector<Point> path) {
  // The press is posted now and the rest of the path is fed from the input source. step is shared
  // so the count survives across calls of the copied lambda. For a three-point path, calls 0 and 1
  // move, call 2 releases at the last point, and later calls do nothing.
  events::pressButton(from);
  auto step = std::make_shared<std::size_t>(0);
  events::setInputSource([path, step] {
    std::size_t i = (*step)++;
    if (i + 1 < path.size())
      events::moveMouse(path[i]);
    else if (i + 1 == path.size())
      events::releaseButton(path[i]);
  });
}

Rect contentOf(WindowRef w) {
  Rect r;
  GetWindowBounds(w, kWindowContentRgn, &r);
  return r;
}

TEST_F(WindowsTest, DragWindowMovesByTheDistanceTheMouseWent) {
  clock::useManualTime();
  WindowRef back = make(rect(100, 100, 300, 200));
  // A second window makes back inactive, so the drag must also select it.
  make(rect(500, 500, 600, 600));
  Rect limit;
  GetRegionBounds(GetGrayRgn(), &limit);
  // Pressing in the title bar and releasing at (260,140) moves the window by 60 and 50, which
  // takes the content from (100,100) to (160,150).
  scriptDrag(at(200, 90), {at(220, 100), at(250, 130), at(260, 140)});
  EventRecord e;
  ASSERT_TRUE(WaitNextEvent(mDownMask, &e, 0, nullptr));
  WindowRef found;
  ASSERT_EQ(FindWindow(e.where, &found), inDrag);
  DragWindow(found, e.where, &limit);
  Rect moved = contentOf(back);
  EXPECT_EQ(moved.left, 160);
  EXPECT_EQ(moved.top, 150);
  EXPECT_EQ(FrontWindow(), back) << "dragging selects";
}

TEST_F(WindowsTest, ReleasedOutsideTheBoundsTheWindowStays) {
  clock::useManualTime();
  WindowRef w = make(rect(100, 100, 300, 200));
  Rect limit = rect(0, 20, 400, 400);
  // The release at h=500 lies outside the limit's right edge of 400, so the drag is abandoned.
  scriptDrag(at(200, 90), {at(300, 200), at(500, 200)});
  EventRecord e;
  ASSERT_TRUE(WaitNextEvent(mDownMask, &e, 0, nullptr));
  DragWindow(w, e.where, &limit);
  Rect content = contentOf(w);
  EXPECT_EQ(content.left, 100);
  EXPECT_EQ(content.top, 100);
}

TEST_F(WindowsTest, CommandDragLeavesTheOrderAlone) {
  clock::useManualTime();
  WindowRef back = make(rect(100, 100, 300, 200));
  WindowRef front = make(rect(500, 100, 700, 200));
  Rect limit;
  GetRegionBounds(GetGrayRgn(), &limit);
  // With cmdKey held, the window moves by the 10 pixels the mouse went but stays behind front.
  events::pressButton(at(200, 90), cmdKey);
  events::setInputSource([] { events::releaseButton(at(210, 95), cmdKey); });
  EventRecord e;
  ASSERT_TRUE(WaitNextEvent(mDownMask, &e, 0, nullptr));
  DragWindow(back, e.where, &limit);
  EXPECT_EQ(FrontWindow(), front);
  EXPECT_EQ(contentOf(back).left, 110);
}

TEST_F(WindowsTest, TrackGoAwayIsTrueOnlyForAReleaseInsideTheCloseBox) {
  clock::useManualTime();
  WindowRef w = make(rect(100, 100, 300, 200));
  struct Row {
    const char* what;
    Point release;
    bool closes;
  };
  // The press falls inside the close box. Releasing at (112,88) stays inside, while (140,88)
  // slides off, so TrackGoAway returns false.
  const Row rows[] = {{"inside", at(112, 88), true}, {"slid off", at(140, 88), false}};
  for (const Row& row : rows) {
    events::pressButton(at(113, 89));
    Point release = row.release;
    events::setInputSource([release] { events::releaseButton(release); });
    EventRecord e;
    ASSERT_TRUE(WaitNextEvent(mDownMask, &e, 0, nullptr));
    EXPECT_EQ(TrackGoAway(w, e.where), row.closes) << row.what;
    // Clears the input source so the previous row's release callback cannot run during the next
    // row.
    events::setInputSource(nullptr);
  }
}

}  // namespace
