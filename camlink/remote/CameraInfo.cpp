/*
 * Owns the camera-information buffer and answers map lookups against it. InitAPIMemory allocates
 * the buffer, ClearCameraInfoBuf zeroes it between cameras, and FreeAPIMemory releases it.
 * DecodeFunctionInfo turns the camera's little-endian record into the packed FUNCTION_INFO kept at
 * the buffer's start. Lookups go through IsSupportedFunction or IsSupportedEvent, which bound the
 * index and strip the supported bit. The flag helpers then test bits 30 and 29 of what a lookup
 * returns, and the block-size getters mask the value bits.
 */
#include "remote/CameraInfo.h"

#include <algorithm>
#include <cstring>

#include "MacErrors.h"
#include "MacMemory.h"
#include "platform/ByteOrder.h"
#include "tools/RemoteAPITools.h"
#include "usb/CompactTransport.h"

namespace camlink {

// The pointer is allocated by InitAPIMemory and released by FreeAPIMemory; the buffer is 1332
// bytes, with the FUNCTION_INFO in its first 832.
std::atomic<UInt8*> gCameraInfo{nullptr};

namespace {

// The end of a lookup in either map. The maps' entries are read by the
// caller through the packed record, never through a UInt32 pointer, since
// 2-byte packing leaves them unaligned.
Boolean Supported(UInt32 entry, UInt32* pParam) {
  // Bit 31 alone decides support. Entry 0x80001400 gives 1 with 0x1400 (5120) in *pParam;
  // 0x00001400 gives 0 and leaves *pParam alone.
  if (!(entry & kEntrySupported)) return 0;
  if (pParam) *pParam = entry & ~kEntrySupported;
  return 1;
}

// The value of a supported block-size entry of the open camera, or the
// default when there is none or it is too small to use.
UInt32 BlockSize(UInt16 index) {
  const FUNCTION_INFO* info = GetCameraInfoBuf();
  UInt32 param = 0;
  // A zero totalSizeOfThisStructure marks a cleared buffer, so a camera that sent no function
  // information gets the default.
  if (!info || info->totalSizeOfThisStructure == 0 || !IsSupportedFunction(index, &info->supportedFunctions, &param)) {
    return kDefaultFileBlockBytes;
  }
  UInt32 value = param & kEntryValueMask;
  // Entry 0x80002000 gives 8192. Entry 0x80000020 gives 32, which is below 64, so the result is
  // 5120.
  return value < kMinFileBlockBytes ? kDefaultFileBlockBytes : value;
}

void DecodeName(platform::LittleEndianReader& in, char* name, size_t size) {
  in.bytes(std::span(reinterpret_cast<UInt8*>(name), size));
  // The whole field is consumed so the reader stays on the record's layout, then its last byte is
  // forced to zero; a 20-character size name keeps 19.
  name[size - 1] = 0;
}

}  // namespace

SInt16 InitAPIMemory() {
  // A second call keeps the existing buffer and its contents; only a missing buffer is allocated.
  if (!gCameraInfo.load()) gCameraInfo.store(reinterpret_cast<UInt8*>(NewPtrClear(kCameraInfoBufBytes)));
  if (!gCameraInfo.load()) return memFullErr;
  return noErr;
}

void FreeAPIMemory() {
  // exchange takes the pointer and leaves NULL in one step, so a second call finds nothing to
  // free.
  if (UInt8* buffer = gCameraInfo.exchange(nullptr)) DisposePtr(reinterpret_cast<Ptr>(buffer));
}

FUNCTION_INFO* GetCameraInfoBuf() { return reinterpret_cast<FUNCTION_INFO*>(gCameraInfo.load()); }

void ClearCameraInfoBuf() {
  if (UInt8* buffer = gCameraInfo.load()) std::memset(buffer, 0, kCameraInfoBufBytes);
}

Boolean IsSupportedFunction(UInt16 index, const FUNCTION_MAP* pFunctionMap, UInt32* pParam) {
  // numOfItems comes from the camera and may exceed the array, so both bounds are checked before
  // the entry is read.
  if (!pFunctionMap || index >= pFunctionMap->numOfItems || index >= kFunctionMapCapacity) return 0;
  return Supported(pFunctionMap->functionMap[index], pParam);
}

Boolean IsSupportedEvent(UInt16 index, const EVENT_MAP* pEventMap, UInt32* pParam) {
  if (!pEventMap || index >= pEventMap->numOfItems || index >= kEventMapCapacity) return 0;
  return Supported(pEventMap->eventMap[index], pParam);
}

Boolean IsSupportCancel(UInt32 param) { return (param & kEntryFlag30) != 0; }
UInt32 GetMaxGetFileSize(UInt32 param) { return param & kEntryValueMask; }
Boolean IsHighSpeedPutFile(UInt32 param) { return (param & kEntryFlag30) != 0; }
UInt32 GetMaxPutFileSize(UInt32 param) { return param & kEntryValueMask; }
Boolean IsSupportKeepDeveiceOnInUSB(UInt32 param) { return (param & kEntryFlag30) == 0; }
Boolean IsSupportZoomControl(UInt32 param) { return (param & kEntryFlag30) != 0; }
Boolean IsSupportSetParamSetting(UInt32 param) { return (param & kEntryFlag29) != 0; }

UInt32 GetReadBlockSize() { return BlockSize(kFunctionReadBlocks); }

UInt32 GetPutBlockSize(const char* path) {
  // With no path, one byte is counted in the path's place, making fixed 93.
  UInt32 fixed = kUploadFrameFixedBytes + (path ? GetStrLength(path) : 1);
  // When the fixed part alone fills the transfer buffer, room is 0 and so is the returned block.
  UInt32 room = fixed < kBlukOutBufBytes ? kBlukOutBufBytes - fixed : 0;
  return std::min(BlockSize(kFunctionWriteBlocks), room);
}

bool DecodeFunctionInfo(std::span<const UInt8> wire, FUNCTION_INFO* info) {
  if (!info || wire.size() < kFunctionInfoBytes) return false;
  platform::LittleEndianReader in(wire.first(kFunctionInfoBytes));
  FUNCTION_INFO out{};
  // Fields are read in declaration order, and their sizes add up to 832, so the reader ends
  // exactly at the end of the slice.
  out.totalSizeOfThisStructure = in.u16();
  out.modelSpecificID = in.u32();
  DecodeName(in, out.modelName, sizeof out.modelName);
  out.supportFileSize.validNumOfSize = in.u32();
  for (UInt32 i = 0; i < kFileKindItemCount; ++i) {
    FILE_KIND_ITEM& item = out.supportFileSize.kindOfFileItem[i];
    DecodeName(in, item.sizeName, sizeof item.sizeName);
    item.height = in.u32();
    item.width = in.u32();
    item.format = in.u32();
  }
  out.supportThumbnailFrame.bottom = in.u32();
  out.supportThumbnailFrame.left = in.u32();
  out.supportThumbnailFrame.right = in.u32();
  out.supportThumbnailFrame.top = in.u32();
  out.supportrdEvents.numOfItems = in.u16();
  for (UInt32 i = 0; i < kEventMapCapacity; ++i) out.supportrdEvents.eventMap[i] = in.u32();
  out.supportedFunctions.numOfItems = in.u16();
  for (UInt32 i = 0; i < kFunctionMapCapacity; ++i) out.supportedFunctions.functionMap[i] = in.u32();
  in.bytes(out.reserved);
  *info = out;
  // The record is built in a zeroed local and assigned in one step; the result then reports
  // whether the reader stayed ok.
  return in.ok();
}

}  // namespace camlink
