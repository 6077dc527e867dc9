// Faults of the development-parameter commands, for tests of the host's
// parameter dialogs: a read that fails, a registration that fails, a delete
// (a write with valid 0) that fails.
#pragma once

#include <cstdint>

namespace sim::compact {

enum class DevelopParamCommand : std::uint8_t {
  read,    // get development parameters
  write,   // set with valid non-zero: register a set
  remove,  // set with valid 0: delete a set
};

}  // namespace sim::compact
