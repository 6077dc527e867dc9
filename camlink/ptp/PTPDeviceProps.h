// The camera's vendor device properties (0xD000 to 0xD04A): one cached
// descriptor per property in the context's PropDescList, rebuilt when the
// camera says it changed, and the reading and writing of values, each after
// the test whether the property may be used now.
//
// Statuses: 0; the library status of the camera's answer, in full; 80 when
// the property may not be used now (nothing is sent); -1 for a missing
// argument or a property without a known data type; -2 for a descriptor that
// does not match what was asked; -3 when memory runs short.
#pragma once

#include "MacTypes.h"
#include "ptp/PTPDatasets.h"

namespace camlink {

struct PTPDataBlock;

// The refusal of a property that may not be used now.
constexpr SInt32 kPTPPropRefused = 80;

// Reads the current value of a usable property into the caller's block.
SInt32 GetDevicePropValueProcess(PTPDataBlock* ptpBlockPtr, PTPDevicePropValueBlock* ptpDevicePropertyValueBlockPtr,
                                 UInt16 propCode);
// Writes the block to a usable, writable property, then rebuilds the
// descriptors the camera reports changed (their status is the result).
SInt32 SetDevicePropValueProcess(PTPDataBlock* ptpBlockPtr, PTPDevicePropValueBlock* ptpDevicePropertyValueBlockPtr,
                                 UInt16 propCode);
// Reads one descriptor into a new record (room for enumDataCnt values when
// formFlag is 2) and hands it to the caller at *propDescPtr (NULL on failure).
SInt32 GetDevicePropDescProcess(PTPDataBlock* ptpBlockPtr, UInt16 propertyCode, UInt8 formFlag, UInt32 enumDataCnt,
                                PTPDevicePropDescBlock** propDescPtr);
// Frees a record of GetDevicePropDescProcess; NULL is ignored.
void DeleteDevicePropDescProcess(PTPDevicePropDescBlock* propDescPtr);

// Fills the empty slot of a property with its descriptor (read twice: once
// to learn the form, once into a record of the right size). A property the
// camera does not list, or a release-control property while release control
// is off, stays empty with 0.
SInt32 CreateDevicePropDesc(PTPDataBlock* ptpBlockPtr, UInt16 propCode);
void DeleteDevicePropDesc(PTPDataBlock* ptpBlockPtr, UInt16 propCode);
SInt32 ResetDevicePropDesc(PTPDataBlock* ptpBlockPtr, UInt16 propCode);
// Asks the camera which properties changed and rebuilds their descriptors.
SInt32 RC_GetChangedReleasePramsListProcess(PTPDataBlock* ptpBlockPtr);

// False for a release-control property while release control is off.
Boolean CheckRCParamAvailable(Boolean initRC, UInt16 propCode);
// True for the properties that are used without a form.
Boolean CheckNoneFormAvailable(UInt16 propCode);

// A numeric property's value (through GetDevicePropValueProcess): 0 with
// the value zero-extended at *value and, when asked, the data type it was
// read as at *dataType; otherwise the status, with *value untouched.
SInt32 ReadNumericProp(PTPDataBlock* ptpBlockPtr, UInt16 propCode, UInt32* value, UInt16* dataType = nullptr);
// Writes a numeric property as `dataType` (through SetDevicePropValueProcess).
SInt32 WriteNumericProp(PTPDataBlock* ptpBlockPtr, UInt16 propCode, UInt16 dataType, UInt32 value);

// The cached descriptor of a vendor property, NULL when there is none.
const PTPDevicePropDescBlock* CachedPropDesc(const PTPDataBlock* ptpBlockPtr, UInt16 propCode);

}  // namespace camlink
