#include "platform/Clock.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>
#include <mutex>
#include <unordered_set>
#include <vector>

#include "platform/Monitor.h"
#include "platform/WaitLimit.h"
#include "platform/WaitableCount.h"

namespace platform::clock {
namespace {

using Steady = std::chrono::steady_clock;

// Seconds from 1904-01-01 to 1970-01-01.
constexpr std::int64_t kSeconds1904To1970 = 2082844800;

struct ClockState {
  const Steady::time_point origin = Steady::now();
  std::atomic<bool> manual{false};
  // Manual mode: the frozen time. Real mode: added to the steady clock's
  // elapsed time, so that leaving manual mode continues where it stood.
  std::atomic<Nanoseconds> manualNow{0};
  std::atomic<Nanoseconds> realOffset{0};
  // Wall clock: when set, wall seconds = wallBase + (now - wallSetAt) / 1 s.
  std::mutex wallMutex;
  bool wallSet = false;
  std::int64_t wallBase = 0;
  Nanoseconds wallSetAt = 0;

  std::mutex registryMutex;
  std::unordered_set<std::shared_ptr<Monitor::State>> monitors;

  // Threads inside Monitor::waitOnce.
  WaitableCount blocked;
};

ClockState& state() {
  static ClockState s;
  return s;
}

Nanoseconds steadyElapsed() {
  auto elapsed = Steady::now() - state().origin;
  return Nanoseconds(std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count());
}

}  // namespace

// Wakes every Monitor so that its waiters re-read the clock (and their
// thread's wait limit). Internal to the clock and Monitor's file.
void wakeAllMonitors();
void wakeAllMonitors() {
  std::vector<std::shared_ptr<Monitor::State>> snapshot;
  {
    std::lock_guard guard(state().registryMutex);
    snapshot.assign(state().monitors.begin(), state().monitors.end());
  }
  for (auto& monitor : snapshot) {
    // Taking the mutex orders this wake-up after a waiter's check of the clock.
    std::lock_guard guard(*monitor->mutex);
    monitor->cv.notify_all();
  }
}

namespace {

std::int64_t machineLocalSecondsSince1904() {
  std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  return std::int64_t(t) + local.tm_gmtoff + kSeconds1904To1970;
}

}  // namespace

Nanoseconds now() {
  auto& s = state();
  if (s.manual.load(std::memory_order_acquire)) return s.manualNow.load(std::memory_order_acquire);
  return steadyElapsed() + s.realOffset.load(std::memory_order_acquire);
}

std::uint64_t nowTicks() { return nanosecondsToTicks(now()); }

Nanoseconds deadlineAfter(Nanoseconds duration) {
  Nanoseconds t = now();
  return duration >= kForever - t ? kForever : t + duration;
}

void useManualTime() {
  auto& s = state();
  if (s.manual.load()) return;
  {
    std::lock_guard guard(s.wallMutex);
    if (!s.wallSet) {
      s.wallBase = machineLocalSecondsSince1904();
      s.wallSetAt = now();
      s.wallSet = true;
    }
  }
  s.manualNow.store(now());
  s.manual.store(true, std::memory_order_release);
  wakeAllMonitors();
}

void useRealTime() {
  auto& s = state();
  if (!s.manual.load()) return;
  Nanoseconds frozen = s.manualNow.load();
  Nanoseconds elapsed = steadyElapsed();
  s.realOffset.store(frozen > elapsed ? frozen - elapsed : 0);
  s.manual.store(false, std::memory_order_release);
  wakeAllMonitors();
}

bool isManualTime() { return state().manual.load(std::memory_order_acquire); }

void advance(Nanoseconds duration) {
  auto& s = state();
  if (!s.manual.load()) return;
  s.manualNow.fetch_add(duration, std::memory_order_acq_rel);
  wakeAllMonitors();
}

void advanceTicks(std::uint64_t ticks) {
  auto& s = state();
  if (!s.manual.load()) return;
  // ticksToNanoseconds rounds down, which may leave the tick count one short;
  // the start of the target tick makes up for it.
  Nanoseconds current = s.manualNow.load();
  Nanoseconds next;
  do {
    next = std::max(current + ticksToNanoseconds(ticks), startOfTick(nanosecondsToTicks(current) + ticks));
  } while (!s.manualNow.compare_exchange_weak(current, next, std::memory_order_acq_rel));
  wakeAllMonitors();
}

void advanceMilliseconds(std::uint64_t ms) { advance(ms * kNanosecondsPerMillisecond); }

std::size_t blockedWaiters() { return state().blocked.value(); }

bool waitForBlockedWaiters(std::size_t count, std::chrono::milliseconds timeout) {
  return state().blocked.waitForAtLeast(count, timeout);
}

std::int64_t localSecondsSince1904() {
  auto& s = state();
  std::lock_guard guard(s.wallMutex);
  if (!s.wallSet) return machineLocalSecondsSince1904();
  Nanoseconds since = now() - s.wallSetAt;
  return s.wallBase + std::int64_t(since / kNanosecondsPerSecond);
}

void setLocalSecondsSince1904(std::int64_t seconds) {
  auto& s = state();
  std::lock_guard guard(s.wallMutex);
  s.wallBase = seconds;
  s.wallSetAt = now();
  s.wallSet = true;
}

void useMachineWallClock() {
  auto& s = state();
  std::lock_guard guard(s.wallMutex);
  s.wallSet = false;
}

void reset() {
  useRealTime();
  useMachineWallClock();
}

}  // namespace platform::clock

namespace platform {

Monitor::Monitor() : Monitor(nullptr) {}

Monitor::Monitor(std::shared_ptr<State> mutexOwner) : state_(std::make_shared<State>()) {
  if (mutexOwner) {
    state_->mutex = mutexOwner->mutex;
    state_->mutexOwner = std::move(mutexOwner);
  }
  auto& s = clock::state();
  std::lock_guard guard(s.registryMutex);
  s.monitors.insert(state_);
}

std::shared_ptr<Monitor> Monitor::sharingMutexOf(Monitor& owner) {
  return std::shared_ptr<Monitor>(new Monitor(owner.state_));
}

Monitor::~Monitor() {
  auto& s = clock::state();
  std::lock_guard guard(s.registryMutex);
  s.monitors.erase(state_);
}

bool Monitor::waitOnce(std::unique_lock<std::mutex>& lock, clock::Nanoseconds deadline,
                       std::chrono::steady_clock::time_point& began) {
  auto& s = clock::state();
  if (began == std::chrono::steady_clock::time_point{}) began = std::chrono::steady_clock::now();
  WaitLimit* limit = deadline == clock::kForever ? nullptr : currentWaitLimit();
  auto limitEnd = limit ? limit->endOfWaitBegunAt(began) : std::chrono::steady_clock::time_point::max();
  if (limitEnd != std::chrono::steady_clock::time_point::max()) {
    if (std::chrono::steady_clock::now() >= limitEnd) {
      limit->noteCut();
      return false;
    }
    // Until the limit ends it, or (in real mode) the deadline passes first.
    auto end = limitEnd;
    if (!clock::isManualTime()) {
      clock::Nanoseconds remaining = deadline - std::min(deadline, clock::now());
      if (remaining < clock::Nanoseconds(std::chrono::nanoseconds(limitEnd - std::chrono::steady_clock::now()).count())) {
        end = std::chrono::steady_clock::now() + std::chrono::nanoseconds(remaining);
      }
    }
    s.blocked.increment();
    state_->cv.wait_until(lock, end);
    s.blocked.decrement();
    return true;
  }
  s.blocked.increment();
  if (clock::isManualTime() || deadline == clock::kForever) {
    state_->cv.wait(lock);
  } else {
    // Real mode: translate the deadline to the steady clock. A mode switch in
    // between wakes us, and the caller's loop re-reads the clock. A distant
    // deadline is waited for a day at a time, since the steady clock's
    // arithmetic would overflow on it.
    constexpr clock::Nanoseconds kLongestWaitStep = 24 * 3600 * clock::kNanosecondsPerSecond;
    clock::Nanoseconds remaining = deadline - std::min(deadline, clock::now());
    state_->cv.wait_for(lock, std::chrono::nanoseconds(std::min(remaining, kLongestWaitStep)));
  }
  s.blocked.decrement();
  return true;
}

namespace {

thread_local WaitLimit* tWaitLimit = nullptr;

std::int64_t steadyNanoseconds(std::chrono::steady_clock::time_point at) {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(at.time_since_epoch()).count();
}

}  // namespace

WaitLimit::WaitLimit() { tWaitLimit = this; }

WaitLimit::~WaitLimit() {
  if (tWaitLimit == this) tWaitLimit = nullptr;
}

void WaitLimit::impose(std::chrono::nanoseconds limit) {
  if (imposed_.load()) return;
  limit_.store(limit.count());
  imposedAt_.store(steadyNanoseconds(std::chrono::steady_clock::now()));
  imposed_.store(true);
  // The thread may be blocked already: it looks at the limit again.
  clock::wakeAllMonitors();
}

std::chrono::steady_clock::time_point WaitLimit::endOfWaitBegunAt(std::chrono::steady_clock::time_point began) const {
  if (!imposed_.load()) return std::chrono::steady_clock::time_point::max();
  if (cut_.load()) return began;
  std::int64_t from = std::max(steadyNanoseconds(began), imposedAt_.load());
  return std::chrono::steady_clock::time_point(std::chrono::nanoseconds(from + limit_.load()));
}

WaitLimit* currentWaitLimit() { return tWaitLimit; }

}  // namespace platform
