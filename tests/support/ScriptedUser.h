// A scripted user for tests of modal code: steps that run, one at a time,
// whenever the toolbox runs out of input (an idle WaitNextEvent, a tracking
// loop's StillDown), on the test's own thread.
//
// Each step posts what a person would do next: press or release the button
// somewhere, move the mouse, type keys, let time pass. Steps that aim at a
// control find it when they run, so the script can be written before the
// window exists.
//
//   testsupport::ScriptedUser user;
//   user.clickControl(window, {'DyTm', 3}).type("Alice").pressReturn();
//   RunTheDialog();
//   EXPECT_TRUE(user.finished());
//
// Once every step has run (the last ones may only look), or a step failed,
// the script gives no more input. A wait that cannot end without input (no
// deadline, or manual time that nobody advances) would then wait for ever, so
// the scripted user fails the test and throws NoStepLeft, which ends it at
// once; so it does when code keeps asking for kNoStepGrace of real time: a
// modal loop idling for input that no step gives (UnansweredWait.h). A wait
// that ends by itself may ask meanwhile (a loop's last pass, a blinking
// caret). Where the code legitimately asks for a while before the script goes
// on (a window that appears after camera work, loop passes a test counts), an
// until() step holds the script, for at most kWaitBound.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>

#include "Controls.h"
#include "UnansweredWait.h"

namespace testsupport {

class ScriptedUser {
 public:
  // Installs itself as the toolbox's input source; the destructor takes it
  // out (the test main's guard for tests without a script takes over).
  ScriptedUser();
  ~ScriptedUser();
  ScriptedUser(const ScriptedUser&) = delete;
  ScriptedUser& operator=(const ScriptedUser&) = delete;

  // A click at a point on the screen (global): press, then release.
  ScriptedUser& click(Point global);
  // A click in the middle of the control with that ID in `window`.
  ScriptedUser& clickControl(WindowRef window, ControlID id);
  // Presses on the pop-up menu button, moves to `item` of its menu as shown
  // and releases there.
  ScriptedUser& choosePopupItem(WindowRef window, ControlID id, short item);
  // The same on the pop-up button whose box lies at a point (global).
  ScriptedUser& choosePopupItem(Point global, short item);
  // Presses on the slider's or scroll bar's indicator, drags it to where
  // `value` lies, and releases.
  ScriptedUser& dragSlider(WindowRef window, ControlID id, SInt32 value);
  // Double-clicks the item with that name in the open or save dialog's list
  // (a file is chosen, a folder opened).
  ScriptedUser& pickFile(std::string_view name);
  // Each character as a key press (MacRoman).
  ScriptedUser& type(std::string_view text);
  ScriptedUser& key(unsigned char charCode, UInt8 keyCode, EventModifiers modifiers = 0);
  ScriptedUser& pressReturn();
  ScriptedUser& pressEnter();
  ScriptedUser& pressEscape();
  ScriptedUser& pressTab();
  // Lets `ticks` ticks pass (manual time: advances the clock).
  ScriptedUser& idle(unsigned ticks);
  // Any other action, run as one step.
  ScriptedUser& then(std::function<void()> step);
  // An action that gives no input (reading what is shown): it runs in the
  // same turn as the step after it.
  ScriptedUser& look(std::function<void()> step);
  // A turn in which the user gives nothing, for code that looks for pending
  // input once and goes on (a progress dialog). Asked by a wait that cannot
  // end without input, it fails the test and throws NoStepLeft; a wait that
  // ends by itself asks again within kNoStepGrace, for the next step.
  ScriptedUser& giveNothing();
  // Holds the script until `holds` is true: each ask meanwhile gives nothing.
  // It fails the test and throws NoStepLeft, naming `what`, when the asking
  // wait cannot end without input or `holds` stays false for kWaitBound.
  ScriptedUser& until(std::string what, std::function<bool()> holds);
  // A click in the middle of item `item` of the front window's dialog
  // (ScriptedDialogSteps.cpp).
  ScriptedUser& clickItem(short item);
  // Presses on the indicator of slider item `item` of the front window's
  // dialog, drags it to where `value` lies, and releases
  // (ScriptedDialogSteps.cpp).
  ScriptedUser& dragItemSlider(short item, SInt32 value);

  // Every step has run.
  bool finished() const { return steps_.empty(); }

 private:
  void runNext();
  ScriptedUser& choosePopupItemAt(std::function<Point()> where, short item);

  struct Step {
    std::function<void()> action;
    bool givesInput;
    // For an until() step: what it waits for, and whether it holds.
    std::string awaited;
    std::function<bool()> holds;
  };
  std::deque<Step> steps_;
  // The asks that found no step to give input.
  UnansweredWait unanswered_;
};

// The middle of the control, global coordinates.
Point controlCentre(WindowRef window, ControlID id);

}  // namespace testsupport
