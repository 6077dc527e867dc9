// The volume list a qllGetVols stream receives: a 32-bit count and the
// entries packed back to back, each a 16-bit hardware type, a 16-bit
// removable flag, 32-bit total and free bytes and the zero-terminated name
// (13 bytes plus the name's length), in host byte order. At most two
// volumes are listed.
#pragma once

#include "MacTypes.h"
#include "QLErrors.h"
#include "qll/ReflexRoutes.h"

namespace camlink {

constexpr UInt32 kMaxListedVolumes = 2;
constexpr UInt32 kVolumeEntryFixedBytes = 12;

// A reflex driver's list, streamed as the driver packed it with the count it
// reported (capped at two); the walk that measures it stays within the
// driver's data and the transfer buffer. Progress 100 follows, also after a
// failed driver call.
qlError StreamReflexVolumes(const ReflexLink& link, UInt8* buffer);
// A compact camera's drives, built from its drive names and free space.
qlError StreamCompactVolumes(UInt8* buffer);

}  // namespace camlink
