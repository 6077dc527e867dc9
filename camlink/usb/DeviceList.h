// The connected-camera list: which of the maker's cameras are plugged into
// USB right now, read from the IOKit registry without opening any of them.
// A list is built afresh for each use (CreateDeviceArray, SetDeviceArrayDeviceInfo,
// SortDeviceArray, the accessors, ReleaseDeviceArray), all on the host's thread.
#pragma once

#include "CoreFoundation/CFArray.h"
#include "IOKit/IOKitLib.h"
#include "MacTypes.h"

namespace camlink {

// One list entry.
struct MyDeviceTable {
  // The camera's list name, "@" and its USB address in decimal; the name is
  // cut so that "@" and the whole address always fit.
  Str31 name;
  SInt16 productID;
  // The top byte of the IOKit location in the high byte, the USB address in
  // the low byte; 0 for a missing property.
  SInt16 locatAddr;
};
// The most characters an entry's name holds.
constexpr UInt8 kMaxDeviceNameChars = sizeof(Str31) - 1;

// The list: values are MyDeviceTable copies owned by the list. NULL when none.
extern CFMutableArrayRef gDevArray;

// --- The list (DeviceList.cpp) -----------------------------------------------

// Replaces any list by a new empty one whose entries come from allocator.
CFMutableArrayRef CreateDeviceArray(CFAllocatorRef allocator);
void ReleaseDeviceArray();
// Fills the list from the registry when it exists.
void SetDeviceArrayDeviceInfo();
// Appends a copy of entry; an entry that cannot be allocated is left out.
void AppendDeviceArray(const MyDeviceTable* entry);
void AllRemoveDeviceArray();
SInt16 GetDeviceArrayCount();
// The index is clamped to the list: below 0 reads entry 0, past the end the
// last one. An empty list leaves name unchanged and writes 0 to both IDs.
void GetDeviceArrayName(StringPtr name, SInt16 index);
void GetDeviceArrayID(SInt16* productID, SInt16* locatAddr, SInt16 index);
// Sorts by name, bytewise; equal names keep their order.
void SortDeviceArray();
void SortDeviceName(CFMutableArrayRef array, CFIndex idx1, CFIndex idx2);

// --- The registry (DeviceRegistry.cpp) ---------------------------------------

// Empties the list and appends one entry for each recognised camera.
void SetDeviceInfo();
// True for a product ID the library drives (the catalogue's compact-camera or
// PTP list).
Boolean IsCameraProductID(SInt16 product);
// The list name of a device into name (a Str31) and its location into
// locatAddr (when not NULL). Nothing for a NULL name.
void ChangeModelName(SInt16 product, io_service_t usbDevice, StringPtr name, SInt16* locatAddr);
// From the device's registry properties: when name (a Str31) is given and
// empty, the product name; then "@" and the USB address. The location into
// locatAddr when given. 0, 1 for no service, or the registry's failure.
kern_return_t GetDeviceProperty(StringPtr name, io_service_t usbDevice, SInt16* locatAddr);
// True when a camera of selectProduct is attached, at *locatAddr when that is
// not 0 (a 0 there receives the location found). name, when given, receives
// the matching device's list name.
Boolean JudgeConnectDevice(SInt16 selectProduct, StringPtr name, SInt16* locatAddr);

}  // namespace camlink
