#include "Operations.h"

namespace sim::ptp {

std::span<const OperationEntry> releaseOperations() { return {}; }

}  // namespace sim::ptp
