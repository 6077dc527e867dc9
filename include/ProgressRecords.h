// The one argument of a format or deletion progress procedure, which the
// library, the drivers and the host share.
#pragma once

#include "MacTypes.h"

namespace camlink {

struct FormatProgParam_X {
  UInt32 prog;      // percent
  UInt32 contextH;  // the caller's context value
};
static_assert(sizeof(FormatProgParam_X) == 8);

}  // namespace camlink
