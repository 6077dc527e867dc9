// The size-and-record settings that reflex drivers pass through.
#pragma once

#include "MacTypes.h"
#include "QLErrors.h"
#include "qll/ReflexRoutes.h"

namespace camlink {

// Kinds 5 to 7 (or only `onlyKind` when it is not 0) hand size and record to
// the link's operation; other kinds do nothing and answer 0. A NULL record
// for a driver: kQLBadArgument.
qlError PassSizedSetting(UInt32 connH, SizedSetting which, UInt32 size, void* record, SInt16 onlyKind);

}  // namespace camlink
