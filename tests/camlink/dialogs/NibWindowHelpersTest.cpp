// The nib-window helpers on a window whose controls carry {'DyTm', item}.
#include "dialogs/NibWindowHelpers.h"

#include <gtest/gtest.h>

#include "../tools/PascalText.h"
#include "ControlDefinitions.h"
#include "DialogsFixture.h"

namespace camlink::testing {
namespace {

// Item numbers used as the controls' IDs under kNibControlSignature.
enum : SInt32 { kStatic = 1, kEdit = 2, kCheck = 3, kButton = 4, kDate = 5, kTime = 6 };

class NibWindowHelpersTest : public DialogsFixture {
 protected:
  void SetUp() override {
    DialogsFixture::SetUp();
    Rect bounds{100, 100, 300, 500};
    // The window receives six controls stacked 30 pixels apart, each tagged with its item number.
    window_ = NewCWindow(nullptr, &bounds, nullptr, true, documentProc, kFirstWindowOfClass, false, nullptr);
    Rect r{10, 10, 30, 200};
    ControlRef c = nullptr;
    CreateStaticTextControl(window_, &r, nullptr, nullptr, &c);
    tag(c, kStatic);
    // Moves the rectangle down 30 pixels for the next control.
    OffsetRect(&r, 0, 30);
    CreateEditTextControl(window_, &r, nullptr, false, false, nullptr, &c);
    tag(c, kEdit);
    OffsetRect(&r, 0, 30);
    CreateCheckBoxControl(window_, &r, nullptr, 0, false, &c);
    tag(c, kCheck);
    OffsetRect(&r, 0, 30);
    CreatePushButtonControl(window_, &r, nullptr, &c);
    tag(c, kButton);
    OffsetRect(&r, 0, 30);
    CreateClockControl(window_, &r, kControlClockTypeMonthDayYear, 0, &c);
    tag(c, kDate);
    OffsetRect(&r, 0, 30);
    CreateClockControl(window_, &r, kControlClockTypeHourMinuteSecond, 0, &c);
    tag(c, kTime);
  }

  // The clocks keep values 0 to 2 (manual, automatic), as the window's nib
  // makes them.
  static void tag(ControlRef control, SInt32 id) {
    // Every control gets maximum 2, not just the clocks; the clock tests need values up to 2.
    SetControlMaximum(control, 2);
    // The signature and item number are how the helpers find a control on the window.
    ControlID controlID{kNibControlSignature, id};
    SetControlID(control, &controlID);
  }

  ControlRef control(SInt32 id) {
    ControlRef c = nullptr;
    // A lookup failure fails the test here and returns a null control.
    EXPECT_EQ(GetControlRefOnWindow(window_, id, &c), noErr);
    return c;
  }

  std::string textOf(SInt32 id) {
    char buffer[64];
    // "(failed)" keeps a failed read apart from an empty text.
    return GetCStringFromEditItem(window_, id, buffer, sizeof buffer) ? buffer : "(failed)";
  }

  WindowRef window_ = nullptr;
};

TEST_F(NibWindowHelpersTest, ControlsAreFoundByTheirItemNumbers) {
  ControlRef c = nullptr;
  // No control carries item 99, so lookups fail and setters do nothing.
  EXPECT_EQ(GetControlRefOnWindow(window_, 99, &c), errControlNotFound);
  PutWinStringStaticText(window_, 99, PString("nobody").bytes);  // nothing happens
  PutStaticTextToItem(window_, kStatic, PString("Battery: full").bytes);
  EXPECT_EQ(textOf(kStatic), "Battery: full");
  PutAndSelectCStringToItem(window_, kEdit, "Alice");
  EXPECT_EQ(textOf(kEdit), "Alice");
  char small[4];
  // A 4-byte buffer cannot hold "Alice" and its terminator, which need 6.
  EXPECT_FALSE(GetCStringFromEditItem(window_, kEdit, small, sizeof small)) << "no room for the text and its zero";
  // A null first argument is refused.
  EXPECT_FALSE(GetEditTextControl(nullptr, 10, control(kEdit)));
  PutWinStringTitle(window_, kButton, PString("Apply").bytes);
  Str255 title;
  GetControlTitle(control(kButton), title);
  EXPECT_EQ(text(title), "Apply");
}

TEST_F(NibWindowHelpersTest, HilitingVisibilityAndCheckValues) {
  SetButtonHiliteToItem(window_, kButton, 255);
  EXPECT_EQ(GetControlHilite(control(kButton)), 255);
  SetButtonHideToItem(window_, kButton);
  EXPECT_FALSE(IsControlVisible(control(kButton)));
  SetShowToItem(window_, kButton);
  EXPECT_TRUE(IsControlVisible(control(kButton)));
  SetControlValue(control(kCheck), 1);
  EXPECT_EQ(GetCheckValue(window_, kCheck), 1);
  SetControlValue(control(kCheck), 0);
  EXPECT_EQ(GetCheckValue(window_, kCheck), 0);
  // A null window reads as unchecked.
  EXPECT_EQ(GetCheckValue(nullptr, kCheck), 0);
}

TEST_F(NibWindowHelpersTest, ClocksTakeSecondsAndAnswerTheYearsRange) {
  struct Case {
    SInt16 year;
    SInt16 valid;
  } cases[] = {{1997, 0}, {1998, 1}, {2030, 1}, {2031, 0}};
  for (const Case& c : cases) {
    // Year, month, day, hour, minute, second and day of week.
    DateTimeRec when{c.year, 6, 15, 12, 30, 45, 0};
    UInt32 secs = 0;
    DateToSeconds(&when, &secs);
    SetClock(window_, kDate, secs);
    DateTimeRec read{};
    GetClock(window_, kDate, &read);
    EXPECT_EQ(read.year, c.year);
    EXPECT_EQ(read.minute, 30);
    // SetClock takes seconds; GetClock reads back the same year and minute either side of the
    // valid range.
    EXPECT_EQ(CheckYearValid(window_, kDate), c.valid) << c.year;
  }
  GetClock(window_, kDate, nullptr);  // nothing for a NULL record
}

TEST_F(NibWindowHelpersTest, ManualAndAutomaticClocks) {
  // Focus is placed on the edit text first so the automatic clock's clearing of it shows.
  SetKeyboardFocus(window_, control(kEdit), kControlEditTextPart);
  SetClockAuto(window_, kTime);
  Boolean animating = false;
  GetControlData(control(kTime), kControlNoPart, kControlClockAnimatingTag, sizeof animating, &animating, nullptr);
  EXPECT_TRUE(animating);
  EXPECT_FALSE(IsControlEnabled(control(kTime)));
  // Automatic: animating, disabled and value 2; manual below: not animating, enabled and value 0.
  EXPECT_EQ(GetControlValue(control(kTime)), 2);
  ControlRef focus = nullptr;
  GetKeyboardFocus(window_, &focus);
  EXPECT_EQ(focus, nullptr) << "the window's focus is cleared";
  SetClockManual(window_, kTime);
  GetControlData(control(kTime), kControlNoPart, kControlClockAnimatingTag, sizeof animating, &animating, nullptr);
  EXPECT_FALSE(animating);
  EXPECT_TRUE(IsControlEnabled(control(kTime)));
  EXPECT_EQ(GetControlValue(control(kTime)), 0);
}

}  // namespace
}  // namespace camlink::testing
