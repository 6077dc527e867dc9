// What the download benchmarks share: the bytes they download, the loop that
// downloads a file whole in the library's blocks, and the measure of a run
// beside the bandwidth of memcpy over the same bytes in the same run.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

#include "MacTypes.h"

namespace camlink::bench {

// A recognisable pattern of `size` bytes.
inline std::vector<UInt8> pattern(size_t size) {
  std::vector<UInt8> out(size);
  for (size_t i = 0; i < size; ++i) out[i] = UInt8(i * 31 + i / 4093);
  return out;
}

// Bytes per second that memcpy moves from one buffer of `size` bytes to
// another, the best of `rounds`.
inline double memcpyBytesPerSecond(size_t size, int rounds = 20) {
  std::vector<UInt8> from = pattern(size), to(size);
  double best = 0;
  for (int round = 0; round < rounds; ++round) {
    auto start = std::chrono::steady_clock::now();
    std::memcpy(to.data(), from.data(), size);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (seconds > 0) best = std::max(best, double(size) / seconds);
  }
  return best;
}

// The library's transfer block.
constexpr SInt32 kDownloadCallBytes = 0xFE00;

// Downloads a file whole into `file` with `getBlock(data, &length, &total,
// &offset)` (a file-read call of the library), each block landing at its
// place; false on any failure.
template <class GetBlock>
bool downloadWhole(std::vector<UInt8>& file, GetBlock getBlock) {
  SInt32 offset = 0, total = 0;
  do {
    SInt32 length = std::min<SInt32>(kDownloadCallBytes, SInt32(file.size()) - offset);
    if (getBlock(file.data() + offset, &length, &total, &offset) != 0 || length <= 0 || size_t(total) != file.size())
      return false;
  } while (offset < total);
  return true;
}

// Runs the whole-file download of `size` pattern bytes once per iteration
// and reports download_B_per_s, memcpy_B_per_s and their ratio,
// download_per_memcpy.
template <class GetBlock>
void measureDownloads(benchmark::State& state, size_t size, GetBlock getBlock) {
  std::vector<UInt8> file(size);
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    if (!downloadWhole(file, getBlock)) {
      state.SkipWithError("download failed");
      break;
    }
    benchmark::DoNotOptimize(file.data());
  }
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (file != pattern(size)) return state.SkipWithError("the file came wrong");
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(size));
  double downloadPerSecond = double(size) * double(state.iterations()) / seconds;
  double memcpyPerSecond = memcpyBytesPerSecond(size);
  state.counters["download_B_per_s"] = downloadPerSecond;
  state.counters["memcpy_B_per_s"] = memcpyPerSecond;
  state.counters["download_per_memcpy"] = downloadPerSecond / memcpyPerSecond;
}

}  // namespace camlink::bench
