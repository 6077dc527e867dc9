#include "Operations.h"

namespace sim::ptp {

std::span<const OperationEntry> customizeOperations() { return {}; }

}  // namespace sim::ptp
