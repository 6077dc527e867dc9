/*
 * Keeps the script as a queue of steps that the toolbox's input source drains. Each call of
 * runNext runs steps until one that gives input, so a turn posts at most one user action. Builders
 * append a step and return the user for chaining. Clicks find their control or dialog item only
 * when the step runs.
 */
#include "ScriptedUser.h"

#include <gtest/gtest.h>

#include "Dialogs.h"
#include "OSUtils.h"
#include "platform/Clock.h"
#include "platform/events/Input.h"

namespace testsupport {

namespace events = platform::events;

ScriptedUser::ScriptedUser() {
  events::setInputSource([this] { runNext(); });
}

ScriptedUser::~ScriptedUser() { events::setInputSource({}); }

void ScriptedUser::runNext() {
  while (!steps_.empty()) {
    // The step leaves the queue before it runs, so one that returns early through a failed ASSERT
    // is not run again on the next turn.
    Step step = std::move(steps_.front());
    steps_.pop_front();
    step.action();
    if (step.givesInput) return;
  }
}

ScriptedUser& ScriptedUser::add(std::function<void()> action, bool givesInput) {
  steps_.push_back({std::move(action), givesInput});
  return *this;
}

ScriptedUser& ScriptedUser::then(std::function<void()> step) { return add(std::move(step), false); }

ScriptedUser& ScriptedUser::click(Point global) {
  return add([global] {
    events::pressButton(global);
    events::releaseButton(global);
  }, true);
}

Point globalCentre(WindowRef window, const Rect& local) {
  Rect content;
  GetWindowBounds(window, kWindowContentRgn, &content);
  // Point is vertical first. For example, content top 40 and left 10 with a local rect of
  // 20,30,40,70 give {70, 60}.
  return {short(content.top + (local.top + local.bottom) / 2), short(content.left + (local.left + local.right) / 2)};
}

ScriptedUser& ScriptedUser::clickControl(WindowRef window, ControlID id) {
  return add([window, id] {
    ControlRef control = nullptr;
    // ASSERT returns only from this lambda; the turn still ends as if input had been given.
    ASSERT_EQ(GetControlByID(window, &id, &control), noErr) << "no control " << id.id;
    Rect bounds;
    GetControlBounds(control, &bounds);
    Point where = globalCentre(window, bounds);
    events::pressButton(where);
    events::releaseButton(where);
  }, true);
}

ScriptedUser& ScriptedUser::clickItem(short item) {
  return add([item] {
    DialogRef dialog = GetDialogFromWindow(FrontWindow());
    ASSERT_NE(dialog, nullptr) << "the front window is no dialog";
    Rect box{};
    GetDialogItem(dialog, item, nullptr, nullptr, &box);
    Point where = globalCentre(GetDialogWindow(dialog), box);
    events::pressButton(where);
    events::releaseButton(where);
  }, true);
}

ScriptedUser& ScriptedUser::key(unsigned char charCode, UInt8 keyCode, EventModifiers modifiers) {
  return add([=] {
    events::pressKey(charCode, keyCode, modifiers);
    events::releaseKey(charCode, keyCode, modifiers);
  }, true);
}

ScriptedUser& ScriptedUser::type(std::string_view text) {
  // Key code 0 for every character; only the char code carries the character.
  for (char c : text) key(UInt8(c), 0);
  return *this;
}

ScriptedUser& ScriptedUser::pressReturn() { return key(13, 0x24); }
ScriptedUser& ScriptedUser::pressEnter() { return key(3, 0x4C); }
ScriptedUser& ScriptedUser::pressEscape() { return key(27, 0x35); }
ScriptedUser& ScriptedUser::pressTab() { return key(9, 0x30); }

// The mode is read twice: once when the step is added, to set givesInput, and again when it runs.
ScriptedUser& ScriptedUser::idle(unsigned ticks) {
  // Under manual time the advance wakes the toolbox's wait; in real time the
  // ticks pass here and the next step follows.
  return add([ticks] {
    if (platform::clock::isManualTime()) {
      platform::clock::advanceTicks(ticks);
    } else {
      Delay(ticks, nullptr);
    }
  }, platform::clock::isManualTime());
}

}  // namespace testsupport
