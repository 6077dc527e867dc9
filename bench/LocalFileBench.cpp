// The cost of a local file written whole and on the disk, as the host writes
// a download, a capture or a tour picture (writeWholeFile: an unnamed file,
// flushed, linked under its name, the folder flushed after), beside the same
// bytes written into a new file and renamed over the name with no flush,
// each timed in turn in every iteration of the same run: flushed_per_unflushed
// is what the flushes cost a file, flush_ms the time they add to it. The
// files go into a new folder in TMPDIR (or /tmp): on a file system in memory
// (tmpfs) a flush costs next to nothing.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "LocalFiles.h"
#include "Median.h"

namespace camlink::bench {
namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The floor: the bytes into a new file, closed and renamed over `path`.
bool writeUnflushed(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  const std::string temporary = path + ".part";
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool written = ::write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size());
  return ::close(fd) == 0 && written && std::rename(temporary.c_str(), path.c_str()) == 0;
}

void BM_WholeFileFlushed(benchmark::State& state) {
  std::vector<std::uint8_t> bytes(std::size_t(state.range(0)));
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = std::uint8_t(i * 7);
  std::string pattern = (std::filesystem::temp_directory_path() / "camlink-bench-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) return state.SkipWithError("no folder for the files");
  const std::string folder = pattern;
  std::vector<double> flushed, unflushed, shares;
  for (auto _ : state) {
    Clock::time_point start = Clock::now();
    std::string reason;
    if (!sim::host::writeWholeFile(folder + "/flushed.jpg", bytes, &reason)) {
      state.SkipWithError(reason.c_str());
      break;
    }
    flushed.push_back(millisecondsSince(start));
    start = Clock::now();
    if (!writeUnflushed(folder + "/unflushed.jpg", bytes)) {
      state.SkipWithError("the unflushed file was not written");
      break;
    }
    unflushed.push_back(millisecondsSince(start));
    shares.push_back(unflushed.back() > 0 ? flushed.back() / unflushed.back() : 0);
  }
  std::filesystem::remove_all(folder);
  state.counters["flushed_ms"] = median(flushed);
  state.counters["unflushed_ms"] = median(unflushed);
  state.counters["flush_ms"] = median(flushed) - median(unflushed);
  state.counters["flushed_per_unflushed"] = median(shares);
}
// A picture's size and a large movie's.
BENCHMARK(BM_WholeFileFlushed)->Arg(350 << 10)->Arg(16 << 20)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace camlink::bench

BENCHMARK_MAIN();
