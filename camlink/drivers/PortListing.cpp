/*
 * Builds one driver's camera list in two calls to the same function: a count query with a NULL
 * array, then a zeroed array of that many descriptors to fill. Disposal frees the array and
 * empties the list, and selection copies one entry out by its 1-based index.
 */
#include "drivers/PortListing.h"

#include <cstring>
#include <limits>

#include "MacMemory.h"

namespace camlink {

dsPORTDescrip* newPortArray(UInt32 count) {
  if (count == 0 || count > std::numeric_limits<Size>::max() / sizeof(dsPORTDescrip)) return nullptr;
  return reinterpret_cast<dsPORTDescrip*>(NewPtrClear(static_cast<Size>(count * sizeof(dsPORTDescrip))));
}

void disposePortList(PortList& list) {
  if (list.entries) DisposePtr(reinterpret_cast<Ptr>(list.entries));
  list = PortList{};
}

DriverListing askDriverForPorts(dsERRORCODE (*ask)(UInt32* count, dsPORTDescrip* list)) {
  DriverListing result;
  UInt32 count = 0;
  result.status = ask(&count, nullptr);
  if (result.status != 0 || count == 0) return result;
  result.list.count = count;
  result.list.entries = newPortArray(count);
  // Leaves list.count set but no entries and allocated false, which is how a caller tells a memory
  // failure from an empty answer.
  if (!result.list.entries) return result;
  result.allocated = true;
  UInt32 written = count;
  // From here the status is the fill call's; the count query's status is no longer kept.
  result.status = ask(&written, result.list.entries);
  // The array holds `count` entries whatever the driver claims now.
  if (written < count) result.list.count = written;
  return result;
}

void selectPortItem(const PortList& list, SInt16 item, dsPORTDescrip& chosen) {
  if (!list.entries || item < 1 || static_cast<UInt32>(item) > list.count) return;
  std::memcpy(&chosen, &list.entries[item - 1], sizeof chosen);
}

}  // namespace camlink
