// The camera-information buffer and the function map. At each open the
// remote-API layer stores the camera's function information (FUNCTION_INFO)
// at the start of a 1332-byte buffer; every part of the library asks it
// whether the camera supports an operation and how large a block it takes.
// Threads: filled on the host's thread while no command runs; read by the
// command task and the host's thread.
#pragma once

#include <atomic>
#include <span>

#include "MacTypes.h"

namespace camlink {

#pragma pack(push, 2)

struct FILE_KIND_ITEM {
  char sizeName[20];  // zero-terminated
  UInt32 height;
  UInt32 width;
  UInt32 format;
};
static_assert(sizeof(FILE_KIND_ITEM) == 32);

constexpr UInt32 kFileKindItemCount = 16;
struct SUPPORT_SIZE {
  UInt32 validNumOfSize;
  FILE_KIND_ITEM kindOfFileItem[kFileKindItemCount];
};
static_assert(sizeof(SUPPORT_SIZE) == 516);

struct TUMBNAIL_FRAME {
  UInt32 bottom;
  UInt32 left;
  UInt32 right;
  UInt32 top;
};
static_assert(sizeof(TUMBNAIL_FRAME) == 16);

constexpr UInt16 kEventMapCapacity = 20;
struct EVENT_MAP {
  UInt16 numOfItems;
  UInt32 eventMap[kEventMapCapacity];
};
static_assert(sizeof(EVENT_MAP) == 82);

constexpr UInt16 kFunctionMapCapacity = 44;
struct FUNCTION_MAP {
  UInt16 numOfItems;
  UInt32 functionMap[kFunctionMapCapacity];
};
static_assert(sizeof(FUNCTION_MAP) == 178);

struct FUNCTION_INFO {
  UInt16 totalSizeOfThisStructure;  // 0: no function information
  UInt32 modelSpecificID;
  char modelName[32];  // zero-terminated
  SUPPORT_SIZE supportFileSize;
  TUMBNAIL_FRAME supportThumbnailFrame;
  EVENT_MAP supportrdEvents;
  FUNCTION_MAP supportedFunctions;
  UInt8 reserved[2];
};
static_assert(sizeof(FUNCTION_INFO) == 832);
static_assert(offsetof(FUNCTION_INFO, supportFileSize) == 38);
static_assert(offsetof(FUNCTION_INFO, supportThumbnailFrame) == 554);
static_assert(offsetof(FUNCTION_INFO, supportrdEvents) == 570);
static_assert(offsetof(FUNCTION_INFO, supportedFunctions) == 652);

#pragma pack(pop)

constexpr UInt32 kCameraInfoBufBytes = 1332;
constexpr UInt32 kFunctionInfoBytes = sizeof(FUNCTION_INFO);

// Function-map indexes the library consults.
constexpr UInt16 kFunctionReadBlocks = 0;
constexpr UInt16 kFunctionWriteBlocks = 1;
constexpr UInt16 kFunctionDriveSpace = 8;
constexpr UInt16 kFunctionExitPlayBackMode = 28;
constexpr UInt16 kFunctionCustomizeSpec = 34;
constexpr UInt16 kFunctionCustomizeItemInfo = 35;
constexpr UInt16 kFunctionGetCustomizeData = 36;
constexpr UInt16 kFunctionSetCustomizeData = 37;
constexpr UInt16 kFunctionSizesInKilobytes = 42;

// Bits of a map entry.
constexpr UInt32 kEntrySupported = 0x80000000;
constexpr UInt32 kEntryFlag30 = 0x40000000;
constexpr UInt32 kEntryFlag29 = 0x20000000;
constexpr UInt32 kEntryValueMask = 0x3FFFFFFF;

// Block sizes of file reads and writes when the camera names none, and the
// smallest block a camera may name (less would make a transfer crawl or
// never end).
constexpr UInt32 kDefaultFileBlockBytes = 5120;
constexpr UInt32 kMinFileBlockBytes = 64;

// The buffer: NULL outside InitAPIMemory and FreeAPIMemory.
extern std::atomic<UInt8*> gCameraInfo;

// Allocates the buffer zero-filled; 0, or memFullErr (gCameraInfo stays NULL).
SInt16 InitAPIMemory();
void FreeAPIMemory();
// The buffer, its first bytes the FUNCTION_INFO; NULL when none is allocated.
FUNCTION_INFO* GetCameraInfoBuf();
// Clears the whole buffer, so that a camera without function information
// never reads the map of the camera before it; called at every open and close.
void ClearCameraInfoBuf();

// 1, with the entry without bit 31 in *pParam, when index is below the map's
// numOfItems and its capacity and the entry's bit 31 is set; else 0 and
// *pParam stays as it was.
Boolean IsSupportedFunction(UInt16 index, const FUNCTION_MAP* pFunctionMap, UInt32* pParam);
Boolean IsSupportedEvent(UInt16 index, const EVENT_MAP* pEventMap, UInt32* pParam);

// Queries on an entry a lookup delivered.
Boolean IsSupportCancel(UInt32 param);
UInt32 GetMaxGetFileSize(UInt32 param);
Boolean IsHighSpeedPutFile(UInt32 param);
UInt32 GetMaxPutFileSize(UInt32 param);
Boolean IsSupportKeepDeveiceOnInUSB(UInt32 param);
Boolean IsSupportZoomControl(UInt32 param);
Boolean IsSupportSetParamSetting(UInt32 param);

// The block size of file reads (entry 0) and captured-image transfers:
// kDefaultFileBlockBytes unless the open camera's map names one of at least
// kMinFileBlockBytes.
UInt32 GetReadBlockSize();
// The data block of a file upload to `path` (entry 1, as for reads), cut so
// that the upload frame (header, 28 bytes of head and arguments, the path
// with its terminator and the data) fits the transfer buffer.
constexpr UInt32 kUploadFrameFixedBytes = 92;
UInt32 GetPutBlockSize(const char* path);

// Decodes the camera's little-endian 832-byte record into *info; model and
// size names are terminated within their fields. False (info untouched) when
// fewer than 832 bytes are given.
bool DecodeFunctionInfo(std::span<const UInt8> wire, FUNCTION_INFO* info);

}  // namespace camlink
