// What the download benchmarks compare with: the bandwidth of memcpy over
// the same bytes, measured in the same run, and the bytes they download.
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

}  // namespace camlink::bench
