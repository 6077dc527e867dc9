// The emulated camera's development-parameter faults as tests set them.
#include "CameraSession.h"
#include "sim/compact/CompactCamera.h"

namespace sim::compact {

void CompactCamera::failDevelopParams(DevelopParamCommand command, std::uint32_t status, unsigned count) {
  std::lock_guard guard(stateMutex_);
  session_->camera().developFaults.fail(command, status, count);
}

}  // namespace sim::compact
