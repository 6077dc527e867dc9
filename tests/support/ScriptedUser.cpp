/*
 * Keeps a queue of steps and runs them from the input-source hook installed by the constructor.
 * Each time the toolbox asks for input it calls runNext, which runs steps until one gives input
 * and halts at an until() step whose condition is false. Asks that find nothing to run are
 * reported to the UnansweredWait member. The public builders only append steps, and each step
 * looks up control, menu or file-dialog geometry when it runs, not when it is queued. A gesture is
 * split into several steps, so that press, move and release each arrive on a separate ask.
 */
#include "ScriptedUser.h"

#include <gtest/gtest.h>

#include "Menus.h"
#include "Waits.h"
#include "platform/Clock.h"
#include "platform/controls/ControlGeometry.h"
#include "platform/events/Input.h"
#include "platform/menus/MenuGeometry.h"
#include "platform/navigation/FileDialogGeometry.h"

namespace testsupport {
namespace {

ControlRef findControl(WindowRef window, ControlID id) {
  ControlRef control = nullptr;
  // A failed lookup records a test failure that names the signature's four characters and the
  // number.
  EXPECT_EQ(GetControlByID(window, &id, &control), noErr)
      << "no control '" << std::string(reinterpret_cast<char*>(&id.signature), 4) << "' " << id.id;
  return control;
}

Point toGlobal(WindowRef window, Point local) {
  GrafPtr saved = nullptr;
  GetPort(&saved);
  SetPortWindowPort(window);
  LocalToGlobal(&local);
  SetPort(saved);
  return local;
}

}  // namespace

Point controlCentre(WindowRef window, ControlID id) {
  ControlRef control = findControl(window, id);
  // With no control found, the press or release is still posted, at (0,0), after findControl's
  // failure.
  if (!control) return {0, 0};
  Rect bounds;
  GetControlBounds(control, &bounds);
  // Midpoint of the local bounds: top 10, bottom 30, left 40, right 100 gives local (20, 70),
  // which is then made global.
  return toGlobal(window, {short((bounds.top + bounds.bottom) / 2), short((bounds.left + bounds.right) / 2)});
}

ScriptedUser::ScriptedUser() {
  platform::events::setInputSource([this] { runNext(); });
}

ScriptedUser::~ScriptedUser() { platform::events::setInputSource(nullptr); }

void ScriptedUser::runNext() {
  // After any failure no further step runs; each ask is only reported as unanswered, with the
  // short grace.
  if (::testing::Test::HasFailure()) return unanswered_.unanswered("the test has failed", kNoStepGrace);
  while (!steps_.empty()) {
    Step& next = steps_.front();
    // An until() step whose condition is false stays at the front, so later steps wait; the ask
    // counts as unanswered within the longer bound.
    if (next.holds && !next.holds()) {
      return unanswered_.unanswered("the script still waits for " + next.awaited, kWaitBound);
    }
    unanswered_.answered();
    // The step is moved out and popped before it runs, so an ask that re-enters from inside its
    // action cannot run it again.
    Step step = std::move(next);
    steps_.pop_front();
    if (step.action) step.action();
    // A step that gives input ends this ask; look() and satisfied until() steps fall through, so
    // they share a turn with the next input step.
    if (step.givesInput) return;
  }
  // Also when the last steps only looked: nothing gives this turn's input.
  unanswered_.unanswered("every scripted step has run", kNoStepGrace);
}

ScriptedUser& ScriptedUser::then(std::function<void()> step) {
  steps_.push_back({std::move(step), true, {}, nullptr});
  return *this;
}

ScriptedUser& ScriptedUser::look(std::function<void()> step) {
  steps_.push_back({std::move(step), false, {}, nullptr});
  return *this;
}

ScriptedUser& ScriptedUser::giveNothing() {
  // The step counts as input and ends the ask, but it reports to a fresh, short-lived
  // UnansweredWait rather than to the script's own.
  return then([] {
    UnansweredWait turn;
    turn.unanswered("the script gives none in this turn", kNoStepGrace);
  });
}

ScriptedUser& ScriptedUser::until(std::string what, std::function<bool()> holds) {
  steps_.push_back({nullptr, false, std::move(what), std::move(holds)});
  return *this;
}

ScriptedUser& ScriptedUser::click(Point global) {
  then([global] { platform::events::pressButton(global); });
  return then([global] { platform::events::releaseButton(global); });
}

ScriptedUser& ScriptedUser::clickControl(WindowRef window, ControlID id) {
  then([window, id] { platform::events::pressButton(controlCentre(window, id)); });
  return then([window, id] { platform::events::releaseButton(controlCentre(window, id)); });
}

ScriptedUser& ScriptedUser::choosePopupItem(WindowRef window, ControlID id, short item) {
  return choosePopupItemAt([window, id] { return controlCentre(window, id); }, item);
}

ScriptedUser& ScriptedUser::choosePopupItem(Point global, short item) {
  return choosePopupItemAt([global] { return global; }, item);
}

ScriptedUser& ScriptedUser::choosePopupItemAt(std::function<Point()> where, short item) {
  then([where = std::move(where)] { platform::events::pressButton(where()); });
  return then([item] {
    auto bounds = platform::menus::shownItemBounds(item);
    EXPECT_TRUE(bounds) << "no pop-up menu shows item " << item;
    // With no menu shown, the release falls in the middle of an empty rectangle, at (0,0).
    Rect r = bounds.value_or(Rect{});
    platform::events::releaseButton({short((r.top + r.bottom) / 2), short((r.left + r.right) / 2)});
  });
}

ScriptedUser& ScriptedUser::dragSlider(WindowRef window, ControlID id, SInt32 value) {
  then([window, id] {
    ControlRef control = findControl(window, id);
    if (!control) return;
    platform::events::pressButton(
        toGlobal(window, platform::controls::valuePoint(control, GetControl32BitValue(control))));
  });
  then([window, id, value] {
    ControlRef control = findControl(window, id);
    if (control) platform::events::moveMouse(toGlobal(window, platform::controls::valuePoint(control, value)));
  });
  return then([window, id, value] {
    ControlRef control = findControl(window, id);
    if (control) platform::events::releaseButton(toGlobal(window, platform::controls::valuePoint(control, value)));
  });
}

ScriptedUser& ScriptedUser::pickFile(std::string_view name) {
  auto where = [file = std::string(name)] {
    auto point = platform::navigation::shownEntryPoint(file);
    EXPECT_TRUE(point) << "the file dialog shows no \"" << file << "\"";
    return point.value_or(Point{0, 0});
  };
  for (int click = 0; click < 2; ++click) {
    then([where] { platform::events::pressButton(where()); });
    then([where] { platform::events::releaseButton(where()); });
  }
  return *this;
}

ScriptedUser& ScriptedUser::key(unsigned char charCode, UInt8 keyCode, EventModifiers modifiers) {
  // Key releases are left out: the code under test never waits for them.
  return then([=] { platform::events::pressKey(charCode, keyCode, modifiers); });
}

ScriptedUser& ScriptedUser::type(std::string_view text) {
  // Each byte becomes one key step with key code 0, so typing "Alice" takes five asks.
  for (char c : text) key(static_cast<unsigned char>(c), 0);
  return *this;
}

ScriptedUser& ScriptedUser::pressReturn() { return key(13, 0x24); }
ScriptedUser& ScriptedUser::pressEnter() { return key(3, 0x4C); }
ScriptedUser& ScriptedUser::pressEscape() { return key(27, 0x35); }
ScriptedUser& ScriptedUser::pressTab() { return key(9, 0x30); }

ScriptedUser& ScriptedUser::idle(unsigned ticks) {
  // Advancing the clock counts as a step that gives input, so the ask that runs it ends without
  // any event being posted.
  return then([ticks] { platform::clock::advanceTicks(ticks); });
}

}  // namespace testsupport
