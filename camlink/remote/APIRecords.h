// Records that cross the remote-API layer: what the camera query, the clock,
// the formatting progress and the customize spec record hand to callers.
// Host byte order. Every field lies on its natural boundary, so the layouts
// and sizes are those of the 2-byte-packed records callers expect, without
// unaligned fields.
#pragma once

#include "MacTypes.h"
#include "ProgressRecords.h"

namespace camlink {

// The camera query. The owner name starts at ownerName and runs on past the
// declared record, into the room the caller gives with the record's capacity
// (kQLQueryInfoBufferBytes at an open).
struct QLQueryInfo {
  UInt32 remoteAPIVersion;  // see the kRemoteAPIVersion bits
  UInt32 firmwareVersion;   // four byte-sized parts, most significant first
  char modelName[32];       // zero-terminated
  char ownerName[4];        // zero-terminated, continues past the record
};
static_assert(sizeof(QLQueryInfo) == 44);
constexpr UInt32 kQLQueryInfoBufferBytes = 300;
constexpr UInt32 kQLQueryOwnerNameOffset = 40;
constexpr UInt32 kQLQueryOwnerNameMaxChars = 255;
// The bytes the owner name may take, its terminator included, in a query
// record of `capacity` bytes (at least sizeof(QLQueryInfo)).
constexpr UInt32 QueryOwnerNameBytes(UInt32 capacity) {
  UInt32 room = capacity - kQLQueryOwnerNameOffset - 1;
  return (room < kQLQueryOwnerNameMaxChars ? room : kQLQueryOwnerNameMaxChars) + 1;
}

// Bits of remoteAPIVersion.
constexpr UInt32 kRemoteAPIVersionHasFunctionInfo = 0x80000000;
constexpr UInt32 kRemoteAPIVersionCanCancelFileRead = 0x00100000;

// The camera clock: local seconds since 1970-01-01 and the time zone.
struct QLTimeInfo {
  UInt32 cameraTime;
  SInt32 timeZone;
  SInt32 timeZoneInfo;
};
static_assert(sizeof(QLTimeInfo) == 12);

struct qlCustomItemSpec {
  UInt32 kindID;
  UInt32 maxSize;
  UInt32 maxMSpec;
  UInt32 formatID;
};
static_assert(sizeof(qlCustomItemSpec) == 16);

// The customize spec record; the query fills the five counters only.
struct qlCustomizeSpec {
  UInt32 versionID;
  UInt32 maxAreaSize;
  UInt32 itemNum;
  UInt32 customNum;
  UInt32 startNum;
  qlCustomItemSpec itemList[1];  // the first of itemNum items
};
static_assert(sizeof(qlCustomizeSpec) == 36);

// The 12-byte file-name prefix block: three 4-byte prefixes, copied as bytes.
constexpr UInt32 kFileNamePrefixBytes = 12;
// The 16-byte availability block: shotsValid, shots, percentValid, perent.
constexpr UInt32 kCurrentAvailBytes = 16;

}  // namespace camlink
