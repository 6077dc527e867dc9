// DeviceInfo, ObjectInfo, StorageInfo and ObjectInfoEx datasets.
#include "ptp/PTPDatasets.h"

#include <algorithm>
#include <cstring>

#include "platform/ByteOrder.h"
#include "ptp/PTPHelpers.h"
#include "ptp/PTPStatus.h"

namespace camlink {

namespace {

constexpr std::size_t kDeviceInfoMinBytes = 12;
// The six fixed fields read before the strings: three u16, two u64 and a u32, 26 bytes.
constexpr std::size_t kStorageInfoFixedBytes = 26;
// The fixed ObjectInfo fields before the file name, as DecodeObjectInfo reads or skips them: 52
// bytes.
constexpr std::size_t kObjectInfoFixedBytes = 52;
// A label with its ":" in a length-prefixed 64-byte field.
constexpr std::size_t kVolumeLabelMaxChars = kPTPStringFieldBytes - 2;

using Reader = platform::LittleEndianReader;

// A PTP array of u16 codes into a new block; false when the array is not all
// in the payload or memory is short.
bool readCodeArray(Reader& in, OperationCodeArrayBlock* out) {
  // A count larger than the remaining bytes can hold is refused before anything is allocated: with
  // 10 bytes left, a count of 6 fails.
  UInt32 count = in.u32();
  if (!in.ok() || count > in.remaining() / 2) return false;
  out->NumElements = count;
  // An empty array allocates nothing.
  if (count == 0) return true;
  out->addr = reinterpret_cast<UInt16*>(PTPNewPtrClear(Size(count) * 2));
  if (!out->addr) return false;
  for (UInt32 i = 0; i < count; ++i) out->addr[i] = in.u16();
  return in.ok();
}

template <std::size_t N>
bool readString(Reader& in, char (&field)[N]) {
  return TwoBytePStr2CStr(in, std::span<char>(field, N));
}

void freeCodes(OperationCodeArrayBlock* block) {
  PTPDisposePtr(reinterpret_cast<Ptr>(block->addr));
  block->addr = nullptr;
  block->NumElements = 0;
}

}  // namespace

// Clears the record, then reads the fixed fields, the five code arrays and the four strings in
// wire order. On failure the arrays read so far stay allocated in *out for DeleteDeviceInfo to
// free.
SInt16 DecodeDeviceInfo(std::span<const UInt8> payload, DeviceInfoDataSet* out) {
  *out = {};
  if (payload.size() < kDeviceInfoMinBytes) return kPTPTransportError;
  Reader in(payload);
  out->stdVersion = in.u16();
  out->vendorExtensionID = in.u32();
  out->vendorExtensionVersion = in.u16();
  if (!readString(in, out->vendorExtensionDesc)) return kPTPTransportError;
  out->functionalMode = in.u16();
  OperationCodeArrayBlock* arrays[] = {&out->opCodeVec, &out->eventCodeVec, &out->propVec, &out->captureFmtVec,
                                       &out->imageFmtVec};
  for (OperationCodeArrayBlock* array : arrays)
    if (!readCodeArray(in, array)) return kPTPTransportError;
  if (!readString(in, out->manufacturer) || !readString(in, out->model) || !readString(in, out->deviceVersion) ||
      !readString(in, out->serialNumber))
    return kPTPTransportError;
  return kPTPExchangeOK;
}

// Frees the five code arrays and zeroes their counts; the string fields are left.
SInt16 DeleteDeviceInfo(DeviceInfoDataSet* devInfoPtr) {
  if (!devInfoPtr) return kPTPBadArgument;
  freeCodes(&devInfoPtr->opCodeVec);
  freeCodes(&devInfoPtr->eventCodeVec);
  freeCodes(&devInfoPtr->propVec);
  freeCodes(&devInfoPtr->captureFmtVec);
  freeCodes(&devInfoPtr->imageFmtVec);
  return kPTPExchangeOK;
}

// Fields are read into locals and written only after both strings decode, so a failure leaves
// *storageID and the record unchanged.
SInt16 DecodeObjectInfo(std::span<const UInt8> payload, UInt32* storageID, ImageObjectRecord* record) {
  if (payload.size() < kObjectInfoFixedBytes) return kPTPTransportError;
  Reader in(payload);
  UInt32 storage = in.u32();
  UInt16 format = in.u16();
  in.skip(2);  // protection status
  UInt32 size = in.u32();
  in.skip(2);  // thumbnail format
  UInt32 thumbSize = in.u32();
  in.skip(4 * 6);  // thumbnail and image geometry, bit depth, parent
  UInt16 assocType = in.u16();
  in.skip(4 + 4);  // association description, sequence number
  char fileName[sizeof record->fileName];
  char captureDate[sizeof record->captureDate];
  if (!readString(in, fileName) || !readString(in, captureDate)) return kPTPTransportError;
  *storageID = storage;
  record->objFmtCode = format;
  record->fileSize = size;
  record->thumbnailSize = thumbSize;
  record->assocType = assocType;
  std::memcpy(record->fileName, fileName, sizeof fileName);
  std::memcpy(record->captureDate, captureDate, sizeof captureDate);
  return kPTPExchangeOK;
}

// Writes the ObjectInfo dataset in wire order. It returns the bytes written, or kPTPBadArgument
// when a string lacks its terminator or `out` is too small.
SInt32 EncodeObjectInfo(const ObjectInfoDataSet& info, std::span<UInt8> out) {
  platform::LittleEndianWriter w(out);
  w.u32(info.storageID);
  w.u16(info.objFmtCode);
  w.u16(info.protectionStatus);
  w.u32(info.compressedSize);
  w.u16(info.thumbFmtCode);
  for (UInt32 v : {info.thumbCompressedSize, info.thumbPixWidth, info.thumbPixHeight, info.imagePixWidth,
                   info.imagePixHeight, info.imageBitDepth, info.parentObject})
    w.u32(v);
  w.u16(info.assocType);
  w.u32(info.assocDesc);
  w.u32(info.seqNum);
  for (const char* s : {info.fileName, info.captureDateStr, info.modDataStr, info.keywordsStr}) {
    // Host fields are 64 bytes; a field without its terminator is refused.
    if (!std::memchr(s, '\0', kPTPStringFieldBytes) || !CStr2TwoBytePStr(s, w)) return kPTPBadArgument;
  }
  return w.ok() ? static_cast<SInt32>(w.position()) : kPTPBadArgument;
}

// Decodes into a copy, so *out changes only on success.
SInt16 DecodeStorageInfo(std::span<const UInt8> payload, StorageInfoDataSet* out) {
  if (payload.size() < kStorageInfoFixedBytes) return kPTPTransportError;
  Reader in(payload);
  StorageInfoDataSet info = *out;
  info.storageType = in.u16();
  info.fileSymType = in.u16();
  info.accessCapability = in.u16();
  info.maxCapacity = in.u64();
  info.freeSpaceInBytes = in.u64();
  info.freeSpaceInImages = in.u32();
  char label[kVolumeLabelMaxChars + 1];
  if (!readString(in, info.storageDescription) || !readString(in, label)) return kPTPTransportError;
  std::size_t length = std::strlen(label);
  std::memset(info.volumeLabel, 0, sizeof info.volumeLabel);
  // The label is stored length-prefixed with a ':' appended, and the length counts the colon:
  // "CARD" becomes 5, C, A, R, D, ':'. At most 62 characters keep the length byte, label and colon
  // within the 64 bytes.
  info.volumeLabel[0] = static_cast<UInt8>(length + 1);
  std::memcpy(info.volumeLabel + 1, label, length);
  info.volumeLabel[1 + length] = ':';
  *out = info;
  return kPTPExchangeOK;
}

// Decodes `count` entries into `entries`, which must have room for them. A short payload fails at
// the first incomplete entry, with the earlier entries already filled.
SInt16 DecodeObjectInfoEx(std::span<const UInt8> payload, UInt32 count, ObjectInfoExDataSet* entries) {
  Reader in(payload);
  for (UInt32 i = 0; i < count; ++i) {
    if (in.remaining() < kPTPObjectInfoExWireBytes) return kPTPTransportError;
    ObjectInfoExDataSet& e = entries[i];
    e.ObjectHandle = in.u32();
    e.ObjectFormatCode = in.u16();
    e.FileAttributes = in.u8();
    e.FileSize = in.u32();
    e.FileStamp = in.u32();
    // 13 name bytes; the host keeps at most 12 characters and a terminator.
    std::span<const UInt8> name = in.view(kPTPFileNameBytes);
    // The thirteenth byte is replaced by the terminator, whatever it held.
    std::memcpy(e.FileName, name.data(), kPTPFileNameBytes - 1);
    e.FileName[kPTPFileNameBytes - 1] = '\0';
  }
  return kPTPExchangeOK;
}

}  // namespace camlink
