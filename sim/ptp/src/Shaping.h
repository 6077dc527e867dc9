// Turns an operation's answer into the bulk-in transfers that carry it: the
// data container (with the zero-length packet a whole number of packets
// owes) and the response, bent by the fault waiting for the transaction.
#pragma once

#include <vector>

#include "InPipe.h"
#include "Operations.h"

namespace sim::ptp {

std::vector<InTransfer> shapeAnswer(CameraState& state, const Command& command, Answer answer);

}  // namespace sim::ptp
