// What the download benchmarks compare against: memcpy's bandwidth over the
// same bytes, measured in the same run, and the bytes they move.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <vector>

namespace camlink::bench {

// Bytes of a recognisable pattern.
inline std::vector<std::uint8_t> pattern(std::size_t size) {
  std::vector<std::uint8_t> out(size);
  for (std::size_t i = 0; i < size; ++i) out[i] = std::uint8_t(i * 31 + i / 4093);
  return out;
}

// Bytes per second that memcpy moves from one buffer of `size` bytes to
// another, the best of 20 rounds.
inline double memcpyBytesPerSecond(std::size_t size) {
  constexpr int kRounds = 20;
  std::vector<std::uint8_t> from = pattern(size), to(size);
  double best = 0;
  for (int round = 0; round < kRounds; ++round) {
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
