// The notice for a companion process that a compact camera was shut down:
// found by its signature in the process list, it would get a high-level
// event. The event goes to the library's own serial-era PostHighLevelEvent,
// which only beeps, so the notice never leaves the library.
#pragma once

#include "MacTypes.h"
#include "Processes.h"

namespace camlink {

// The companion process's signature.
constexpr OSType kCompanionSignature = 'QLMN';

// True with *outPSN set to the first running process of `signature`; false
// when the walk of the process list finds none.
Boolean SearchSignature(OSType signature, ProcessSerialNumber* outPSN);

// After a compact camera's shut-down close; `ref` is its product ID in the
// high 16 bits. 0 when no companion process runs, else what posting the
// notice answered.
SInt16 PostShutDownEvent(SInt32 ref);

}  // namespace camlink
