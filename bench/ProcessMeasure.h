// What the idle benchmarks measure of their own process: its CPU time and how
// often its other threads (the library's and the emulated world's) woke up.
#pragma once

#include <benchmark/benchmark.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace camlink::bench {

inline double processCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// The times the process's threads other than the calling one went to sleep
// and so woke again (their voluntary context switches), summed.
inline long otherThreadsWakeUps() {
  const std::string self = std::to_string(syscall(SYS_gettid));
  long total = 0;
  std::error_code error;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
    if (task.path().filename() == self) continue;
    std::ifstream status(task.path() / "status");
    for (std::string line; std::getline(status, line);)
      if (line.rfind("voluntary_ctxt_switches:", 0) == 0) total += std::stol(line.substr(line.find(':') + 1));
  }
  return total;
}

// What the process did over an idle stretch: its CPU seconds and the wake-ups
// of its other threads; `completed` false when a tick failed and ended it.
struct IdleFigures {
  double cpuSeconds = 0;
  long wakeUps = 0;
  bool completed = true;
};

// Measures `seconds` of idling in which the calling thread runs `tick` ten
// times a second (a host's own idle calls; a tick that does nothing and
// answers true for none). Ends early when `tick` answers false.
template <class Tick>
IdleFigures measureIdle(double seconds, Tick tick) {
  double cpuBefore = processCpuSeconds();
  long wokenBefore = otherThreadsWakeUps();
  bool completed = true;
  auto start = std::chrono::steady_clock::now();
  while (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() < seconds) {
    if (!(completed = tick())) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return {processCpuSeconds() - cpuBefore, otherThreadsWakeUps() - wokenBefore, completed};
}

// A thread that ran a task stays parked for ten seconds in case another task
// comes, then ends: one wake-up each, once (not counted here: a thread that
// has ended is no longer listed). The idle benchmarks let this much time pass
// first, so that their figure is what an idle process keeps doing.
constexpr double kSettleSeconds = 12;

// Idles through the settling stretch and then `seconds` more, and sets the
// benchmark's counters from the latter: the CPU per wall second and the
// wake-ups per second. False when a tick failed.
template <class Tick>
bool reportIdle(benchmark::State& state, double seconds, Tick tick) {
  IdleFigures settling = measureIdle(kSettleSeconds, tick);
  IdleFigures steady = measureIdle(seconds, tick);
  state.counters["cpu_per_wall"] = steady.cpuSeconds / seconds;
  state.counters["wakeups_per_s"] = double(steady.wakeUps) / seconds;
  return settling.completed && steady.completed;
}

}  // namespace camlink::bench
