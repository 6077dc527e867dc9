/*
 * Caches one descriptor per vendor property in the context's PropDescList and uses it to decide
 * whether a value may be read or written. A value access passes CheckValueAccess and Usable first,
 * so a property whose slot is empty is refused with 80 before anything is sent.
 * CreateDevicePropDesc fills a slot by reading the descriptor twice: a probe with no enumeration
 * room, then a record sized by the probe's form. After each successful write,
 * RC_GetChangedReleasePramsListProcess resets the slots of the codes the camera reports changed,
 * so the cache follows the camera.
 */
#include "ptp/PTPDeviceProps.h"

#include "ptp/PTPEngine.h"
#include "ptp/PTPHelpers.h"
#include "ptp/PTPMappedStatus.h"
#include "ptp/PTPOperations.h"
#include "ptp/PTPSupportLists.h"

namespace camlink {
namespace {

// This is requested only when the camera lists it in SupportedOperationExList; otherwise the
// refresh returns 0 without asking.
constexpr UInt16 kOpGetChangedReleasePramsList = 0x9020;
// Larger enumeration requests are refused with -1 before any allocation.
constexpr UInt32 kMaxEnumValues = 0xFFFF;

struct CodeRange {
  UInt16 first;
  UInt16 last;
};

// The properties that only exist while release control is on.
constexpr CodeRange kReleaseControlProps[] = {{0xD005, 0xD021}, {0xD023, 0xD02A}, {0xD036, 0xD044}};

// The properties used without a form.
constexpr CodeRange kNoneFormProps[] = {{0xD005, 0xD005}, {0xD009, 0xD009}, {0xD00B, 0xD00B}, {0xD00D, 0xD00F},
                                        {0xD014, 0xD016}, {0xD01A, 0xD01B}, {0xD021, 0xD021}, {0xD023, 0xD028},
                                        {0xD02D, 0xD034}, {0xD037, 0xD03F}, {0xD043, 0xD043}, {0xD046, 0xD049}};

// Both ends of each range are inclusive, so 0xD00E matches {0xD00D, 0xD00F}. The scan is linear
// and the order of the ranges does not matter.
template <size_t N>
bool InRanges(const CodeRange (&ranges)[N], UInt16 code) {
  for (const CodeRange& range : ranges) {
    if (code >= range.first && code <= range.last) return true;
  }
  return false;
}

// The lower bound is tested before the subtraction, so a code below the first vendor code never
// wraps into a large index.
bool HasSlot(UInt16 propCode) {
  return propCode >= kPTPVendorPropFirst && UInt32(propCode - kPTPVendorPropFirst) < kPTPVendorPropCount;
}

// Returns a reference so callers can store into the slot. There is no bound check here, so callers
// must pass HasSlot first.
PTPDevicePropDescBlock*& Slot(PTPDataBlock* ptp, UInt16 propCode) {
  return ptp->PropDescList[propCode - kPTPVendorPropFirst];
}

// Whether the property may be read (or, forWrite, written) now.
bool Usable(PTPDataBlock* ptp, UInt16 propCode, bool forWrite) {
  // A property needs a cached descriptor, and a write also needs GetSet 1. A formless descriptor
  // is accepted only for codes in kNoneFormProps, and release-control codes also need initRC.
  if (!HasSlot(propCode)) return false;
  const PTPDevicePropDescBlock* desc = Slot(ptp, propCode);
  if (!desc) return false;
  if (forWrite && desc->GetSet != 1) return false;
  if (desc->FormFlag == kPTPFormNone && !CheckNoneFormAvailable(propCode)) return false;
  return CheckRCParamAvailable(ptp->initRC, propCode);
}

// The checks both value functions make before anything is sent: -1, 80 or 0.
SInt32 CheckValueAccess(PTPDataBlock* ptp, PTPDevicePropValueBlock* block, UInt16 propCode, bool forWrite) {
  if (!ptp || !block) return kPTPBadArgument;
  if (!PTPHasBuffers(ptp)) return kPTPNoBuffer;
  return Usable(ptp, propCode, forWrite) ? 0 : kPTPPropRefused;
}

}  // namespace

Boolean CheckRCParamAvailable(Boolean initRC, UInt16 propCode) {
  return initRC || !InRanges(kReleaseControlProps, propCode);
}

Boolean CheckNoneFormAvailable(UInt16 propCode) { return InRanges(kNoneFormProps, propCode); }

const PTPDevicePropDescBlock* CachedPropDesc(const PTPDataBlock* ptpBlockPtr, UInt16 propCode) {
  if (!ptpBlockPtr || !HasSlot(propCode)) return nullptr;
  return ptpBlockPtr->PropDescList[propCode - kPTPVendorPropFirst];
}

SInt32 GetDevicePropValueProcess(PTPDataBlock* ptpBlockPtr, PTPDevicePropValueBlock* ptpDevicePropertyValueBlockPtr,
                                 UInt16 propCode) {
  SInt32 status = CheckValueAccess(ptpBlockPtr, ptpDevicePropertyValueBlockPtr, propCode, false);
  if (status != 0) return status;
  // The code is stored only after the checks pass, so the request carries the checked code
  // whatever the caller left in the block.
  ptpDevicePropertyValueBlockPtr->DevicePropCode = propCode;
  return MappedStatus(GetDevicePropValue(ptpBlockPtr, ptpDevicePropertyValueBlockPtr));
}

SInt32 SetDevicePropValueProcess(PTPDataBlock* ptpBlockPtr, PTPDevicePropValueBlock* ptpDevicePropertyValueBlockPtr,
                                 UInt16 propCode) {
  SInt32 status = CheckValueAccess(ptpBlockPtr, ptpDevicePropertyValueBlockPtr, propCode, true);
  if (status != 0) return status;
  ptpDevicePropertyValueBlockPtr->DevicePropCode = propCode;
  status = MappedStatus(SetDevicePropValue(ptpBlockPtr, ptpDevicePropertyValueBlockPtr));
  // A failed write returns its own status without a refresh. After a successful write the
  // refresh's status is returned, so a write that reached the camera can still report a failure.
  return status == 0 ? RC_GetChangedReleasePramsListProcess(ptpBlockPtr) : status;
}

SInt32 ReadNumericProp(PTPDataBlock* ptpBlockPtr, UInt16 propCode, UInt32* value, UInt16* dataType) {
  if (!value) return kPTPBadArgument;
  PTPDevicePropValueBlock block{};
  // The block's type comes from the code's table entry, not from the caller, and it selects the
  // union member read below.
  block.DataType = SelectDataType(propCode);
  SInt32 status = GetDevicePropValueProcess(ptpBlockPtr, &block, propCode);
  if (status != 0) return status;
  // Signed types are read through the unsigned members, so an INT16 of -2 comes back as 0xFFFE.
  switch (block.DataType) {
    case kPTPTypeINT8:
    case kPTPTypeUINT8:
      *value = block.Value.DevicePropertyValue_UInt8;
      break;
    case kPTPTypeINT16:
    case kPTPTypeUINT16:
      *value = block.Value.DevicePropertyValue_UInt16;
      break;
    case kPTPTypeINT32:
    case kPTPTypeUINT32:
      *value = block.Value.DevicePropertyValue_UInt32;
      break;
    default:
      // String and array types end here with *value and *dataType untouched.
      return kPTPTransportError;  // not a numeric property
  }
  if (dataType) *dataType = block.DataType;
  return 0;
}

SInt32 WriteNumericProp(PTPDataBlock* ptpBlockPtr, UInt16 propCode, UInt16 dataType, UInt32 value) {
  PTPDevicePropValueBlock block{};
  block.DataType = dataType;
  // The value is cut to the type's width, so 0x1234 written as UINT8 sends 0x34. Every other type,
  // including unknown ones, stores all 32 bits.
  switch (dataType) {
    case kPTPTypeINT8:
    case kPTPTypeUINT8:
      block.Value.DevicePropertyValue_UInt8 = UInt8(value);
      break;
    case kPTPTypeINT16:
    case kPTPTypeUINT16:
      block.Value.DevicePropertyValue_UInt16 = UInt16(value);
      break;
    default:
      block.Value.DevicePropertyValue_UInt32 = value;
      break;
  }
  return SetDevicePropValueProcess(ptpBlockPtr, &block, propCode);
}

SInt32 GetDevicePropDescProcess(PTPDataBlock* ptpBlockPtr, UInt16 propertyCode, UInt8 formFlag, UInt32 enumDataCnt,
                                PTPDevicePropDescBlock** propDescPtr) {
  if (!propDescPtr) return kPTPBadArgument;
  *propDescPtr = nullptr;
  UInt16 dataType = SelectDataType(propertyCode);
  if (dataType == 0) return kPTPBadArgument;
  // The camera counts enumeration values in 16 bits.
  if (formFlag == kPTPFormEnum && enumDataCnt > kMaxEnumValues) return kPTPBadArgument;
  // Each value adds one 80-byte PTPEnumVal slot to the fixed part, so 3 values add 240 bytes.
  // Range and none forms get only the fixed part.
  UInt32 size = UInt32(PTPPropDescSize(formFlag == kPTPFormEnum ? enumDataCnt : 0));
  auto* desc = reinterpret_cast<PTPDevicePropDescBlock*>(PTPNewPtrClear(Size(size)));
  if (!desc) return kPTPNoBuffer;
  PTPDevicePropCodeBlock request{};
  request.propertyCode = propertyCode;
  request.formFlag = formFlag;
  request.dataType = dataType;
  // For form none, 0 is passed as the record size, so no enumeration values are stored; this is
  // the probing read.
  SInt32 status = MappedStatus(GetDevicePropDesc(ptpBlockPtr, &request, desc, formFlag == kPTPFormNone ? 0 : size));
  // Only a read with a form checks that the camera's type and form match the request. A mismatch
  // frees the record and gives the transport-error status.
  if (status == 0 && formFlag != kPTPFormNone && (desc->DataType != dataType || desc->FormFlag != formFlag)) {
    status = kPTPTransportError;
  }
  if (status != 0) {
    PTPDisposePtr(Ptr(desc));
    return status;
  }
  *propDescPtr = desc;
  return 0;
}

void DeleteDevicePropDescProcess(PTPDevicePropDescBlock* propDescPtr) { PTPDisposePtr(Ptr(propDescPtr)); }

SInt32 CreateDevicePropDesc(PTPDataBlock* ptpBlockPtr, UInt16 propCode) {
  if (!ptpBlockPtr || !HasSlot(propCode)) return kPTPBadArgument;
  // A property that is unlisted, or not available without release control, leaves the slot as it
  // is and returns 0.
  if (!CheckRCParamAvailable(ptpBlockPtr->initRC, propCode) || CheckPropSupport(ptpBlockPtr, propCode) != 0) return 0;
  PTPDevicePropDescBlock* first = nullptr;
  SInt32 status = GetDevicePropDescProcess(ptpBlockPtr, propCode, kPTPFormNone, 0, &first);
  if (status != 0) return status;
  // Only an enumeration takes a count from the probe. Range descriptors are re-read without extra
  // slots.
  UInt32 enumDataCnt = first->FormFlag == kPTPFormEnum ? first->Form.Enum.NumberofValues : 0;
  PTPDevicePropDescBlock* second = nullptr;
  status = GetDevicePropDescProcess(ptpBlockPtr, propCode, first->FormFlag, enumDataCnt, &second);
  // The probe record is freed on every path. On failure the slot is not written.
  DeleteDevicePropDescProcess(first);
  if (status == 0) Slot(ptpBlockPtr, propCode) = second;
  return status;
}

void DeleteDevicePropDesc(PTPDataBlock* ptpBlockPtr, UInt16 propCode) {
  if (!ptpBlockPtr || !HasSlot(propCode)) return;
  // Clearing the slot after freeing makes Usable refuse the property until it is rebuilt.
  DeleteDevicePropDescProcess(Slot(ptpBlockPtr, propCode));
  Slot(ptpBlockPtr, propCode) = nullptr;
}

// If creation fails or is skipped, the slot stays empty and value access is refused with 80.
SInt32 ResetDevicePropDesc(PTPDataBlock* ptpBlockPtr, UInt16 propCode) {
  DeleteDevicePropDesc(ptpBlockPtr, propCode);
  return CreateDevicePropDesc(ptpBlockPtr, propCode);
}

SInt32 RC_GetChangedReleasePramsListProcess(PTPDataBlock* ptpBlockPtr) {
  if (!ptpBlockPtr) return kPTPBadArgument;
  if (!SupportedOperation(ptpBlockPtr->SupportedOperationExList, kOpGetChangedReleasePramsList)) return 0;
  PTPChangedReleasePramsListBlock list{};
  SInt32 status = MappedStatus(GetChangedReleasePramsList(ptpBlockPtr, &list));
  if (status == 0) {
    // The count and the codes arrive in wire order; only the codes that
    // arrived are walked, and codes without a slot are skipped.
    UInt32 count = SWAP32(list.ChangeParamsList.itemNum);
    // The bytes that arrived bound the walk: a count of 10 with 12 bytes received walks only 6
    // codes.
    UInt32 arrived = list.ChangeParamsList.itemBytes / sizeof(UInt16);
    if (count > arrived) count = arrived;
    for (UInt32 i = 0; i < count && list.ChangeParamsList.item; ++i) {
      UInt16 code = SWAP16(list.ChangeParamsList.item[i]);
      if (HasSlot(code)) ResetDevicePropDesc(ptpBlockPtr, code);
    }
  }
  // The list is released on both the success and the failure paths.
  DeleteChangedReleasePramsList(&list);
  return status;
}

}  // namespace camlink
