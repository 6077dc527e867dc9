// The platform's one clock. Everything that tells time or waits (TickCount,
// Delay, queue and semaphore time-outs, pipe time-outs, run loops) reads it.
//
// Time is monotonic and counted in nanoseconds from the moment the clock was
// first used. In real mode it follows the machine's steady clock; in manual
// mode (tests) it stands still until advance() moves it, and every Monitor wait
// re-checks its deadline when it does. Switching modes never makes time go back.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>

namespace platform::clock {

using Nanoseconds = std::uint64_t;

constexpr Nanoseconds kNanosecondsPerSecond = 1'000'000'000;
constexpr Nanoseconds kNanosecondsPerMillisecond = 1'000'000;
constexpr std::uint64_t kTicksPerSecond = 60;
// A deadline that never passes.
constexpr Nanoseconds kForever = UINT64_MAX;

// Monotonic time since the clock's origin.
Nanoseconds now();
// Monotonic 60 Hz ticks since the clock's origin (TickCount gives the low 32 bits).
std::uint64_t nowTicks();

// Both conversions split whole seconds from the rest so that nothing overflows.
constexpr Nanoseconds ticksToNanoseconds(std::uint64_t ticks) {
  return ticks / kTicksPerSecond * kNanosecondsPerSecond +
         ticks % kTicksPerSecond * kNanosecondsPerSecond / kTicksPerSecond;
}
constexpr std::uint64_t nanosecondsToTicks(Nanoseconds ns) {
  return ns / kNanosecondsPerSecond * kTicksPerSecond +
         ns % kNanosecondsPerSecond * kTicksPerSecond / kNanosecondsPerSecond;
}
// The first instant at which nowTicks() reads `tick` (kForever when that lies
// beyond the clock's range): the deadline for "wait until tick T".
constexpr Nanoseconds startOfTick(std::uint64_t tick) {
  if (tick / kTicksPerSecond >= kForever / kNanosecondsPerSecond) return kForever;
  return tick / kTicksPerSecond * kNanosecondsPerSecond +
         (tick % kTicksPerSecond * kNanosecondsPerSecond + kTicksPerSecond - 1) / kTicksPerSecond;
}
// now + duration, saturating at kForever.
Nanoseconds deadlineAfter(Nanoseconds duration);

// Manual time for tests: freeze the clock at its present value.
void useManualTime();
// Back to the machine's clock, continuing from the present value.
void useRealTime();
bool isManualTime();
// Manual mode only: moves time forward and wakes every waiter to re-check.
void advance(Nanoseconds duration);
// Moves nowTicks() forward by exactly `ticks`, whatever the rounding of
// ticks to nanoseconds.
void advanceTicks(std::uint64_t ticks);
void advanceMilliseconds(std::uint64_t ms);

// Test support for manual time: how many threads are blocked in a Monitor
// wait right now, and a real-time wait (up to `timeout`) until at least
// `count` are; true when they are. A thread counted here has read the clock
// already, so an advance() made afterwards reaches it.
std::size_t blockedWaiters();
bool waitForBlockedWaiters(std::size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(10));

// Local wall-clock time in seconds since 1904-01-01 00:00 (the platform's
// epoch). Tests may set it; from then on it moves with the monotonic clock.
// Manual time also holds the wall clock: it stands still with now().
std::int64_t localSecondsSince1904();
void setLocalSecondsSince1904(std::int64_t seconds);
// Back to the machine's local time.
void useMachineWallClock();

// Resets the clock to real mode and machine wall time (between tests).
void reset();

}  // namespace platform::clock
