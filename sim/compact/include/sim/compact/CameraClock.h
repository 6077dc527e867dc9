// The camera's own clock: local seconds since 1970-01-01 00:00. It runs with
// the platform clock, so manual time in tests moves it too.
#pragma once

#include <cstdint>

#include "platform/Clock.h"

namespace sim::compact {

class CameraClock {
 public:
  // 2005-01-01 00:00.
  static constexpr std::uint32_t kDefaultSecondsSince1970 = 1104537600;

  explicit CameraClock(std::uint32_t secondsSince1970 = kDefaultSecondsSince1970) { set(secondsSince1970); }

  // The time now; wraps like the camera's 32-bit counter.
  std::uint32_t secondsSince1970() const {
    return base_ + std::uint32_t((platform::clock::now() - setAt_) / platform::clock::kNanosecondsPerSecond);
  }
  void set(std::uint32_t secondsSince1970) {
    base_ = secondsSince1970;
    setAt_ = platform::clock::now();
  }

 private:
  std::uint32_t base_ = 0;
  platform::clock::Nanoseconds setAt_ = 0;
};

}  // namespace sim::compact
