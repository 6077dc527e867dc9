/*
 * Checks which window part FindWindow reports for points on the desk, the menu bar and the parts
 * of document and dialog windows. It also covers overlap order, hidden windows, close boxes of
 * inactive and movable-modal windows, and the gray region below the menu bar. Each case is a row
 * naming the point, the expected part code and the expected window.
 */
#include "WindowsFixture.h"

namespace {

using namespace windowstest;

TEST_F(WindowsTest, FindWindowNamesEveryPartOfTheScreen) {
  WindowRef doc = make(rect(100, 100, 300, 200));
  WindowRef dialog = make(rect(500, 100, 700, 200), true, dBoxProc);
  SelectWindow(doc);
  struct Row {
    const char* what;
    Point where;
    WindowPartCode part;
    WindowRef window;
  };
  const Row rows[] = {
      {"desk", at(50, 400), inDesk, nullptr},
      {"menu bar", at(50, 5), inMenuBar, nullptr},
      {"content", at(150, 150), inContent, doc},
      {"content's top-left pixel", at(100, 100), inContent, doc},
      {"title bar", at(200, 90), inDrag, doc},
      {"close box of the active window", at(113, 89), inGoAway, doc},
      {"left border", at(99, 150), inDrag, doc},
      {"just past the shadow", at(302, 150), inDesk, nullptr},
      {"dialog content", at(600, 150), inContent, dialog},
      {"dialog frame cannot drag", at(498, 150), inStructure, dialog},
  };
  for (const Row& row : rows) {
    // Seeds found with a non-null value, so the desk and menu bar rows prove FindWindow writes
    // nullptr.
    WindowRef found = reinterpret_cast<WindowRef>(1);
    EXPECT_EQ(FindWindow(row.where, &found), row.part) << row.what;
    EXPECT_EQ(found, row.window) << row.what;
  }
}

TEST_F(WindowsTest, CloseBoxOfAnInactiveWindowIsPartOfItsTitleBar) {
  WindowRef back = make(rect(100, 100, 300, 200));
  make(rect(400, 100, 600, 200));
  WindowRef found;
  // A close box shows only on the active window, so on the back window the same point is title
  // bar.
  EXPECT_EQ(FindWindow(at(113, 89), &found), inDrag);
  EXPECT_EQ(found, back);
}

TEST_F(WindowsTest, FrontWindowWinsWhereWindowsOverlapAndHiddenOnesAreSkipped) {
  WindowRef back = make(rect(100, 100, 300, 300));
  WindowRef front = make(rect(200, 200, 400, 400));
  WindowRef found;
  EXPECT_EQ(FindWindow(at(250, 250), &found), inContent);
  EXPECT_EQ(found, front);
  SelectWindow(back);
  FindWindow(at(250, 250), &found);
  EXPECT_EQ(found, back);
  HideWindow(back);
  FindWindow(at(250, 250), &found);
  EXPECT_EQ(found, front);
  // Only the now-hidden back window covers (150,150), so the point falls on the desk.
  EXPECT_EQ(FindWindow(at(150, 150), &found), inDesk);
}

TEST_F(WindowsTest, MovableModalDialogDragsByItsTitleBarAndHasNoCloseBox) {
  WindowRef dialog = make(rect(100, 100, 300, 200), true, movableDBoxProc, true);
  WindowRef found;
  // The window is made with goAway true, yet the close-box point is still reported as inDrag.
  EXPECT_EQ(FindWindow(at(113, 89), &found), inDrag);
  EXPECT_EQ(found, dialog);
}

TEST_F(WindowsTest, GrayRegionIsTheScreenBelowTheMenuBar) {
  Rect gray;
  GetRegionBounds(GetGrayRgn(), &gray);
  // The screen is 1024 by 768 and the menu bar takes its top 20 pixels.
  EXPECT_EQ(gray.top, 20);
  EXPECT_EQ(gray.left, 0);
  EXPECT_EQ(gray.bottom, 768);
  EXPECT_EQ(gray.right, 1024);
}

}  // namespace
