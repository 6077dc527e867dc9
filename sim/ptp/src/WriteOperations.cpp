#include "Operations.h"

namespace sim::ptp {

std::span<const OperationEntry> writeOperations() { return {}; }

}  // namespace sim::ptp
