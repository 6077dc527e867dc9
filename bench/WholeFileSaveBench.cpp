// What a whole-file save's flushes to the disk cost: a settings file saved
// over an existing one with its flushes (the temporary's data before it
// takes the name, the folder after) and with them answered at once, in
// batches interleaved in every iteration so that both see the same
// machine; the counter is the median of the iterations' ratios.
// This program's own fsync stands in for the system's (the program's
// definition comes before the C library's) and skips the flush while
// gFlushing is off. The files go to a new folder in the current one: run it
// on a disk, as a file system in memory flushes nothing either way.
#include <benchmark/benchmark.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <vector>

#include "Files.h"
#include "Median.h"
#include "SecondsPerCall.h"
#include "platform/files/FileLocations.h"
#include "platform/files/WholeFileSave.h"

namespace {

std::atomic<bool> gFlushing{true};

}  // namespace

extern "C" int fsync(int fd) { return gFlushing.load() ? int(::syscall(SYS_fsync, fd)) : 0; }

namespace camlink::bench {
namespace {

constexpr OSType kSettingsType = FOUR_CHAR_CODE(".PFD");
constexpr OSType kSettingsCreator = FOUR_CHAR_CODE("Orva");

// Saves of state.range(0) bytes over an existing file, with and without the
// flushes.
void BM_WholeFileSaveWithAndWithoutFlushes(benchmark::State& state) {
  constexpr int kBatch = 10;
  const std::vector<UInt8> bytes(std::size_t(state.range(0)), 0x5A);
  char pattern[] = "bench-whole-file-save-XXXXXX";
  if (::mkdtemp(pattern) == nullptr) return state.SkipWithError("no folder for the files");
  const std::filesystem::path folder = std::filesystem::absolute(pattern);
  FSSpec file{};
  if (platform::files::specForPath((folder / "Studio.pfd").string(), file) != noErr) {
    std::filesystem::remove_all(folder);
    return state.SkipWithError("no spec for the file");
  }
  bool failed = false;
  auto save = [&] { failed |= platform::files::saveWholeFile(file, bytes, kSettingsType, kSettingsCreator) != noErr; };
  save();  // every save from here on replaces the file
  std::vector<double> ratios, flushedSeconds, unflushedSeconds;
  for (auto _ : state) {
    gFlushing = true;
    const double flushed = secondsPerCall(kBatch, save);
    gFlushing = false;
    const double unflushed = secondsPerCall(kBatch, save);
    gFlushing = true;
    ratios.push_back(flushed / unflushed);
    flushedSeconds.push_back(flushed);
    unflushedSeconds.push_back(unflushed);
  }
  std::filesystem::remove_all(folder);
  if (failed) return state.SkipWithError("a save failed");
  state.counters["with_per_without_flushes"] = median(ratios);
  state.counters["ms_with_flushes"] = median(flushedSeconds) * 1e3;
  state.counters["ms_without_flushes"] = median(unflushedSeconds) * 1e3;
}
BENCHMARK(BM_WholeFileSaveWithAndWithoutFlushes)->Arg(512)->Arg(64 << 10)->Arg(4 << 20)->UseRealTime();

}  // namespace
}  // namespace camlink::bench

BENCHMARK_MAIN();
