// Asking one driver for its connected cameras: the count first, then that
// many descriptors into a zeroed array the caller owns.
#pragma once

#include "DriverTables.h"
#include "MacTypes.h"

namespace camlink {

// An array of descriptors from NewPtrClear and its count.
struct PortList {
  dsPORTDescrip* entries = nullptr;
  UInt32 count = 0;
};

// One driver's answer: its status, its first count and, when that was not 0
// and the array could be had, the array with the second answer clamped to
// the first count (the array's capacity). `allocated` is false when the
// array could not be had.
struct DriverListing {
  dsERRORCODE status = 0;
  PortList list;
  bool allocated = false;
};

// `ask` is the link's getPluggedDeviceList forwarder.
DriverListing askDriverForPorts(dsERRORCODE (*ask)(UInt32* count, dsPORTDescrip* list));

// A zeroed array for `count` descriptors (NULL when count × 114 overflows or
// memory fails).
dsPORTDescrip* newPortArray(UInt32 count);
void disposePortList(PortList& list);
// Copies entry `item` (1-based) of `list` into `chosen`; nothing outside 1..count.
void selectPortItem(const PortList& list, SInt16 item, dsPORTDescrip& chosen);

}  // namespace camlink
