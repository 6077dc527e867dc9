// The mouse for tracking loops.
#include <algorithm>
#include <optional>

#include "EventState.h"
#include "QuickDraw.h"
#include "platform/mp/Termination.h"

using namespace platform;
using namespace platform::events;

namespace {

bool isMouseEvent(const QueuedEvent& e) { return e.record.what == mouseDown || e.record.what == mouseUp; }

// StillDown's answer when it needs no waiting; lock held.
std::optional<bool> answerNow(EventState& s, bool removeMouseUp) {
  // The first queued mouse event of either kind means the press being tracked has ended, so the
  // answer is false without waiting.
  auto pending = std::find_if(s.queue.begin(), s.queue.end(), isMouseEvent);
  if (pending != s.queue.end()) {
    if (removeMouseUp && pending->record.what == mouseUp) s.queue.erase(pending);
    return false;
  }
  if (!s.button) return false;
  // Answering true when input arrived since the last tracking check lets a tracking loop react at
  // once; recording the count makes the next call wait.
  if (s.inputCount != s.inputSeenByTracking) {
    s.inputSeenByTracking = s.inputCount;
    return true;
  }
  return std::nullopt;
}

bool stillDown(bool removeMouseUp) {
  EventState& s = state();
  {
    std::lock_guard guard(s.monitor->mutex());
    if (auto answer = answerNow(s, removeMouseUp)) return *answer;
  }
  // Idle hooks run unlocked up to the start of the next tick, so the state is checked again
  // afterwards in case input arrived meanwhile.
  clock::Nanoseconds nextTick = clock::startOfTick(clock::nowTicks() + 1);
  runIdleHooks(nextTick);
  std::unique_lock lock(s.monitor->mutex());
  if (auto answer = answerNow(s, removeMouseUp)) return *answer;
  auto result =
      mp::waitUnlessTerminated(s.monitor, lock, nextTick, [&] { return s.inputCount != s.inputSeenByTracking; });
  if (result == mp::WaitResult::terminated) return false;
  // A wait that reached the tick with nothing new answers true: still down.
  return answerNow(s, removeMouseUp).value_or(true);
}

}  // namespace

Boolean Button() {
  EventState& s = state();
  std::lock_guard guard(s.monitor->mutex());
  return s.button;
}

Boolean StillDown() { return stillDown(false); }

Boolean WaitMouseUp() { return stillDown(true); }

void GetMouse(Point* mouseLoc) {
  EventState& s = state();
  {
    std::lock_guard guard(s.monitor->mutex());
    *mouseLoc = s.mouse;
  }
  // The location is copied under the lock, then converted outside it.
  GlobalToLocal(mouseLoc);
}
