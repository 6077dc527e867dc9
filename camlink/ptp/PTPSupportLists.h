// What the camera's DeviceInfo says it supports, as the flag lists of the
// context, and the questions the rest of the link asks of them.
#pragma once

#include "MacTypes.h"
#include "ptp/PTPDatasets.h"

namespace camlink {

struct PTPDataBlock;

// Fills the four support lists from a DeviceInfo; an empty operation or
// property array leaves its lists as they were. 0, or -1 when either
// argument is missing.
SInt32 SetDeviceSupportInfo(PTPDataBlock* ptpBlockPtr, const DeviceInfoDataSet* devInfoPtr);
// 0 when a property may be used: every standard code up to 0x501F, and a
// vendor code the camera lists; 80 otherwise.
SInt32 CheckPropSupport(const PTPDataBlock* ptpBlockPtr, UInt16 propCode);
// The flag of `code` in a support list (the byte at code & 0xFFF); 0 for a
// NULL list or a code past the list's end.
UInt8 SupportedOperation(const UInt8* list, UInt16 code);
// Whether the camera lists an operation, standard or vendor.
bool OperationListed(const PTPDataBlock* ptpBlockPtr, UInt16 code);

}  // namespace camlink
