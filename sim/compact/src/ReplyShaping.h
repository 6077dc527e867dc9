// Sending a bulk-in reply, bent by a test's reply fault.
#pragma once

#include <optional>

#include "LinkActions.h"
#include "Replies.h"
#include "sim/compact/ReplyFault.h"

namespace sim::compact {

// Queues `reply` on bulk in through `actions`, as `fault` (when there is one)
// makes the camera misbehave.
void sendReply(BulkReply reply, const std::optional<ReplyFault>& fault, LinkActions& actions);

}  // namespace sim::compact
