/*
 * Holds the Event Manager's single process-wide state and the search and wait behind every event
 * call. Posters append to the queue under the monitor's mutex and wake the waiters. nextEvent
 * loops over findEvent, which asks the Window Manager's source and the queue in delivery order.
 * Between searches it runs the presenter and the input source, then sleeps on the monitor until
 * new input arrives, another thread asks for input again, or the deadline passes.
 */
#include "EventState.h"

#include <algorithm>

#include "OSUtils.h"
#include "platform/events/EventsTesting.h"
#include "platform/mp/Termination.h"

namespace platform::events {
namespace {

// Activate and update events are never queued, so everything queued that is not high-level is a
// mouse or key event.
bool isMouseOrKey(const QueuedEvent& e) { return e.record.what != kHighLevelEvent; }

// The first queued event that `wanted` accepts and `mask` allows; lock held.
template <class Wanted>
bool takeQueued(EventState& s, EventMask mask, EventRecord* event, bool take, Wanted wanted) {
  for (auto it = s.queue.begin(); it != s.queue.end(); ++it) {
    // Non-matching events are skipped rather than ending the search, so an earlier event outside
    // the mask does not hide a later matching one.
    if (!wanted(*it) || !(maskOf(it->record.what) & mask)) continue;
    *event = it->record;
    if (take) {
      // Taking a high-level event replaces the accepted data, dropping any data that
      // takeAcceptedHighLevelEvent has not collected yet.
      if (it->record.what == kHighLevelEvent) s.accepted = it->data;
      s.queue.erase(it);
    }
    return true;
  }
  return false;
}

void fillNullEvent(EventState& s, EventRecord* event) {
  std::lock_guard guard(s.monitor->mutex());
  *event = {nullEvent, 0, TickCount(), s.mouse, modifiersNow(s)};
}

}  // namespace

EventState& state() {
  static EventState s;
  return s;
}

EventMask maskOf(EventKind kind) {
  if (kind == kHighLevelEvent) return highLevelEventMask;
  // Kind 23 would not fit a 16-bit mask, so it is handled above. Other kinds of 16 and up get 0,
  // which no mask matches.
  return kind < 16 ? EventMask(1u << kind) : EventMask(0);
}

// btnState is set while the button is up: cmdKey and shiftKey held with the button up give 0x0380.
EventModifiers modifiersNow(const EventState& s) { return EventModifiers(s.keys | (s.button ? 0 : btnState)); }

void post(QueuedEvent event) {
  EventState& s = state();
  std::lock_guard guard(s.monitor->mutex());
  // A full queue loses its oldest event of any kind, high-level data included.
  if (s.queue.size() >= kMaxQueuedEvents) s.queue.pop_front();
  s.queue.push_back(std::move(event));
  ++s.inputCount;
  s.monitor->notifyAll();
}

namespace {
// These are per thread, so the values runIdleHooks sets are the ones the input source sees and
// changes while it runs on the same thread.
thread_local clock::Nanoseconds tAskingDeadline = clock::kForever;
thread_local clock::Nanoseconds tAskAgain = clock::kForever;
}  // namespace

clock::Nanoseconds askingWaitDeadline() { return tAskingDeadline; }

void askAgainBy(clock::Nanoseconds when) { tAskAgain = when; }

clock::Nanoseconds runIdleHooks(clock::Nanoseconds deadline) {
  tAskingDeadline = deadline;
  // This is reset before each call, so a source that does not call askAgainBy is asked again only
  // after new input or askForInputAgain.
  tAskAgain = clock::kForever;
  EventState& s = state();
  std::function<void()> presenter, source;
  {
    std::lock_guard guard(s.monitor->mutex());
    presenter = s.presenter;
    // The hooks are copied under the lock and called outside it, because a hook may post input or
    // replace hooks, and those calls take the same mutex.
    source = s.inputSource ? s.inputSource : s.fallbackInputSource;
  }
  if (presenter) presenter();
  if (source) source();
  return tAskAgain;
}

bool findEvent(EventMask mask, EventRecord* event, bool take) {
  EventState& s = state();
  const WindowEventSource* windows = s.windows.load();
  // The search follows delivery order: activate first, then queued mouse and key events, then
  // update events, then high-level events.
  if ((mask & activMask) && windows && windows->activate(event, take)) return true;
  {
    std::lock_guard guard(s.monitor->mutex());
    if (takeQueued(s, mask, event, take, isMouseOrKey)) return true;
  }
  // Update events are reported but never removed, even when take is set.
  if ((mask & updateMask) && windows && windows->update(event)) return true;
  std::lock_guard guard(s.monitor->mutex());
  return takeQueued(s, mask, event, take, [](const QueuedEvent& e) { return !isMouseOrKey(e); });
}

bool nextEvent(EventMask mask, EventRecord* event, clock::Nanoseconds deadline, bool take) {
  EventState& s = state();
  // When the idle hooks run: at once, then when the input source asks
  // (askAgainBy) or another thread asks for it (askForInputAgain).
  clock::Nanoseconds askAt = 0;
  // askAgainCount when the input source was last asked.
  std::uint64_t asked = 0;
  while (true) {
    std::uint64_t seen;
    {
      std::lock_guard guard(s.monitor->mutex());
      // inputCount is read before the search, so input posted between the search and the wait has
      // already changed the count and the wait returns at once.
      seen = s.inputCount;
    }
    if (findEvent(mask, event, take)) return true;
    // askAt starts at 0, so the hooks run once before the first wait. The search then repeats,
    // since a hook may have posted input.
    if (clock::now() >= askAt) {
      {
        std::lock_guard guard(s.monitor->mutex());
        asked = s.askAgainCount;
      }
      askAt = runIdleHooks(deadline);
      continue;
    }
    std::unique_lock lock(s.monitor->mutex());
    // The wait ends at the earlier of deadline and askAt. For GetNextEvent the deadline is 0, so
    // the wait times out at once and a null event results.
    auto result = mp::waitUnlessTerminated(s.monitor, lock, std::min(deadline, askAt),
                                           [&] { return s.inputCount != seen || s.askAgainCount != asked; });
    // A timeout caused only by askAt leaves the time before the deadline, so the loop goes round
    // and asks the source again.
    if (result == mp::WaitResult::terminated ||
        (result == mp::WaitResult::timedOut && clock::now() >= deadline)) {
      lock.unlock();
      fillNullEvent(s, event);
      return false;
    }
    // A request from askForInputAgain makes the hooks run on the next pass.
    if (s.askAgainCount != asked) askAt = 0;
  }
}

std::shared_ptr<HighLevelData> takeAcceptedHighLevelEvent() {
  EventState& s = state();
  std::lock_guard guard(s.monitor->mutex());
  // Moving the data out empties accepted, so each high-level event's data is handed over only
  // once.
  return std::move(s.accepted);
}

void postHighLevelEvent(UInt32 eventClass, UInt32 eventID, std::shared_ptr<HighLevelData> data) {
  // eventID 0x00010002 gives v = 1 and h = 2.
  Point where{SInt16(eventID >> 16), SInt16(eventID & 0xFFFF)};
  post({{kHighLevelEvent, eventClass, TickCount(), where, 0}, std::move(data)});
}

void setWindowEventSource(const WindowEventSource* source) { state().windows.store(source); }

std::size_t queuedEventCount() {
  EventState& s = state();
  std::lock_guard guard(s.monitor->mutex());
  return s.queue.size();
}

std::uint64_t postedInputCount() {
  EventState& s = state();
  std::lock_guard guard(s.monitor->mutex());
  return s.inputCount;
}

void resetForTests() {
  EventState& s = state();
  std::lock_guard guard(s.monitor->mutex());
  s.queue.clear();
  s.accepted.reset();
  s.mouse = {0, 0};
  s.button = false;
  s.keys = 0;
  // All input so far counts as seen by tracking, so a StillDown after the reset does not treat
  // earlier input as news.
  s.inputSeenByTracking = s.inputCount;
  s.inputSource = nullptr;
}

void setFallbackInputSource(std::function<void()> source) {
  EventState& s = state();
  std::lock_guard guard(s.monitor->mutex());
  s.fallbackInputSource = std::move(source);
}

}  // namespace platform::events
