// The Event Manager's process-wide state: the queue, the mouse and the hooks,
// guarded by one Monitor whose waits honour the platform clock.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

#include "Events.h"
#include "platform/Clock.h"
#include "platform/Monitor.h"
#include "platform/events/HighLevelEvents.h"
#include "platform/events/WindowEvents.h"

namespace platform::events {

// The oldest event is dropped when a new one finds the queue this full.
constexpr std::size_t kMaxQueuedEvents = 256;

struct QueuedEvent {
  EventRecord record;
  std::shared_ptr<HighLevelData> data;
};

struct EventState {
  // Everything below but `windows` is guarded by monitor->mutex().
  std::shared_ptr<Monitor> monitor = std::make_shared<Monitor>();
  std::deque<QueuedEvent> queue;
  Point mouse{0, 0};
  bool button = false;
  // The modifier keys held, as the last input reported them.
  EventModifiers keys = 0;
  // Moves with every posted event and mouse move: waiters wait for it to move.
  std::uint64_t inputCount = 0;
  // Moves with every askForInputAgain.
  std::uint64_t askAgainCount = 0;
  // inputCount when StillDown last answered: a tracking loop waits for news.
  std::uint64_t inputSeenByTracking = 0;
  std::shared_ptr<HighLevelData> accepted;
  std::function<void()> inputSource;
  // Asked when inputSource is empty; the reset keeps it.
  std::function<void()> fallbackInputSource;
  std::function<void()> presenter;
  std::atomic<const WindowEventSource*> windows{nullptr};
};

EventState& state();

// The mask bit of an event kind.
EventMask maskOf(EventKind kind);
// The held keys and btnState while the button is up. Lock held.
EventModifiers modifiersNow(const EventState& s);
// Appends an event and wakes every waiter.
void post(QueuedEvent event);
// Calls the presenter, then the input source (not under the lock).
// `deadline`: when the asking wait ends without input (askingWaitDeadline).
// When to ask the source again (askAgainBy; clock::kForever: never).
clock::Nanoseconds runIdleHooks(clock::Nanoseconds deadline);
// The first event matching `mask` in delivery order; removed when `take`.
bool findEvent(EventMask mask, EventRecord* event, bool take);
// findEvent, waiting (after the idle hooks) until the deadline for an event
// to arrive; false with a null event when none did or the calling task was
// asked to terminate.
bool nextEvent(EventMask mask, EventRecord* event, clock::Nanoseconds deadline, bool take);

}  // namespace platform::events
