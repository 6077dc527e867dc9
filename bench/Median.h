// The median of a run's per-iteration figures: what stands for the run.
#pragma once

#include <algorithm>
#include <vector>

namespace camlink::bench {

inline double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

}  // namespace camlink::bench
