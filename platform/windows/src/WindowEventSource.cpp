/*
 * Builds the activate and update events the Event Manager asks for, from the manager's pending
 * pointers and each window's update region. The source table kSource is handed over by
 * installWindowEventSource.
 */
#include "WindowEventSource.h"

#include "OSUtils.h"
#include "Window.h"
#include "platform/events/Input.h"
#include "platform/events/WindowEvents.h"

namespace platform::windows {
namespace {

EventRecord windowEvent(EventKind kind, Window* window, EventModifiers modifiers) {
  // The message field carries the WindowRef as an integer.
  return {kind, reinterpret_cast<std::uintptr_t>(toWindowRef(window)), TickCount(), events::mouseLocation(), modifiers};
}

// A pending deactivate goes out before a pending activate. With take false the event is only
// looked at and stays pending.
bool activateEvent(EventRecord* event, bool take) {
  WindowManager& m = manager();
  if (Window* w = m.pendingDeactivate) {
    *event = windowEvent(activateEvt, w, 0);
    if (take) m.pendingDeactivate = nullptr;
    return true;
  }
  if (Window* w = m.pendingActivate) {
    *event = windowEvent(activateEvt, w, activeFlag);
    if (take) m.pendingActivate = nullptr;
    return true;
  }
  return false;
}

// Windows are checked front to back, so the frontmost visible window with a non-empty update
// region wins. The event stays until BeginUpdate empties that region.
bool updateEvent(EventRecord* event) {
  for (const auto& w : manager().windows)
    if (w->visible && !w->update.empty()) {
      *event = windowEvent(updateEvt, w.get(), 0);
      return true;
    }
  return false;
}

constexpr events::WindowEventSource kSource{.activate = &activateEvent, .update = &updateEvent};

}  // namespace

void installWindowEventSource() { events::setWindowEventSource(&kSource); }

}  // namespace platform::windows
