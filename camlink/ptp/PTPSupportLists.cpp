/*
 * Turns the operation and property codes a camera's DeviceInfo reports into byte flag lists in the
 * context, then answers whether a property or an operation may be used. Standard and vendor codes
 * go to separate lists, each indexed by the code's offset from the first code of its range. The
 * lookups read whatever SetDeviceSupportInfo last wrote into those lists.
 */
#include "ptp/PTPSupportLists.h"

#include <cstring>
#include <span>

#include "ptp/PTPDeviceProps.h"
#include "ptp/PTPEngine.h"
#include "ptp/PTPStatus.h"

namespace camlink {
namespace {

// Each pair of lists is split at a "last" code: codes up to it go to the low list, counted from
// its first code, and higher codes go to the high list.
constexpr UInt16 kStdOperationFirst = 0x1000;
constexpr UInt16 kVendorOperationFirst = 0x9000;
constexpr UInt16 kStdPropFirst = 0x5000;
constexpr UInt16 kLastStdOperation = 0x8FFF;
constexpr UInt16 kLastStdProp = 0xCFFF;
// Properties up to this code pass CheckPropSupport whether or not the camera lists them.
constexpr UInt16 kLastStdPropAlwaysUsable = 0x501F;
constexpr UInt16 kCodeIndexMask = 0xFFF;

// Sets the flag of each code in the list it belongs to; codes outside both
// lists are ignored.
void MarkCodes(const OperationCodeArrayBlock& codes, UInt16 lastOfLow, UInt16 lowFirst, std::span<UInt8> low,
               UInt16 highFirst, std::span<UInt8> high) {
  // Both lists are cleared first, so a code the camera no longer reports drops out. The caller
  // only gets here with a non-empty array.
  std::memset(low.data(), 0, low.size());
  std::memset(high.data(), 0, high.size());
  for (UInt32 i = 0; i < codes.NumElements; ++i) {
    UInt16 code = codes.addr[i];
    // Example: operation 0x9005 is above 0x8FFF, so it goes to the vendor list at index 5;
    // operation 0x1002 goes to the standard list at index 2.
    UInt16 first = code <= lastOfLow ? lowFirst : highFirst;
    std::span<UInt8> list = code <= lastOfLow ? low : high;
    // Codes below the range's first code fail the first test, which keeps the subtraction from
    // wrapping. Codes past the list's size are dropped.
    if (code >= first && UInt32(code - first) < list.size()) list[code - first] = 1;
  }
}

}  // namespace

SInt32 SetDeviceSupportInfo(PTPDataBlock* ptpBlockPtr, const DeviceInfoDataSet* devInfoPtr) {
  if (!ptpBlockPtr || !devInfoPtr) return kPTPBadArgument;
  PTPDataBlock& ptp = *ptpBlockPtr;
  if (devInfoPtr->opCodeVec.NumElements > 0 && devInfoPtr->opCodeVec.addr) {
    MarkCodes(devInfoPtr->opCodeVec, kLastStdOperation, kStdOperationFirst, ptp.SupportedOperationList,
              kVendorOperationFirst, ptp.SupportedOperationExList);
  }
  if (devInfoPtr->propVec.NumElements > 0 && devInfoPtr->propVec.addr) {
    MarkCodes(devInfoPtr->propVec, kLastStdProp, kStdPropFirst, ptp.SupportedPropList, kPTPVendorPropFirst,
              ptp.SupportedPropExList);
  }
  return 0;
}

SInt32 CheckPropSupport(const PTPDataBlock* ptpBlockPtr, UInt16 propCode) {
  if (!ptpBlockPtr) return kPTPPropRefused;
  if (propCode <= kLastStdPropAlwaysUsable) return 0;
  // Example: for a vendor code, the flag is at propCode - kPTPVendorPropFirst, read only when that
  // offset is under kPTPVendorPropCount; an unlisted or out-of-range code is refused.
  if (propCode >= kPTPVendorPropFirst && propCode - kPTPVendorPropFirst < SInt32(kPTPVendorPropCount) &&
      ptpBlockPtr->SupportedPropExList[propCode - kPTPVendorPropFirst]) {
    return 0;
  }
  return kPTPPropRefused;
}

UInt8 SupportedOperation(const UInt8* list, UInt16 code) {
  if (!list) return 0;
  UInt32 index = code & kCodeIndexMask;
  // Example: 0x9003 has high bits 0x9000, so index 3 is checked against the vendor count; 0x1003
  // gives index 3 checked against the standard count.
  UInt32 size = (code & ~kCodeIndexMask) == kVendorOperationFirst ? kPTPVendorOperationCount : kPTPStdOperationCount;
  return index < size ? list[index] : 0;
}

bool OperationListed(const PTPDataBlock* ptpBlockPtr, UInt16 code) {
  if (!ptpBlockPtr) return false;
  // Codes from 0x9000 up read the vendor list, and lower codes read the standard list, matching
  // where MarkCodes put them.
  const UInt8* list =
      code >= kVendorOperationFirst ? ptpBlockPtr->SupportedOperationExList : ptpBlockPtr->SupportedOperationList;
  return SupportedOperation(list, code) != 0;
}

}  // namespace camlink
