// Release-control codes 27 to 29: the size of a parameter's allowed-value
// list (and which list code 28 then writes), the list itself from the
// descriptor cache, and the data size of an image type.
#include <algorithm>
#include <cstring>

#include "QLErrors.h"
#include "ReleaseControlRecords.h"
#include "ptp/PTPAllowedValueTables.h"
#include "ptp/PTPDeviceProps.h"
#include "ptp/PTPReleaseControl.h"

namespace camlink {
namespace {

// What code 27 recorded for code 28.
struct EnumAvailableValueData {
  UInt16 DevicePropertyCode;
  UInt16 DataType;
  UInt16 DataCount;  // NumberofValues of an enumeration, 0 for a range
  UInt8 FormFlag;
};
// Shared between the codes: code 27 fills it, code 28 reads it, and ClearAvailableValueRecord
// resets it.
EnumAvailableValueData gRC_EnumAvailableValueData{};

// The largest byte count that code 27's 16-bit size output can report.
constexpr UInt32 kMaxListBytes = 0xFFFF;
// Indexes of the main and sub format codes within one image-type value's SupportedArray.
constexpr UInt32 kMainFormatWord = 3;
constexpr UInt32 kSubFormatWord = 6;
// One count word followed by 19 size words.
constexpr UInt32 kImageDataSizeDataSetWords = 1 + kImageDataSizeWords;

// Writes the list head as two 32-bit words in host byte order: the count, then the value type.
void PutListHead(void* outParam, UInt32 numOfValues, UInt32 typeOfValue) {
  std::memcpy(outParam, &numOfValues, sizeof numOfValues);
  std::memcpy(static_cast<UInt8*>(outParam) + sizeof numOfValues, &typeOfValue, sizeof typeOfValue);
}

// The descriptor a list is written from: it must still have a form.
const PTPDevicePropDescBlock* ListedDescriptor(PTPDataBlock* ptpBlockPtr, UInt16 propCode) {
  const PTPDevicePropDescBlock* desc = CachedPropDesc(ptpBlockPtr, propCode);
  // A missing descriptor and one with no form both give null.
  return desc && desc->FormFlag != kPTPFormNone ? desc : nullptr;
}

// Each listed camera value adds six bytes (two triples) and an unlisted one adds none. The head's
// count is therefore a byte count: three listed values give 18. With at most 16 values, 96 bytes
// follow the head, and the size check comes before any write.
SInt32 WriteImageTypes(PTPDataBlock* ptpBlockPtr, void* outParam, UInt32 outParamSize) {
  const PTPDevicePropDescBlock* desc = ListedDescriptor(ptpBlockPtr, kPropImageTypes);
  // Only an enumeration carries values to read.
  if (!desc || desc->FormFlag != kPTPFormEnum) return -1;
  if (outParamSize < kImageTypeListBytes) return SInt32(kQLBadArgument);
  // Values past the 16th are dropped.
  UInt32 count = std::min<UInt32>(desc->Form.Enum.NumberofValues, kMaxImageTypeValues);
  const PTPEnumVal* values = PTPPropDescValues(desc);
  UInt8* at = static_cast<UInt8*>(outParam) + kParamValueListHeadBytes;
  UInt8* start = at;
  for (UInt32 k = 0; k < count; ++k) {
    const UInt32* words = values[k].SupportedArray;
    UInt32 mainFormat = words[kMainFormatWord];
    UInt32 subFormat = words[kSubFormatWord];
    if (!IsListedImageType(mainFormat, subFormat)) continue;
    // VXRCompQuality() supplies the raw quality, which GetRCSupportFormat uses only for format
    // code 16.
    GetRCSupportFormat(mainFormat, &at, VXRCompQuality());
    GetRCSupportFormat(subFormat, &at, VXRCompQuality());
  }
  PutListHead(outParam, UInt32(at - start), kParamValueUInt8);
  return 0;
}

// The value width comes from the type code 27 recorded, which the caller has already matched
// against this descriptor.
SInt32 WriteEnumeration(const PTPDevicePropDescBlock& desc, void* outParam, UInt32 outParamSize) {
  UInt32 count = desc.Form.Enum.NumberofValues;
  UInt16 type = gRC_EnumAvailableValueData.DataType;
  UInt32 width = 0;
  switch (type) {
    case kPTPTypeINT8:
    case kPTPTypeUINT8:
    case kPTPTypeINT16:
    case kPTPTypeUINT16:
    case kPTPTypeINT32:
    case kPTPTypeUINT32:
      width = AllowedValueWidth(type);
      break;
    case kPTPTypeSTR:
      // Strings: the count alone.
      if (outParamSize < kParamValueListHeadBytes) return SInt32(kQLBadArgument);
      std::memcpy(outParam, &count, sizeof count);
      return 0;
    default:
      return 0;  // arrays and wider numbers: no list
  }
  // The size is computed in 64 bits so a large count cannot wrap past the check. For example, 10
  // UINT16 values need the head plus 20 bytes.
  if (kParamValueListHeadBytes + UInt64(count) * width > outParamSize) return SInt32(kQLBadArgument);
  PutListHead(outParam, count, type);
  const PTPEnumVal* values = PTPPropDescValues(&desc);
  UInt8* at = static_cast<UInt8*>(outParam) + kParamValueListHeadBytes;
  // Each SupportedValue is narrowed to the width, so a UINT8 list keeps only the low byte of each
  // value.
  for (UInt32 k = 0; k < count; ++k, at += width) {
    UInt32 value = values[k].SupportedValue;
    if (width == 1) {
      *at = UInt8(value);
    } else if (width == 2) {
      UInt16 half = UInt16(value);
      std::memcpy(at, &half, sizeof half);
    } else {
      std::memcpy(at, &value, sizeof value);
    }
  }
  return 0;
}

}  // namespace

// Code 27 writes the list size as 16 bits, storing 0 first so that every early return leaves 0.
// The image types get the fixed kImageTypeListBytes without a descriptor lookup. An enumeration
// gets the head plus count times width. The zoom position's range gets 444 bytes, and any other
// case succeeds with size 0.
SInt32 APIReleaseControl_GetSizeOfAvailableValueOfPalamPTP(PTPDataBlock* ptpBlockPtr, const void* inParam, UInt32,
                                                           void* outParam, UInt32) {
  if (!ptpBlockPtr || !inParam || !outParam) return -1;
  UInt16 size = 0;
  std::memcpy(outParam, &size, sizeof size);
  UInt32 paramID = 0;
  std::memcpy(&paramID, inParam, sizeof paramID);
  UInt16 propCode = AllowedValueProperty(paramID);
  // An identifier outside the tables gives -1, with size 0 already written.
  if (propCode == 0) return -1;
  if (paramID == kParamIDImageTypes) {
    gRC_EnumAvailableValueData.DevicePropertyCode = kPropImageTypes;
    size = kImageTypeListBytes;
    std::memcpy(outParam, &size, sizeof size);
    return 0;
  }
  const PTPDevicePropDescBlock* desc = CachedPropDesc(ptpBlockPtr, propCode);
  if (!desc) return 0;
  UInt32 bytes = 0;
  UInt16 count = 0;
  if (desc->FormFlag == kPTPFormEnum) {
    count = desc->Form.Enum.NumberofValues;
    // For example, 20 UINT32 values give the head plus 80 bytes, and a string enumeration counts
    // 64 bytes a value.
    bytes = kParamValueListHeadBytes + UInt32(count) * AllowedValueWidth(desc->DataType);
    // The host's list size is 16 bits: a longer list could not be held.
    if (bytes > kMaxListBytes) return -1;
  } else if (desc->FormFlag == kPTPFormRange && propCode == kPropZoomPosition) {
    bytes = kZoomRangeListBytes;
  }
  if (bytes == 0) return 0;
  // The count is recorded only for an enumeration, and a range records 0. Code 28 computes its
  // count the same way before comparing.
  gRC_EnumAvailableValueData = {desc->DevicePropertyCode, desc->DataType, count, desc->FormFlag};
  size = UInt16(bytes);
  std::memcpy(outParam, &size, sizeof size);
  return 0;
}

// Code 28 writes the list that code 27 sized, as long as the cached descriptor still has the
// recorded type, form and count.
SInt32 APIReleaseControl_GetEnumAvailableValueOfPalamPTP(PTPDataBlock* ptpBlockPtr, void* outParam,
                                                         UInt32 outParamSize) {
  if (!ptpBlockPtr || !outParam) return -1;
  const EnumAvailableValueData& rec = gRC_EnumAvailableValueData;
  if (rec.DevicePropertyCode == kPropImageTypes) return WriteImageTypes(ptpBlockPtr, outParam, outParamSize);
  const PTPDevicePropDescBlock* desc = ListedDescriptor(ptpBlockPtr, rec.DevicePropertyCode);
  if (!desc) return -1;
  // The event poll may have rebuilt the descriptor since code 27 sized the
  // host's buffer: only the list that was sized is written.
  UInt16 count = desc->FormFlag == kPTPFormEnum ? desc->Form.Enum.NumberofValues : 0;
  if (desc->DataType != rec.DataType || desc->FormFlag != rec.FormFlag || count != rec.DataCount) return -1;
  if (rec.FormFlag == kPTPFormEnum) return WriteEnumeration(*desc, outParam, outParamSize);
  if (rec.FormFlag != kPTPFormRange) return -1;
  // Only the zoom position's range is copied. Any other range property writes nothing and returns
  // 0.
  if (rec.DevicePropertyCode != kPropZoomPosition) return 0;
  if (outParamSize < kZoomRangeListBytes) return SInt32(kQLBadArgument);
  static_assert(sizeof(PTPPropRange) == kZoomRangeListBytes);
  // Copies the range part of the descriptor verbatim, all 444 bytes.
  std::memcpy(outParam, &desc->Form.Range, kZoomRangeListBytes);
  return 0;
}

// Code 29 reads the image data sizes property and writes the 32-bit size for the given image type,
// or 0 when none applies. A failed read returns its status, and outParam is then left unwritten.
SInt32 APIReleaseControl_GetImageDataSizePTP(PTPDataBlock* ptpBlockPtr, const void* inParam, UInt32 inParamSize,
                                             void* outParam, UInt32) {
  if (!ptpBlockPtr || !inParam || !outParam || inParamSize < sizeof(ReleaseImageType)) return -1;
  UInt32 dataSet[kImageDataSizeDataSetWords] = {};
  PTPDevicePropValueBlock block{};
  // The array value is pointed at the local 20-word buffer for the property read.
  block.Value.DevicePropertyValue_AUInt32 = {kImageDataSizeDataSetWords, dataSet};
  SInt32 status = GetDevicePropValueProcess(ptpBlockPtr, &block, kPropImageDataSizes);
  if (status != 0) return status;
  ReleaseImageType type{};
  std::memcpy(&type, inParam, sizeof type);
  // dataSet + 1 skips the count word.
  UInt32 size = ImageDataSizeOf(type, dataSet + 1);
  std::memcpy(outParam, &size, sizeof size);
  return 0;
}

// Resets the record to property 0 with a zero type, count and form.
void ClearAvailableValueRecord() { gRC_EnumAvailableValueData = {}; }

}  // namespace camlink
