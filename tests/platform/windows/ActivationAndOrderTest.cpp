/*
 * Checks how the Window Manager orders and activates windows. Each test creates windows with the
 * fixture's make, drives select, hide, show or dispose, then compares FrontWindow with the
 * activate and update events that takeWindowEvents drains in delivery order. The file also checks
 * the size limit at creation and the title, refCon, kind, port and bounds a window keeps.
 */
#include "WindowsFixture.h"

namespace {

using namespace windowstest;

// A new visible window owes an activate and a whole-window update. takeWindowEvents answers the
// update with an empty BeginUpdate/EndUpdate, so the second call finds nothing left.
TEST_F(WindowsTest, NewVisibleWindowIsActivatedThenUpdatedWhole) {
  WindowRef w = make(rect(100, 100, 200, 150));
  EXPECT_EQ(FrontWindow(), w);
  EXPECT_EQ(takeWindowEvents(), (std::vector<Delivered>{{activateEvt, w, true}, {updateEvt, w, false}}));
  EXPECT_TRUE(takeWindowEvents().empty());
}

TEST_F(WindowsTest, SelectingAnotherWindowDeactivatesTheOldOneFirst) {
  WindowRef a = make(rect(100, 100, 200, 150));
  WindowRef b = make(rect(300, 100, 400, 150), true);
  // Drains the creation events, so only the events caused by SelectWindow are compared.
  takeWindowEvents();
  SelectWindow(a);
  EXPECT_EQ(FrontWindow(), a);
  // The old front window b is deactivated before a is activated.
  EXPECT_EQ(takeWindowEvents(), (std::vector<Delivered>{{activateEvt, b, false}, {activateEvt, a, true}}));
}

TEST_F(WindowsTest, ActivationNeverDeliveredIsNotUndone) {
  WindowRef a = make(rect(100, 100, 200, 150));
  // Drains a's events. b's creation then queues a deactivate for a and an activate for b, and
  // SelectWindow(a) withdraws both, so only b's update is still owed.
  takeWindowEvents();
  WindowRef b = make(rect(300, 100, 400, 150));
  SelectWindow(a);
  EXPECT_EQ(takeWindowEvents(), (std::vector<Delivered>{{updateEvt, b, false}}))
      << "a was deactivated and reactivated, b never learned it was active";
}

TEST_F(WindowsTest, HidingOrDisposingTheFrontWindowActivatesTheNext) {
  WindowRef a = make(rect(100, 100, 200, 150));
  WindowRef b = make(rect(300, 100, 400, 150));
  takeWindowEvents();
  HideWindow(b);
  EXPECT_FALSE(IsWindowVisible(b));
  EXPECT_EQ(FrontWindow(), a);
  // Hiding the front window hands activation to the next visible window, deactivating b first.
  EXPECT_EQ(takeWindowEvents(), (std::vector<Delivered>{{activateEvt, b, false}, {activateEvt, a, true}}));
  ShowWindow(b);
  EXPECT_EQ(FrontWindow(), b) << "shown again in its place, in front";
  takeWindowEvents();
  // Disposing b sends only the activation of a, with no deactivate for the disposed window.
  DisposeWindow(b);
  EXPECT_EQ(takeWindowEvents(), (std::vector<Delivered>{{activateEvt, a, true}}))
      << "no event for a window that is gone";
  DisposeWindow(a);
  EXPECT_EQ(FrontWindow(), nullptr);
}

TEST_F(WindowsTest, WindowLargerThanTheLimitIsRefused) {
  Rect huge = rect(0, 0, 30000, 100);
  // 30000 exceeds the side limit and is refused. A null bounds pointer is refused as well.
  EXPECT_EQ(NewCWindow(nullptr, &huge, nullptr, true, documentProc, nullptr, false, nullptr), nullptr);
  EXPECT_EQ(NewCWindow(nullptr, nullptr, nullptr, true, documentProc, nullptr, false, nullptr), nullptr);
  Rect largest = rect(0, 0, kLargestWindowSide, 10);
  WindowRef w = NewCWindow(nullptr, &largest, nullptr, false, documentProc, nullptr, false, nullptr);
  ASSERT_NE(w, nullptr);
  // Requests beyond the limit are clamped rather than refused. Because the port bounds start at 0,
  // right and bottom equal the clamped sides.
  SizeWindow(w, 32000, 32000, false);
  Rect bounds;
  GetWindowPortBounds(w, &bounds);
  EXPECT_EQ(bounds.right, kLargestWindowSide);
  EXPECT_EQ(bounds.bottom, kLargestWindowSide);
}

TEST_F(WindowsTest, BehindPlacesTheNewWindow) {
  WindowRef front = make(rect(0, 30, 50, 80));
  Rect bounds = rect(10, 40, 60, 90);
  // Passing front as `behind` puts the new window just behind it. Passing nullptr puts last at the
  // very back, so hiding windows in turn reveals the order front, behind, last.
  WindowRef behind = NewCWindow(nullptr, &bounds, nullptr, true, documentProc, front, false, nullptr);
  WindowRef last = NewCWindow(nullptr, &bounds, nullptr, true, documentProc, nullptr, false, nullptr);
  EXPECT_EQ(FrontWindow(), front);
  HideWindow(front);
  EXPECT_EQ(FrontWindow(), behind);
  HideWindow(behind);
  EXPECT_EQ(FrontWindow(), last);
}

TEST_F(WindowsTest, WindowKeepsItsTitleRefConKindAndPort) {
  int owner = 0;
  WindowRef w = make(rect(100, 100, 200, 150));
  SetWRefCon(w, &owner);
  EXPECT_EQ(GetWRefCon(w), &owner);
  // make leaves the kind at userKind until SetWindowKind changes it.
  EXPECT_EQ(GetWindowKind(w), userKind);
  SetWindowKind(w, dialogKind);
  EXPECT_EQ(GetWindowKind(w), dialogKind);
  Str255 title;
  GetWTitle(w, title);
  // Titles are Pascal strings: title[0] is the length and the text starts at title + 1.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(title + 1), title[0]), "Title");
  SetWTitle(w, reinterpret_cast<const unsigned char*>("\x03New"));
  GetWTitle(w, title);
  EXPECT_EQ(title[0], 3);
  EXPECT_EQ(GetWindowFromPort(GetWindowPort(w)), w);
  Rect bounds;
  GetWindowPortBounds(w, &bounds);
  // Port bounds are local: 300 - 200 = 100 wide and 150 - 100 = 50 tall.
  EXPECT_EQ(bounds.right, 100);
  EXPECT_EQ(bounds.bottom, 50);
  GetWindowBounds(w, kWindowStructureRgn, &bounds);
  // The structure region reaches 20 pixels above the content top of 100 for the title bar, and one
  // pixel left of it for the border.
  EXPECT_EQ(bounds.top, 80);
  EXPECT_EQ(bounds.left, 99);
  SetPortWindowPort(w);
  GrafPtr port;
  GetPort(&port);
  EXPECT_EQ(port, GetWindowPort(w));
}

}  // namespace
