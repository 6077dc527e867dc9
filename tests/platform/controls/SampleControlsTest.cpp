// A window with one control of each kind, for people to look at:
// CAMLINK_SAMPLE_CONTROLS=file.png writes it (docs/images/platform-controls.png).
#include <cstdlib>

#include "ControlsFixture.h"
#include "platform/display/Display.h"

namespace {

using namespace controlstest;

// Follows the Create rule, so the caller owns the string; each use below releases it once the
// control has been made.
CFStringRef cf(const char* text) { return CFStringCreateWithCString(nullptr, text, kCFStringEncodingUTF8); }

TEST_F(ControlsTest, SampleWindowShowsEveryKind) {
  ControlRef c = nullptr;
  Rect r = rect(20, 20, 100, 40);
  CFStringRef title = cf("OK");
  ASSERT_EQ(CreatePushButtonControl(window, &r, title, &c), noErr);
  CFRelease(title);
  Boolean on = true;
  // Marks OK as the default button through its data tag rather than its creation call.
  SetControlData(c, kControlNoPart, kControlPushButtonDefaultTag, sizeof(on), &on);
  // The title is a Pascal string whose first byte is its length. The literal is split because a
  // hex escape would swallow a following hex digit such as the 'C' of Cancel.
  make(pushButProc, rect(120, 20, 200, 40),
       "\x06"
       "Cancel");
  // Arguments after the title are value, minimum and maximum, the same order the popup uses below
  // for menu ID and title width.
  make(checkBoxProc, rect(20, 60, 140, 78),
       "\x07"
       "Checked",
       1, 0, 2);
  // Value 2 with maximum 2 puts the box in the third of its states.
  make(checkBoxProc, rect(150, 60, 270, 78), "\x05Mixed", 2, 0, 2);
  make(radioButProc, rect(20, 84, 140, 102),
       "\x03"
       "One",
       1, 0, 1);
  make(radioButProc, rect(150, 84, 270, 102), "\x03Two", 0, 0, 1);
  r = rect(20, 110, 380, 128);
  CFStringRef label = cf("Static text: a label beside the fields.");
  CreateStaticTextControl(window, &r, label, nullptr, &c);
  CFRelease(label);
  r = rect(20, 134, 200, 156);
  CFStringRef name = cf("Alice");
  CreateEditTextControl(window, &r, name, false, false, nullptr, &c);
  CFRelease(name);
  // Focus puts the thick frame on this field, which the black-pixel check below looks at.
  SetKeyboardFocus(window, c, kControlEditTextPart);
  // The ';' in the item text splits it into two items. Inserting with hierMenu puts the menu in
  // the menu list without putting it in the bar, so the popup below can find it by ID 600.
  MenuRef menu = NewMenu(600, reinterpret_cast<const unsigned char*>("\x01M"));
  AppendMenu(menu, reinterpret_cast<const unsigned char*>("\x0c"
                                                          "USB;FireWire"));
  InsertMenu(menu, hierMenu);
  // Minimum 600 names the menu and maximum 45 the title's width, as in the resource form.
  make(popupMenuProc, rect(210, 134, 380, 154),
       "\x05"
       "Port:",
       0, 600, 45);
  r = rect(20, 166, 200, 184);
  CreateSliderControl(window, &r, 30, 0, 100, kControlSliderPointsDownOrRight, 0, false, nullptr, &c);
  r = rect(210, 168, 380, 182);
  CreateProgressBarControl(window, &r, 60, 0, 100, false, &c);
  r = rect(380, 20, 396, 180);
  CreateScrollBarControl(window, &r, 40, 0, 100, 30, false, nullptr, &c);
  r = rect(20, 192, 110, 210);
  CreateClockControl(window, &r, kControlClockTypeMonthDayYear, 0, &c);
  r = rect(120, 192, 200, 210);
  CreateClockControl(window, &r, kControlClockTypeHourMinuteSecond, 0, &c);
  r = rect(20, 218, 200, 290);
  CFStringRef group = cf("Group");
  CreateGroupBoxControl(window, &r, group, true, &c);
  CFRelease(group);
  // An empty title, value 1 and maximum 2 tabs. Each tab's name is then set by its part number, 1
  // and 2.
  ControlRef tabs = make(kControlTabLargeProc, rect(210, 192, 396, 290), "\x00", 1, 0, 2);
  ControlTabInfoRec first{kControlTabInfoVersionZero, 0,
                          "\x05"
                          "First"};
  ControlTabInfoRec second{kControlTabInfoVersionZero, 0, "\x06Second"};
  SetControlData(tabs, 1, kControlTabInfoTag, sizeof(first), &first);
  SetControlData(tabs, 2, kControlTabInfoTag, sizeof(second), &second);
  // (20, 140) lies on the left edge of the focused edit text's frame, the only control at that
  // spot.
  EXPECT_TRUE(black(20, 140));
  // The image is written only when the variable names a path, so an ordinary run makes just the
  // check above.
  if (const char* path = std::getenv("CAMLINK_SAMPLE_CONTROLS")) {
    EXPECT_TRUE(platform::display::writeWindowPng(window, path));
  }
}

}  // namespace
