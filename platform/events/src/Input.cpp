// Input reported by the display backends and tests.
#include "platform/events/Input.h"

#include <optional>

#include "EventState.h"
#include "OSUtils.h"

namespace platform::events {
namespace {

// Only these bits are kept from a caller's modifiers. btnState is always derived from the button,
// and activeFlag is dropped.
constexpr EventModifiers kKeyModifiers = cmdKey | shiftKey | alphaLock | optionKey | controlKey;

// Updates the held keys (and the mouse, for mouse events), then queues `kind`
// as things now stand.
void postInput(EventKind kind, std::uintptr_t message, std::optional<Point> where, std::optional<bool> button,
               EventModifiers modifiers) {
  EventState& s = state();
  EventRecord record;
  {
    std::lock_guard guard(s.monitor->mutex());
    // Key events pass nullopt, which keeps the mouse position and button state as they were.
    s.mouse = where.value_or(s.mouse);
    s.button = button.value_or(s.button);
    // The held keys are replaced, not merged, so each input must report the full set of keys held.
    s.keys = EventModifiers(modifiers & kKeyModifiers);
    // The record is built under the same lock as the update, so its position and modifiers match
    // the state just set. post then takes the lock again on its own.
    record = {kind, message, TickCount(), s.mouse, modifiersNow(s)};
  }
  post({record, nullptr});
}

// For keyCode 0x12 and charCode 0x61 the message is 0x1261.
std::uintptr_t keyMessage(unsigned char charCode, UInt8 keyCode) { return std::uintptr_t(keyCode) << 8 | charCode; }

}  // namespace

void moveMouse(Point where) {
  EventState& s = state();
  std::lock_guard guard(s.monitor->mutex());
  s.mouse = where;
  // This moves inputCount without queueing anything, so waiting calls wake and search again, but
  // they find no new event from the move alone.
  ++s.inputCount;
  s.monitor->notifyAll();
}

void pressButton(Point where, EventModifiers modifiers) { postInput(mouseDown, 0, where, true, modifiers); }

void releaseButton(Point where, EventModifiers modifiers) { postInput(mouseUp, 0, where, false, modifiers); }

void pressKey(unsigned char charCode, UInt8 keyCode, EventModifiers modifiers, bool repeated) {
  // repeated selects autoKey instead of keyDown. The mouse and button are left untouched.
  postInput(repeated ? autoKey : keyDown, keyMessage(charCode, keyCode), std::nullopt, std::nullopt, modifiers);
}

void releaseKey(unsigned char charCode, UInt8 keyCode, EventModifiers modifiers) {
  postInput(keyUp, keyMessage(charCode, keyCode), std::nullopt, std::nullopt, modifiers);
}

Point mouseLocation() {
  EventState& s = state();
  std::lock_guard guard(s.monitor->mutex());
  return s.mouse;
}

bool buttonIsDown() {
  EventState& s = state();
  std::lock_guard guard(s.monitor->mutex());
  return s.button;
}

EventModifiers heldModifiers() {
  EventState& s = state();
  std::lock_guard guard(s.monitor->mutex());
  return s.keys;
}

void setInputSource(std::function<void()> source) {
  EventState& s = state();
  std::lock_guard guard(s.monitor->mutex());
  s.inputSource = std::move(source);
}

void askForInputAgain() {
  EventState& s = state();
  std::lock_guard guard(s.monitor->mutex());
  // A count is used instead of a flag: each waiter compares it with the value it saw when it last
  // asked the source, so no request is lost between waits.
  ++s.askAgainCount;
  s.monitor->notifyAll();
}

std::uint64_t timesInputAskedAgain() {
  EventState& s = state();
  std::lock_guard guard(s.monitor->mutex());
  return s.askAgainCount;
}

void setPresenter(std::function<void()> presenter) {
  EventState& s = state();
  std::lock_guard guard(s.monitor->mutex());
  s.presenter = std::move(presenter);
}

}  // namespace platform::events
