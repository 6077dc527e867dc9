#include "Operations.h"

namespace sim::ptp {

std::span<const OperationEntry> propertyOperations() { return {}; }

}  // namespace sim::ptp
