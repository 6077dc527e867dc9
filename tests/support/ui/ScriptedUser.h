// A scripted user for tests of modal code: steps that run, one at a time,
// whenever the toolbox runs out of input (an idle WaitNextEvent, a tracking
// loop's StillDown), on the test's own thread.
//
// Each turn posts what a person would do next: click somewhere, type keys,
// let time pass (steps that only look run before it, in the same turn). Steps that aim at a control or a dialog item find it when
// they run, so the script can be written before the window exists.
//
//   testsupport::ScriptedUser user;
//   user.clickItem(4).type("Alice").pressReturn();
//   ModalDialog(nullptr, &item);
//   EXPECT_TRUE(user.finished());
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>

#include "Controls.h"

namespace testsupport {

class ScriptedUser {
 public:
  // Installs itself as the toolbox's input source; the destructor takes it out.
  ScriptedUser();
  ~ScriptedUser();
  ScriptedUser(const ScriptedUser&) = delete;
  ScriptedUser& operator=(const ScriptedUser&) = delete;

  // A click at a point on the screen (global): press, then release.
  ScriptedUser& click(Point global);
  // A click in the middle of the control with that ID in `window`.
  ScriptedUser& clickControl(WindowRef window, ControlID id);
  // A click in the middle of item `item` of the front window's dialog.
  ScriptedUser& clickItem(short item);
  // Each character as a key press (MacRoman).
  ScriptedUser& type(std::string_view text);
  ScriptedUser& key(unsigned char charCode, UInt8 keyCode, EventModifiers modifiers = 0);
  ScriptedUser& pressReturn();
  ScriptedUser& pressEnter();
  ScriptedUser& pressEscape();
  ScriptedUser& pressTab();
  // Lets `ticks` ticks pass (manual time: advances the clock).
  ScriptedUser& idle(unsigned ticks);
  // Any other action, such as reading what is shown. It posts no input, so
  // the step after it runs in the same turn.
  ScriptedUser& then(std::function<void()> step);

  // Every step has run.
  bool finished() const { return steps_.empty(); }

 private:
  struct Step {
    std::function<void()> action;
    bool givesInput;  // the toolbox has something to do after it
  };
  ScriptedUser& add(std::function<void()> action, bool givesInput);
  void runNext();

  std::deque<Step> steps_;
};

// The middle of a rectangle of `window`'s content (local coordinates), global.
Point globalCentre(WindowRef window, const Rect& local);

}  // namespace testsupport
