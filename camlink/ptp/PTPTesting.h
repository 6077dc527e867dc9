// Tests only: the PTP link's state back to its start (the reset for tests
// calls it; it names nothing else of the link).
#pragma once

namespace camlink {

// The context and the session's records back to their start, whatever a
// test left: what a session or its wake-up held is freed, the buffers too.
void resetPTPSessionForTests();

}  // namespace camlink
