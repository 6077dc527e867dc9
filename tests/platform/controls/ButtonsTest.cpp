/*
 * Push buttons, check boxes and radio buttons are checked through the pixels of the fixture's
 * window and through mouse input fed to the toolbox. Each test makes controls with the fixture's
 * make and reads pixels at local content coordinates. For clicks, a test presses the button itself
 * and queues the later moves and releases with script. It then fetches the mouse-down with
 * GetNextEvent before TrackControl, so tracking draws the queued steps as it asks for input. State
 * read back through hilite, value and control data is checked alongside the pixels.
 */
#include <memory>
#include <vector>

#include "ControlsFixture.h"
#include "platform/events/Input.h"

namespace {

using namespace controlstest;
using platform::events::moveMouse;
using platform::events::pressButton;
using platform::events::releaseButton;

// Runs one posting step each time the toolbox runs out of input.
void script(std::vector<std::function<void()>> steps) {
  // The position lives outside the lambda, so every call advances the same counter even if the
  // input source copies the lambda. The steps are captured by value, so they outlive this
  // function's return.
  auto next = std::make_shared<std::size_t>(0);
  platform::events::setInputSource([steps, next] {
    // Each call runs at most one step. Once all steps have run, further calls do nothing.
    if (*next < steps.size()) steps[(*next)++]();
  });
}

TEST_F(ControlsTest, DefaultButtonHasARingOutsideItsBounds) {
  ControlRef button = make(pushButProc, rect(40, 40, 120, 60));
  // Row 37 lies just above the button's top edge at 40, where the ring will appear.
  EXPECT_TRUE(white(80, 37)) << "no ring before 'dflt'";
  Boolean on = true;
  ASSERT_EQ(SetControlData(button, kControlNoPart, kControlPushButtonDefaultTag, sizeof(on), &on), noErr);
  // The ring: 3 pixels thick, 4 pixels outside the bounds, on every side.
  for (short v : {36, 37, 38}) EXPECT_TRUE(black(80, v)) << v;
  EXPECT_TRUE(black(80, 62)) << "bottom";
  EXPECT_TRUE(black(37, 50)) << "left";
  // Row 39 stays white between the ring's rows 36 to 38 and the button's frame at row 40.
  EXPECT_TRUE(white(80, 39)) << "a gap between ring and button";
  EXPECT_TRUE(black(80, 40)) << "the button's own frame";
  Boolean read = false;
  Size size = 0;
  ASSERT_EQ(GetControlData(button, kControlNoPart, kControlPushButtonDefaultTag, sizeof(read), &read, &size), noErr);
  EXPECT_TRUE(read);
  // The reported size is the actual size of the flag.
  EXPECT_EQ(size, Size(sizeof(Boolean)));
  // The default flag must be exactly sizeof(Boolean) bytes, so a size of 4 is refused.
  EXPECT_EQ(SetControlData(button, kControlNoPart, kControlPushButtonDefaultTag, 4, &on), errDataSizeMismatch);
}

TEST_F(ControlsTest, CheckBoxAndRadioMarksFollowTheValue) {
  struct Case {
    SInt16 procID;
    SInt16 value;
    bool centre;  // the box's centre pixel is black
    bool corner;  // a pixel near the box's corner, on the cross's diagonal
  };
  // A check box at value 1 draws a cross, which reaches the corner pixel. At value 2 it draws a
  // mark at the centre that misses the corner. A radio button marks only its centre for any
  // non-zero value.
  const Case cases[] = {
      {checkBoxProc, 0, false, false}, {checkBoxProc, 1, true, true},  {checkBoxProc, 2, true, false},
      {radioButProc, 0, false, false}, {radioButProc, 1, true, false}, {radioButProc, 2, true, false},
  };
  for (const Case& c : cases) {
    // The box is 12 pixels, vertically centred: rows 44...55, columns 20...31.
    ControlRef control = make(c.procID, rect(20, 40, 160, 60),
                              "\x05"
                              "Check",
                              c.value, 0, 2);
    // The maximum is 2, so value 2 is kept rather than pinned to 1.
    EXPECT_EQ(black(26, 50), c.centre) << c.procID << " value " << c.value;
    EXPECT_EQ(black(23, 47), c.corner) << c.procID << " value " << c.value;
    EXPECT_TRUE(black(20, 50)) << "the box's left side";
    // Disposing each control means the next case does not draw over an earlier box.
    DisposeControl(control);
  }
}

TEST_F(ControlsTest, HilitingPressesDimsAndDeafens) {
  // The empty title keeps text off the inside pixel (80, 50) that the cases test for inversion.
  ControlRef button = make(pushButProc, rect(40, 40, 120, 60), "\x00");
  struct Case {
    ControlPartCode hilite;
    bool hilited;
    bool insideBlack;  // pressed: the inside is inverted
    ControlPartCode found;
  };
  // Part codes 1 and kControlButtonPart both press the button and invert it, and the button is
  // still found. The inactive part makes it neither hilited nor found. The final 0 shows the
  // button recovers.
  const Case cases[] = {
      {0, false, false, kControlButtonPart},
      {1, true, true, kControlButtonPart},
      {kControlButtonPart, true, true, kControlButtonPart},
      {kControlInactivePart, false, false, kControlNoPart},
      {0, false, false, kControlButtonPart},
  };
  for (const Case& c : cases) {
    HiliteControl(button, c.hilite);
    EXPECT_EQ(GetControlHilite(button), c.hilite);
    EXPECT_EQ(IsControlHilited(button), c.hilited) << c.hilite;
    EXPECT_EQ(black(80, 50), c.insideBlack) << c.hilite;
    ControlRef found = nullptr;
    EXPECT_EQ(FindControl(at(80, 50), window, &found), c.found) << c.hilite;
  }
  DisableControl(button);
  EXPECT_EQ(GetControlHilite(button), kControlDisabledPart);
  EXPECT_EQ(pixel(40, 50), (Rgba{0x80, 0x80, 0x80, 0xFF})) << "a disabled button's frame is gray";
  // Enabling first makes the hilite read after DeactivateControl come from deactivation, not from
  // the earlier disable.
  EnableControl(button);
  DeactivateControl(button);
  EXPECT_EQ(GetControlHilite(button), kControlInactivePart);
  EXPECT_FALSE(IsControlActive(button));
}

TEST_F(ControlsTest, ClickReleasedInsideAnswersThePartAndCallsTheAction) {
  ControlRef button = make(pushButProc, rect(40, 40, 120, 60));
  // A lambda without captures is needed to convert to ControlActionUPP, so the count is kept in a
  // static and reset on each run.
  static int actions;
  actions = 0;
  ControlActionUPP action = [](ControlRef, ControlPartCode part) { actions += part == kControlButtonPart; };
  // The press, the move to (60, 52) and the release at (70, 52) all lie inside the bounds 40..120
  // by 40..60, so tracking ends on the button part.
  pressButton(global(at(50, 50)));
  script({[] { moveMouse(global(at(60, 52))); }, [] { releaseButton(global(at(70, 52))); }});
  EventRecord e;
  ASSERT_TRUE(GetNextEvent(mDownMask, &e));
  // The event's point is global and TrackControl takes a local point.
  Point local = e.where;
  GlobalToLocal(&local);
  EXPECT_EQ(TrackControl(button, local, action), kControlButtonPart);
  EXPECT_GE(actions, 1);
  EXPECT_EQ(GetControlHilite(button), kControlNoPart) << "the press ends";
}

TEST_F(ControlsTest, ClickReleasedOutsideAnswersNoPart) {
  ControlRef button = make(pushButProc, rect(40, 40, 120, 60));
  pressButton(global(at(50, 50)));
  // The release at h=200 lies past the right edge at 120, so tracking answers no part.
  script({[] { moveMouse(global(at(200, 52))); }, [] { releaseButton(global(at(200, 52))); }});
  EventRecord e;
  ASSERT_TRUE(GetNextEvent(mDownMask, &e));
  EXPECT_EQ(TrackControl(button, at(50, 50), nullptr), kControlNoPart);
}

TEST_F(ControlsTest, AutoToggleFlipsCheckBoxesAndTurnsRadiosOn) {
  struct Case {
    SInt16 procID;
    SInt16 before;
    SInt16 after;
  };
  // Auto-toggle check boxes flip between on and off, and the mixed value 2 goes to 0. Auto-toggle
  // radios only turn on, so 1 stays 1. The plain checkBoxProc leaves its value alone.
  const Case cases[] = {
      {kControlCheckBoxAutoToggleProc, 0, 1},    {kControlCheckBoxAutoToggleProc, 1, 0},
      {kControlCheckBoxAutoToggleProc, 2, 0},    {kControlRadioButtonAutoToggleProc, 0, 1},
      {kControlRadioButtonAutoToggleProc, 1, 1}, {checkBoxProc, 0, 0},
  };
  for (const Case& c : cases) {
    ControlRef box = make(c.procID, rect(20, 40, 160, 60),
                          "\x03"
                          "Box",
                          c.before, 0, 2);
    // The release is queued before the press, so it is delivered when tracking asks for input.
    script({[] { releaseButton(global(at(30, 50))); }});
    platform::events::moveMouse(global(at(30, 50)));
    platform::events::pressButton(global(at(30, 50)));
    EventRecord e;
    ASSERT_TRUE(GetNextEvent(mDownMask, &e));
    // The release is at the press point, inside the box, so some part is answered.
    EXPECT_NE(TrackControl(box, at(30, 50), nullptr), kControlNoPart);
    EXPECT_EQ(GetControlValue(box), c.after) << c.procID << " from " << c.before;
    DisposeControl(box);
  }
}

}  // namespace
