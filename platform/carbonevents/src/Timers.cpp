/*
 * Keeps the main loop's timers in one process-wide list of owned records, and each record's
 * address is the EventLoopTimerRef handed to callers. Installing turns seconds into a clock
 * deadline. nextTimerDeadline reports the earliest deadline, and fireDueTimers runs the timers
 * that are due. Firing rearms a repeating timer from the time it fires, or parks a one-shot at
 * kForever, where it stays installed until it is removed.
 */
#include "Timers.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "CarbonEvents.h"
#include "MacErrors.h"
#include "platform/carbonevents/CarbonEventsTesting.h"

namespace platform::carbonevents {
namespace {

struct Timer {
  clock::Nanoseconds deadline;
  clock::Nanoseconds interval;  // 0: once
  EventLoopTimerUPP proc;
  void* data;
};

std::vector<std::unique_ptr<Timer>>& timers() {
  static std::vector<std::unique_ptr<Timer>> list;
  return list;
}

// Seconds as a duration; kEventDurationForever and anything negative or too
// large for the clock are kForever.
clock::Nanoseconds duration(EventTimerInterval seconds) {
  // NaN must be caught here, because every comparison with it is false and it would otherwise
  // reach llround.
  if (seconds < 0 || std::isnan(seconds)) return clock::kForever;
  double ns = seconds * double(clock::kNanosecondsPerSecond);
  if (ns >= double(clock::kForever / 2)) return clock::kForever;
  // Rounds to the nearest nanosecond: 0.25 s becomes a quarter of kNanosecondsPerSecond.
  return clock::Nanoseconds(std::llround(ns));
}

Timer* find(EventLoopTimerRef ref) {
  for (auto& timer : timers()) {
    // Matches by identity only, so a ref that was removed or never made gives nullptr and is never
    // dereferenced.
    if (reinterpret_cast<EventLoopTimerRef>(timer.get()) == ref) return timer.get();
  }
  return nullptr;
}

// The main loop is the only one: both names answer it.
EventLoopRef mainLoop() {
  // The static's address is a fixed, unique handle value that nothing reads through.
  static int loop;
  return reinterpret_cast<EventLoopRef>(&loop);
}

}  // namespace

clock::Nanoseconds nextTimerDeadline() {
  clock::Nanoseconds earliest = clock::kForever;
  // An empty list leaves kForever.
  for (const auto& timer : timers()) earliest = std::min(earliest, timer->deadline);
  return earliest;
}

void fireDueTimers() {
  clock::Nanoseconds now = clock::now();
  // The due ones are chosen first: a timer installed or rearmed by a call
  // runs on a later pass.
  std::vector<EventLoopTimerRef> due;
  for (const auto& timer : timers()) {
    if (timer->deadline <= now) due.push_back(reinterpret_cast<EventLoopTimerRef>(timer.get()));
  }
  // std::sort is not stable, so timers with equal deadlines fire in no set order.
  std::sort(due.begin(), due.end(), [](EventLoopTimerRef a, EventLoopTimerRef b) {
    return reinterpret_cast<Timer*>(a)->deadline < reinterpret_cast<Timer*>(b)->deadline;
  });
  for (EventLoopTimerRef ref : due) {
    Timer* timer = find(ref);  // an earlier call may have removed it
    // Also skips a timer that an earlier callback of this pass moved into the future.
    if (!timer || timer->deadline > now) continue;
    // Rearming before the call lets the callback set its own deadline or remove the timer. The
    // record is not touched after the call because it may be gone.
    timer->deadline = timer->interval == 0 ? clock::kForever : clock::deadlineAfter(timer->interval);
    timer->proc(ref, timer->data);
  }
}

void resetTimers() { timers().clear(); }

std::size_t installedTimerCount() { return timers().size(); }

}  // namespace platform::carbonevents

using namespace platform;
using namespace platform::carbonevents;

EventLoopRef GetMainEventLoop() { return mainLoop(); }
EventLoopRef GetCurrentEventLoop() { return mainLoop(); }

OSStatus InstallEventLoopTimer(EventLoopRef inEventLoop, EventTimerInterval inFireDelay, EventTimerInterval inInterval,
                               EventLoopTimerUPP inTimerProc, void* inTimerData, EventLoopTimerRef* outTimer) {
  if (inEventLoop != mainLoop() || !inTimerProc) return paramErr;
  // A zero, negative, NaN or endless interval makes a one-shot.
  clock::Nanoseconds interval = inInterval > 0 ? duration(inInterval) : 0;
  if (interval == clock::kForever) interval = 0;
  auto timer = std::make_unique<Timer>(Timer{clock::deadlineAfter(duration(inFireDelay)), interval, inTimerProc,
                                             inTimerData});
  // unique_ptr keeps the record in place as the vector grows, so the handle stays valid.
  if (outTimer) *outTimer = reinterpret_cast<EventLoopTimerRef>(timer.get());
  timers().push_back(std::move(timer));
  return noErr;
}

OSStatus RemoveEventLoopTimer(EventLoopTimerRef inTimer) {
  auto& list = timers();
  auto it = std::find_if(list.begin(), list.end(),
                         [&](const auto& t) { return reinterpret_cast<EventLoopTimerRef>(t.get()) == inTimer; });
  if (it == list.end()) return paramErr;
  list.erase(it);
  return noErr;
}

OSStatus SetEventLoopTimerNextFireTime(EventLoopTimerRef inTimer, EventTimerInterval inNextFire) {
  Timer* timer = find(inTimer);
  if (!timer) return paramErr;
  // Can re-arm a fired one-shot parked at kForever; negative seconds park it.
  timer->deadline = clock::deadlineAfter(duration(inNextFire));
  return noErr;
}
