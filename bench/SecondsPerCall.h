// Seconds per call of a call timed over a batch of calls.
#pragma once

#include <chrono>

namespace camlink::bench {

// Seconds per call of `call`, timed over `rounds` calls.
template <class Call>
double secondsPerCall(int rounds, Call call) {
  auto start = std::chrono::steady_clock::now();
  for (int round = 0; round < rounds; ++round) call();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / rounds;
}

}  // namespace camlink::bench
