// The development-parameter commands the camera is to refuse. Part of the
// camera's state, guarded by its state mutex.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "sim/compact/DevelopParamFault.h"

namespace sim::compact {

class DevelopParamFaults {
 public:
  // The next `count` commands of the kind answer `status`.
  void fail(DevelopParamCommand command, std::uint32_t status, unsigned count) {
    refusals_[index(command)] = {status, count};
  }
  // The status a command of the kind answers instead of running, when it is
  // one of those to fail.
  std::optional<std::uint32_t> take(DevelopParamCommand command) {
    Refusal& refusal = refusals_[index(command)];
    if (refusal.count == 0) return std::nullopt;
    --refusal.count;
    return refusal.status;
  }

 private:
  struct Refusal {
    std::uint32_t status = 0;
    unsigned count = 0;
  };
  static std::size_t index(DevelopParamCommand command) { return static_cast<std::size_t>(command); }
  std::array<Refusal, 3> refusals_{};
};

}  // namespace sim::compact
