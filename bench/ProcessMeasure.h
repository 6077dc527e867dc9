// What the idle benchmarks measure of their own process: its CPU time and how
// often its other threads (the library's and the emulated world's) woke up.
#pragma once

#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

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

}  // namespace camlink::bench
