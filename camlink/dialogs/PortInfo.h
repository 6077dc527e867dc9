// The list of port kinds the user can choose from, with the names the port
// selection shows for them.
#pragma once

#include <cstddef>

#include "MacTypes.h"

namespace camlink {

// Port kinds of the port selection.
constexpr SInt16 kPortKindCompactUSB = 4;  // compact camera on USB (compact protocol or PTP)
constexpr SInt16 kPortKindFireWire = 5;    // reflex camera on FireWire
constexpr SInt16 kPortKindReflexUSB = 6;   // reflex camera on USB

constexpr UInt8 kPortInfoCapacity = 4;

struct PortInfo {
  UInt8 speed;  // not written by QLGetPortInfo
  UInt8 portCount;
  SInt16 portNo[kPortInfoCapacity];  // the port kind of each entry
  Str32 portName[kPortInfoCapacity];
  UInt8 portInfo[kPortInfoCapacity];  // 0 for every entry
  SInt16 reserve[2];                  // not written; one 32-bit word in two halves keeps 2-byte alignment
};
static_assert(sizeof(PortInfo) == 150);
static_assert(offsetof(PortInfo, portName) == 10);
static_assert(offsetof(PortInfo, portInfo) == 142);

// Fills the list in the order compact camera on USB (when the USB link is
// available), reflex camera on FireWire (when the FireWire link is) and
// reflex camera on USB (always), each named from the port-type string list
// (cut to 32 characters); `speed` and `reserve` are not written. Returns 1,
// or 0 for NULL.
SInt16 QLGetPortInfo(PortInfo* portInfo);

}  // namespace camlink
