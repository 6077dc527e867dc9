// The bodies' view of a PTP operation's result: mapped to the library's
// status in full (0 for success), as every body passes it on.
#pragma once

#include "MacTypes.h"
#include "ptp/PTPStatus.h"

namespace camlink {

inline SInt32 MappedStatus(SInt32 result) { return SInt32(PTPResponseCodeToQLErrorCode(UInt32(result))); }

}  // namespace camlink
