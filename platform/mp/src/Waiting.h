// Time-outs and wait outcomes in the terms of Multiprocessing Services.
#pragma once

#include "Multiprocessing.h"
#include "platform/Clock.h"
#include "platform/mp/Termination.h"

namespace platform::mp {

// The clock deadline `timeout` after now (kForever for kDurationForever).
clock::Nanoseconds deadlineAfter(Duration timeout);

// The status of a wait that ended without what it waited for.
OSStatus statusOfUnsuccessfulWait(WaitResult result);

}  // namespace platform::mp
