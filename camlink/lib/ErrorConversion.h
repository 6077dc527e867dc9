// Folding the statuses of the layers below the library into the public code
// space of QLErrors.h before they reach the host. Both functions are pure.
#pragma once

#include "MacTypes.h"
#include "QLErrors.h"

namespace camlink {

// The host's status for the result of an API operation: the camera statuses
// it lists become public codes (0x0200002B counts as success); every other
// value goes through ConvertErrorID.
qlError ConvertAPIError(SInt32 errNo);
// The host's status for a platform or transport status: the negative codes
// it lists become public codes; every other value, positive or negative, is
// returned unchanged.
qlError ConvertErrorID(SInt32 errNo);

}  // namespace camlink
