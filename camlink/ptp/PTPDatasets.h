// The datasets PTP operations carry, as host records, with their decoders
// and encoders, and the data type the link assumes for each property code.
//
// Decoders read through bounds-checked readers: counts and lengths inside a
// dataset are checked against the bytes received and against the host
// field, strings are cut to their field (capacity - 1 characters).
#pragma once

#include <cstddef>
#include <span>

#include "MacTypes.h"
#include "remote/ReleaseControl.h"

namespace camlink {

// ---- Property data types
constexpr UInt16 kPTPTypeINT8 = 0x0001;
constexpr UInt16 kPTPTypeUINT8 = 0x0002;
constexpr UInt16 kPTPTypeINT16 = 0x0003;
constexpr UInt16 kPTPTypeUINT16 = 0x0004;
constexpr UInt16 kPTPTypeINT32 = 0x0005;
constexpr UInt16 kPTPTypeUINT32 = 0x0006;
constexpr UInt16 kPTPTypeAINT8 = 0x4001;
constexpr UInt16 kPTPTypeAUINT8 = 0x4002;
constexpr UInt16 kPTPTypeAINT32 = 0x4005;
constexpr UInt16 kPTPTypeAUINT32 = 0x4006;
constexpr UInt16 kPTPTypeSTR = 0xFFFF;

// The data type of a property code; 0 for a code the link does not know.
UInt16 SelectDataType(UInt16 code);

// ---- DeviceInfo
struct OperationCodeArrayBlock {
  UInt16* addr;  // NumElements codes owned by the record, NULL for none
  UInt32 NumElements;
};
typedef OperationCodeArrayBlock EventsCodeArrayBlock;
typedef OperationCodeArrayBlock DevicePropCodeArrayBlock;
typedef OperationCodeArrayBlock CaptureFormatCodeArrayBlock;
typedef OperationCodeArrayBlock ImageFormatCodeArrayBlock;

constexpr std::size_t kPTPStringFieldBytes = 64;

struct DeviceInfoDataSet {
  UInt16 stdVersion;
  UInt32 vendorExtensionID;
  UInt16 vendorExtensionVersion;
  char vendorExtensionDesc[kPTPStringFieldBytes];
  UInt16 functionalMode;
  OperationCodeArrayBlock opCodeVec;
  EventsCodeArrayBlock eventCodeVec;
  DevicePropCodeArrayBlock propVec;
  CaptureFormatCodeArrayBlock captureFmtVec;
  ImageFormatCodeArrayBlock imageFmtVec;
  char manufacturer[kPTPStringFieldBytes];
  char model[kPTPStringFieldBytes];
  char deviceVersion[kPTPStringFieldBytes];
  char serialNumber[kPTPStringFieldBytes];
};

// Clears `out` and decodes the dataset into it: 0; -2 for a payload of 11
// bytes or fewer, a short or inconsistent dataset or a code array that cannot
// be allocated (the arrays already allocated stay with the record).
SInt16 DecodeDeviceInfo(std::span<const UInt8> payload, DeviceInfoDataSet* out);
// Frees the five code arrays and clears their addresses; 0, -1 for NULL.
SInt16 DeleteDeviceInfo(DeviceInfoDataSet* devInfoPtr);

// ---- ObjectInfo
constexpr std::size_t kPTPObjectInfoMaxBytes = 308;

struct ImageObjectRecord {
  UInt32 objectHandle;
  UInt16 objFmtCode;
  UInt16 assocType;
  UInt16 reserved;
  UInt32 fileSize;
  UInt32 thumbnailSize;
  char fileName[16];
  char captureDate[20];
};

// Decodes an ObjectInfo dataset: the storage ID into *storageID, the kept
// fields into *record (its objectHandle and reserved untouched). 0, or -2 when
// the dataset is short.
SInt16 DecodeObjectInfo(std::span<const UInt8> payload, UInt32* storageID, ImageObjectRecord* record);

struct ObjectInfoDataSet {
  UInt32 storageID;
  UInt16 objFmtCode;
  UInt16 protectionStatus;
  UInt32 compressedSize;
  UInt16 thumbFmtCode;
  UInt32 thumbCompressedSize;
  UInt32 thumbPixWidth;
  UInt32 thumbPixHeight;
  UInt32 imagePixWidth;
  UInt32 imagePixHeight;
  UInt32 imageBitDepth;
  UInt32 parentObject;
  UInt16 assocType;
  UInt32 assocDesc;
  UInt32 seqNum;
  char fileName[kPTPStringFieldBytes];
  char captureDateStr[kPTPStringFieldBytes];
  char modDataStr[kPTPStringFieldBytes];
  char keywordsStr[kPTPStringFieldBytes];
};

// Encodes `info` into `out`; the bytes written, or -1 when it does not fit.
SInt32 EncodeObjectInfo(const ObjectInfoDataSet& info, std::span<UInt8> out);

// ---- StorageInfo
constexpr std::size_t kPTPStorageInfoMaxBytes = 154;

struct StorageInfoDataSet {
  UInt16 storageType;
  UInt16 fileSymType;
  UInt16 accessCapability;
  UInt64 maxCapacity;
  UInt64 freeSpaceInBytes;
  UInt32 freeSpaceInImages;
  char storageDescription[kPTPStringFieldBytes];
  // Length-prefixed: the label followed by ":" (at most 62 characters of label).
  UInt8 volumeLabel[kPTPStringFieldBytes];
};

// 0, or -2 when the dataset is short.
SInt16 DecodeStorageInfo(std::span<const UInt8> payload, StorageInfoDataSet* out);

// ---- ObjectInfoEx entries (vendor)
constexpr std::size_t kPTPObjectInfoExWireBytes = 28;
// Data-phase capacity per requested entry.
constexpr std::size_t kPTPObjectInfoExSlotBytes = 30;
constexpr std::size_t kPTPFileNameBytes = 13;

struct ObjectInfoExDataSet {
  UInt32 ObjectHandle;
  UInt16 ObjectFormatCode;
  UInt8 FileAttributes;
  UInt32 FileSize;
  UInt32 FileStamp;
  char FileName[kPTPFileNameBytes];  // at most 12 characters, always terminated
};

// Decodes `count` packed entries into `entries`: 0, or -2 when the payload
// holds fewer than count whole entries (entries before that are decoded).
SInt16 DecodeObjectInfoEx(std::span<const UInt8> payload, UInt32 count, ObjectInfoExDataSet* entries);

// ---- Device property descriptors
constexpr std::size_t kPTPArrayWords = 20;  // count word + up to 19 elements
constexpr std::size_t kPTPArrayMaxElements = kPTPArrayWords - 1;

struct PTPPropRange {
  UInt32 MinimunValue;
  UInt32 MaximunValue;
  UInt32 StepSize;
  char MinimunString[kPTPStringFieldBytes];
  char MaximunString[kPTPStringFieldBytes];
  char StepSizeString[kPTPStringFieldBytes];
  UInt32 MinimunArray[kPTPArrayWords];
  UInt32 MaximunArray[kPTPArrayWords];
  UInt32 StepSizeArray[kPTPArrayWords];
};

struct PTPPropEnum {
  UInt16 NumberofValues;
};

union PTPPropForm {
  PTPPropRange Range;
  PTPPropEnum Enum;
};

// One enumeration value, in the field of the property's type.
union PTPEnumVal {
  UInt32 SupportedValue;
  char SupportedString[kPTPStringFieldBytes];
  UInt32 SupportedArray[kPTPArrayWords];
};
static_assert(sizeof(PTPEnumVal) == 80);

constexpr UInt8 kPTPFormNone = 0;
constexpr UInt8 kPTPFormRange = 1;
constexpr UInt8 kPTPFormEnum = 2;

// The fixed part of a descriptor; its enumeration values follow it in
// PTPEnumVal slots (PTPPropDescSize, PTPPropDescValues).
struct PTPDevicePropDescBlock {
  UInt16 DevicePropertyCode;
  UInt16 DataType;  // as the camera states it
  UInt8 GetSet;     // 0 read-only, 1 read-write
  UInt32 FactoryDefaultValue;
  UInt32 CurrentValue;
  char FactoryDefaultString[kPTPStringFieldBytes];
  char CurrentString[kPTPStringFieldBytes];
  UInt32 FactoryDefaultArray[kPTPArrayWords];
  UInt32 CurrentArray[kPTPArrayWords];
  UInt8 FormFlag;
  PTPPropForm Form;
};

// Bytes of a descriptor record with room for `values` enumeration values.
constexpr std::size_t PTPPropDescSize(std::size_t values) {
  return sizeof(PTPDevicePropDescBlock) + sizeof(PTPEnumVal) * values;
}
// The first enumeration slot of a record allocated with PTPPropDescSize.
inline PTPEnumVal* PTPPropDescValues(PTPDevicePropDescBlock* desc) {
  return reinterpret_cast<PTPEnumVal*>(reinterpret_cast<UInt8*>(desc) + sizeof(PTPDevicePropDescBlock));
}
inline const PTPEnumVal* PTPPropDescValues(const PTPDevicePropDescBlock* desc) {
  return reinterpret_cast<const PTPEnumVal*>(reinterpret_cast<const UInt8*>(desc) + sizeof(PTPDevicePropDescBlock));
}

// Clears propDescSize bytes of the record and decodes the descriptor with the
// given data type: 0x2001; -1 for a type without a decoder or a record too
// small for the enumeration (NumberofValues then 0); -2 when the dataset is
// short. Enumeration values are stored only when propDescSize is not 0;
// arrays over 19 elements are skipped.
SInt32 DecodeDevicePropDesc(std::span<const UInt8> payload, UInt16 dataType, PTPDevicePropDescBlock* desc,
                            UInt32 propDescSize);

// ---- Property values
struct AUInt8 {
  UInt32 itemNum;  // reading: the capacity of item in bytes on entry
  UInt8* item;
};
struct AUInt32 {
  UInt32 itemNum;  // reading: the capacity of item in words on entry
  UInt32* item;
};

union PTPDevicePropValue {
  SInt8 DevicePropertyValue_Int8;
  UInt8 DevicePropertyValue_UInt8;
  SInt16 DevicePropertyValue_Int16;
  UInt16 DevicePropertyValue_UInt16;
  UInt32 DevicePropertyValue_UInt32;
  char DevicePropertyValue_STR[kPTPStringFieldBytes];
  AUInt8 DevicePropertyValue_AUInt8;
  AUInt32 DevicePropertyValue_AUInt32;
};

struct PTPDevicePropValueBlock {
  UInt16 DevicePropCode;
  UInt16 DataType;
  PTPDevicePropValue Value;
};

// Bytes of a fixed-size value's data phase (1, 2, 4), 64 for a string, 0 for
// an array or unknown type (read in place).
std::size_t PTPValueCapacity(UInt16 dataType);
// Decodes the value of `payload` by block->DataType into block->Value: 0x2001,
// -1 for an unknown type or an array larger than the caller's capacity, -2
// for a payload of the wrong size.
SInt32 DecodeDevicePropValue(std::span<const UInt8> payload, PTPDevicePropValueBlock* block);
// Encodes block->Value by block->DataType into `out`: the bytes written; -1
// for an unknown type or a value that does not fit `out`.
SInt32 EncodeDevicePropValue(const PTPDevicePropValueBlock& block, std::span<UInt8> out);
// Bytes EncodeDevicePropValue needs for the block, 0 for an unknown type.
std::size_t PTPValueWireBytes(const PTPDevicePropValueBlock& block);

// ---- Customize data items (vendor); their layout constants are the
// remote-API layer's (remote/ReleaseControl.h).

// Converts, in place, an item read from the camera: the header and every
// entry before the data area to host order. Returns where the data area
// starts (dataTopPtr), at most item.size().
UInt32 ConvertCustomizeItemToHost(std::span<UInt8> item);
// Converts, in place, a host-order item (all of it) to the wire: the header
// and every entry that ends at or before the data area. Returns where the data
// area starts, at most item.size().
UInt32 ConvertCustomizeItemToWire(std::span<UInt8> item);

}  // namespace camlink
