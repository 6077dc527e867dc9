/*
 * Control kinds beyond plain buttons are exercised: popup menus, sliders, scroll bars, clocks,
 * tabs, progress bars, user panes and group boxes. Mouse work is scripted through ScriptedUser,
 * whose steps name a control by the ID that withID gives it under kSig. runEvents then pumps
 * WaitNextEvent as an application would until the script is finished. It sends clicks through
 * FindControl to HandleControlClick and keys to the focused control. Results are read back as
 * values, control data, hit-test parts and pixels.
 */
#include <vector>

#include "ControlsFixture.h"
#include "ScriptedUser.h"
#include "platform/controls/ControlGeometry.h"

namespace {

using namespace controlstest;

// Every ID given by withID and every scripted control lookup pairs this signature with a number,
// so the two must match.
constexpr OSType kSig = FOUR_CHAR_CODE("Test");

// Runs the window's event loop as an application would until `done`:
// clicks go to HandleControlClick, keys to the focused control.
template <class Done>
void runEvents(WindowRef window, Done done, ControlActionUPP action = nullptr) {
  EventRecord e;
  while (!done()) {
    // The sleep is one tick, and without an event the loop simply checks done again.
    if (!WaitNextEvent(mDownMask | keyDownMask, &e, 1, nullptr)) continue;
    if (e.what == keyDown) {
      ControlRef focus = nullptr;
      GetKeyboardFocus(window, &focus);
      if (focus)
        HandleControlKey(focus, SInt16((e.message & keyCodeMask) >> 8), SInt16(e.message & charCodeMask), e.modifiers);
      continue;
    }
    Point local = e.where;
    GlobalToLocal(&local);
    ControlRef hit = nullptr;
    // FindControl answers 0 outside every control, so such clicks are dropped.
    if (FindControl(local, window, &hit)) HandleControlClick(hit, local, e.modifiers, action);
  }
}

ControlRef withID(ControlRef c, SInt32 id) {
  ControlID controlID{kSig, id};
  SetControlID(c, &controlID);
  return c;
}

TEST_F(ControlsTest, PopupButtonChoosesAnItemOfItsMenu) {
  MenuRef menu = NewMenu(500, reinterpret_cast<const unsigned char*>("\x01M"));
  // The length byte 0x14 is 20, covering the three items split by ';'. The '(' disables the third
  // item.
  AppendMenu(menu, reinterpret_cast<const unsigned char*>("\x14"
                                                          "USB;FireWire;(Serial"));
  // The menu is inserted as a hierarchical menu, so it stays off the menu bar but the popup can
  // find it by its ID.
  InsertMenu(menu, hierMenu);
  // The minimum 500 names the menu by its ID. The value then starts at 1 and the maximum becomes
  // the menu's item count, 3.
  ControlRef popup = withID(make(popupMenuProc, rect(20, 20, 220, 40), "\x04Port", 0, 500, 60), 1);
  EXPECT_EQ(GetControlPopupMenuHandle(popup), menu);
  EXPECT_EQ(GetControlValue(popup), 1);
  EXPECT_EQ(GetControlMaximum(popup), 3);
  testsupport::ScriptedUser user;
  user.choosePopupItem(window, {kSig, 1}, 2).choosePopupItem(window, {kSig, 1}, 3);
  runEvents(window, [&] { return user.finished(); });
  EXPECT_EQ(GetControlValue(popup), 2) << "the disabled item 3 changes nothing";
  DisposeMenu(menu);
}

TEST_F(ControlsTest, SliderTracksLiveThroughTheActionProcedure) {
  ControlRef slider = nullptr;
  Rect bounds = rect(20, 20, 220, 40);
  static std::vector<SInt32> seen;
  seen.clear();
  // This lambda has no captures, so it can convert to ControlActionUPP, which is why the values go
  // to a static vector.
  ControlActionUPP live = [](ControlRef c, ControlPartCode part) {
    if (part == kControlIndicatorPart) seen.push_back(GetControl32BitValue(c));
  };
  ASSERT_EQ(CreateSliderControl(window, &bounds, 10, 0, 100, kControlSliderPointsDownOrRight, 0, true, live, &slider),
            noErr);
  withID(slider, 2);
  testsupport::ScriptedUser user;
  user.dragSlider(window, {kSig, 2}, 70);
  runEvents(
      window, [&] { return user.finished(); }, kControlActionProcAuto);
  // The drag lands on a pixel, so the value may be one off 70.
  EXPECT_NEAR(GetControl32BitValue(slider), 70, 1);
  ASSERT_FALSE(seen.empty()) << "the live procedure runs while dragging";
  EXPECT_NEAR(seen.back(), 70, 1);
  // Value 0 and value 100 lie on one row with 100 to the right, so the slider is horizontal.
  Point low = platform::controls::valuePoint(slider, 0);
  Point high = platform::controls::valuePoint(slider, 100);
  EXPECT_LT(low.h, high.h);
  EXPECT_EQ(low.v, high.v);
}

TEST_F(ControlsTest, ScrollBarArrowsAndPagesStep) {
  ControlRef bar = nullptr;
  Rect bounds = rect(300, 20, 316, 220);
  // The bar is 16 wide by 200 tall, so it is vertical, starting at 50 in 0..100 with a view size
  // of 20.
  ASSERT_EQ(CreateScrollBarControl(window, &bounds, 50, 0, 100, 20, false, nullptr, &bar), noErr);
  struct Case {
    Point where;
    ControlPartCode part;
    SInt32 after;
  };
  // Each arrow steps by 1: 50 goes to 49, back to 50, then to 49. A page steps by the view size:
  // 49 goes to 29, then back to 49.
  const Case cases[] = {
      {at(308, 25), kControlUpButtonPart, 49},  {at(308, 215), kControlDownButtonPart, 50},
      {at(308, 25), kControlUpButtonPart, 49},  {at(308, 40), kControlPageUpPart, 29},
      {at(308, 195), kControlPageDownPart, 49},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TestControl(bar, c.where), c.part);
    testsupport::ScriptedUser user;
    user.click(global(c.where));
    bool done = false;
    // std::exchange returns the previous check, so the loop makes one more pass after the script
    // is finished.
    runEvents(window, [&] { return std::exchange(done, user.finished()); });
    EXPECT_EQ(GetControl32BitValue(bar), c.after) << c.part;
  }
}

TEST_F(ControlsTest, ClockKeepsItsDateAndEditsFieldsByKeys) {
  ControlRef clock = nullptr;
  Rect bounds = rect(20, 20, 140, 40);
  ASSERT_EQ(CreateClockControl(window, &bounds, kControlClockTypeMonthDayYear, kControlClockFlagStandard, &clock),
            noErr);
  LongDateRec date{};
  date.ld.year = 2004;
  date.ld.month = 1;
  date.ld.day = 31;
  // The date starts as 31 January 2004.
  ASSERT_EQ(SetControlData(clock, kControlNoPart, kControlClockLongDateTag, sizeof(date), &date), noErr);
  ASSERT_EQ(SetKeyboardFocus(window, clock, kControlClockPart), noErr);
  HandleControlKey(clock, 0, 30, 0);  // month up: February 31 becomes March 2
  LongDateRec read{};
  GetControlData(clock, kControlNoPart, kControlClockLongDateTag, sizeof(read), &read, nullptr);
  EXPECT_EQ(read.ld.month, 3);
  EXPECT_EQ(read.ld.day, 2);
  EXPECT_EQ(read.ld.dayOfWeek, 3) << "a Tuesday";
  HandleControlKey(clock, 0, 29, 0);  // to the day
  HandleControlKey(clock, 0, '1', 0);
  // Typing the digits 1 and 5 into the day field sets day 15.
  HandleControlKey(clock, 0, '5', 0);
  GetControlData(clock, kControlNoPart, kControlClockLongDateTag, sizeof(read), &read, nullptr);
  EXPECT_EQ(read.ld.day, 15);
  EXPECT_EQ(read.ld.era, 0);
  Boolean animating = true;
  // A clock following the current time refuses keys and focus, and it reports the current date.
  SetControlData(clock, kControlNoPart, kControlClockAnimatingTag, sizeof(animating), &animating);
  EXPECT_EQ(HandleControlKey(clock, 0, 30, 0), kControlNoPart) << "a clock following the time takes no keys";
  EXPECT_EQ(SetKeyboardFocus(window, clock, kControlClockPart), errControlDoesntSupportFocus);
  DateTimeRec now;
  GetTime(&now);
  GetControlData(clock, kControlNoPart, kControlClockLongDateTag, sizeof(read), &read, nullptr);
  EXPECT_EQ(read.ld.year, now.year);
}

TEST_F(ControlsTest, TabsKeepATabInfoPerTabAndFollowClicks) {
  // Value 1 of maximum 2 gives two tabs, with the first in front.
  ControlRef tabs = make(kControlTabLargeProc, rect(20, 20, 380, 200), "\x00", 1, 0, 2);
  ControlTabInfoRec info{kControlTabInfoVersionZero, 0,
                         "\x05"
                         "First"};
  // Tab info is addressed by part code, one per tab.
  ASSERT_EQ(SetControlData(tabs, 1, kControlTabInfoTag, sizeof(info), &info), noErr);
  ControlTabInfoRec second{kControlTabInfoVersionZero, 0, "\x06Second"};
  ASSERT_EQ(SetControlData(tabs, 2, kControlTabInfoTag, sizeof(second), &second), noErr);
  // Part 3 is beyond the maximum of 2, so it is refused.
  EXPECT_EQ(SetControlData(tabs, 3, kControlTabInfoTag, sizeof(info), &info), errInvalidPartCode);
  ControlTabInfoRec read{};
  ASSERT_EQ(GetControlData(tabs, 2, kControlTabInfoTag, sizeof(read), &read, nullptr), noErr);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(read.name + 1), read.name[0]), "Second");
  withID(tabs, 5);
  // The second tab begins where the first ends; click well inside it.
  testsupport::ScriptedUser user;
  user.click(global(at(110, 30)));
  runEvents(window, [&] { return user.finished(); });
  EXPECT_EQ(GetControlValue(tabs), 2);
  // With the maximum at 0 no tab is left, and the value is pinned to 0.
  SetControlMaximum(tabs, 0);
  EXPECT_EQ(GetControlValue(tabs), 0) << "no tab left, none in front";
}

TEST_F(ControlsTest, ProgressBarFillsByItsValue) {
  ControlRef bar = nullptr;
  Rect bounds = rect(20, 20, 122, 34);
  // The bar runs from h=20 to 122 at value 50 of 100, so h=40 is filled and h=100 is not.
  ASSERT_EQ(CreateProgressBarControl(window, &bounds, 50, 0, 100, false, &bar), noErr);
  EXPECT_FALSE(white(40, 27)) << "filled to the middle";
  EXPECT_TRUE(white(100, 27));
  SetControl32BitValue(bar, 100);
  EXPECT_FALSE(white(100, 27));
  Boolean indeterminate = true;
  // The indeterminate flag is read and written as a single byte.
  ASSERT_EQ(SetControlData(bar, kControlNoPart, kControlProgressBarIndeterminateTag, 1, &indeterminate), noErr);
  Boolean read = false;
  GetControlData(bar, kControlNoPart, kControlProgressBarIndeterminateTag, 1, &read, nullptr);
  EXPECT_TRUE(read);
}

TEST_F(ControlsTest, UserPaneDrawsAndAnswersThroughItsProcedures) {
  ControlRef pane = nullptr;
  Rect bounds = rect(20, 20, 60, 60);
  ASSERT_EQ(CreateUserPaneControl(window, &bounds, 0, &pane), noErr);
  ControlUserPaneDrawUPP draw = [](ControlRef c, SInt16) {
    Rect r;
    GetControlBounds(c, &r);
    PaintRect(&r);
  };
  // FindControl answers whatever part this procedure returns, even a code no standard part uses.
  ControlUserPaneHitTestUPP hit = [](ControlRef, Point) -> ControlPartCode { return 42; };
  // The data passed is the address of the procedure variable and its size.
  SetControlData(pane, kControlNoPart, kControlUserPaneDrawProcTag, sizeof(draw), &draw);
  SetControlData(pane, kControlNoPart, kControlUserPaneHitTestProcTag, sizeof(hit), &hit);
  // There is no draw procedure before the drawing call below, so the pane is still blank.
  EXPECT_TRUE(white(40, 40));
  Draw1Control(pane);
  EXPECT_TRUE(black(40, 40));
  ControlRef found = nullptr;
  EXPECT_EQ(FindControl(at(40, 40), window, &found), 42);
  EXPECT_EQ(SetKeyboardFocus(window, pane, 1), errControlDoesntSupportFocus) << "no focus procedure";
}

TEST_F(ControlsTest, GroupBoxHoldsControlsAndIsNotHit) {
  ControlRef box = nullptr;
  Rect bounds = rect(10, 10, 200, 120);
  CFStringRef title = CFStringCreateWithCString(nullptr, "Options", kCFStringEncodingUTF8);
  ASSERT_EQ(CreateGroupBoxControl(window, &bounds, title, true, &box), noErr);
  CFRelease(title);
  ControlRef inside = make(checkBoxProc, rect(20, 40, 150, 58), "\x01x");
  EmbedControl(inside, box);
  ControlRef found = nullptr;
  // The point (100, 100) lies inside the box's bounds, yet the group box answers no part.
  EXPECT_EQ(FindControl(at(100, 100), window, &found), kControlNoPart);
  // The embedded check box is still hit through the box.
  EXPECT_EQ(FindControl(at(25, 49), window, &found), kControlCheckBoxPart);
  EXPECT_TRUE(black(10, 100)) << "the frame";
}

TEST_F(ControlsTest, CheckBoxGroupBoxIsHitOnlyOnItsTitleAndShowsItsValue) {
  // Frame from (10, 10) to (200, 120); the title's check box at the top left.
  ControlRef box = make(kControlGroupBoxCheckBoxProc, rect(10, 10, 200, 120), "\x07Options", 2, 0, 2);
  ASSERT_NE(box, nullptr);
  ControlRef found = nullptr;
  EXPECT_EQ(FindControl(at(24, 14), window, &found), kControlCheckBoxPart);
  EXPECT_EQ(found, box);
  // Only the check box in the title takes clicks, not the frame's interior or the rest of the
  // title row.
  EXPECT_EQ(FindControl(at(100, 100), window, &found), kControlNoPart) << "inside the frame";
  EXPECT_EQ(FindControl(at(190, 14), window, &found), kControlNoPart) << "beyond the title";
  // The value 2 is the mixed state.
  EXPECT_EQ(GetControl32BitValue(box), 2);
  EXPECT_TRUE(black(10, 100)) << "the frame";
  EXPECT_TRUE(white(14, 13)) << "the frame's top edge is erased behind the title";
  // The box from (20, 11) to (32, 23). Mixed: a dash across its middle;
  // checked: a cross.
  EXPECT_TRUE(black(27, 16));
  EXPECT_FALSE(black(22, 13));
  // Value 1 switches the mark from the dash to the cross.
  SetControl32BitValue(box, 1);
  EXPECT_FALSE(black(27, 16));
  EXPECT_TRUE(black(22, 13));
}

}  // namespace
