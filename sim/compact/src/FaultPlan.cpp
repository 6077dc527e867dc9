/*
 * Answers the camera's questions about a test's pending faults. The wake-up answer comes from the
 * refusal and the delay deadline alone, while control failures and reply faults are used up one
 * per call.
 */
#include "FaultPlan.h"

#include "sim/compact/Protocol.h"

namespace sim::compact {

std::optional<std::uint8_t> FaultPlan::wakeUpOverride() const {
  // A refusal that has been set wins over a delay that has not yet passed.
  if (wakeUpRefusal_) return wakeUpRefusal_;
  if (platform::clock::now() < wakeUpReadyAt_) return kWakeUpInitialising;
  return std::nullopt;
}

std::optional<platform::usb::Response> FaultPlan::takeControlFailure() {
  if (failingControlRequests_ == 0) return std::nullopt;
  --failingControlRequests_;
  return controlFailure_;
}

std::optional<ReplyFault> FaultPlan::takeReplyFault() {
  if (replyFaults_.empty()) return std::nullopt;
  ReplyFault fault = replyFaults_.front();
  replyFaults_.pop_front();
  return fault;
}

}  // namespace sim::compact
