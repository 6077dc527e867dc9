// The customize spec and data of compact cameras, and the function
// support test they rest on.
#include <algorithm>
#include <cstring>

#include "QllInterface.h"
#include "dialogs/CallerStreams.h"
#include "dialogs/SupportBuffers.h"
#include "lib/ErrorConversion.h"
#include "qll/HostStream.h"
#include "qll/QllCall.h"
#include "qll/QllCustomize.h"
#include "qll/QllPorts.h"
#include "qll/QllState.h"
#include "qll/TransferLoops.h"
#include "remote/APIRecords.h"
#include "remote/CameraInfo.h"
#include "remote/RemoteAPI.h"

namespace camlink {
namespace {

// The spec record starts with a header of 20 bytes, and item i is placed at buffer + 20 + i *
// sizeof(qlCustomItemSpec).
constexpr UInt32 kSpecHeaderBytes = 20;
constexpr UInt32 kItemSpecBytes = sizeof(qlCustomItemSpec);
// The items the transfer buffer holds after the header.
constexpr UInt32 kMaxCustomItems = (kTransBufferBytes - kSpecHeaderBytes) / kItemSpecBytes;
// One customize-data download block of 65536 bytes; it is also given to RunDownload as the
// download's starting size.
constexpr UInt32 kCustomizeDataBlockBytes = 65536;
// qllSetCustomizeData picks the upload block by GetUSBFlag(): this value on USB, the next one on a
// serial port.
constexpr UInt32 kCustomizeUploadBlockUSB = 0x600;
constexpr UInt32 kCustomizeUploadBlockSerial = 4416;
// Fixes the item capacity at compile time, so any change to the transfer buffer size or to the
// item record size fails the build until it is checked here.
static_assert(kMaxCustomItems == 4126);

// The fetch and upload callbacks below use this so that a zero status comes back as kQLNoErr
// without passing through ConvertAPIError.
qlError Converted(SInt32 status) { return status != 0 ? ConvertAPIError(status) : kQLNoErr; }

// The spec record's header and as many items as the camera gives, the
// header's item count telling how many were streamed.
qlError StreamCustomizeSpec(UInt8* buffer) {
  auto* spec = reinterpret_cast<qlCustomizeSpec*>(buffer);
  if (SInt32 status = APIGetCustomizeSpec(spec)) return ConvertAPIError(status);
  // The camera's item count is capped to what fits in the transfer buffer; a camera reporting 5000
  // items gets 4126 fetched at most.
  UInt32 wanted = std::min(spec->itemNum, kMaxCustomItems);
  UInt32 fetched = 0;
  // Stops at the first item the camera fails to give; that failure is not reported, and the items
  // fetched so far are still streamed.
  while (fetched < wanted && APIGetCustomizeItemInfo(reinterpret_cast<qlCustomItemSpec*>(
                                 buffer + kSpecHeaderBytes + kItemSpecBytes * fetched)) == 0) {
    ++fetched;
  }
  // The header's count is rewritten to the items actually fetched, so it matches the bytes
  // written; with 3 items the write is 20 + 3 * sizeof(qlCustomItemSpec) bytes.
  spec->itemNum = fetched;
  qlError status = StreamWrite(buffer, kSpecHeaderBytes + kItemSpecBytes * fetched);
  // Progress is reported as complete even when the write failed; the write's status is still the
  // result.
  StreamProgress(100);
  return status;
}

}  // namespace

// Passes only when the remote-interface version carries the function-info bit and the
// camera-information buffer is valid; a zero total size is the invalid mark that open writes.
qlError SuportFuction(UInt32 connH, UInt32* param, UInt16 funcInfoCommand) {
  UInt32 version = 0;
  // A failed version read gives kQLNotSupported, not the read's own error.
  if (qllGetRemoteAPIVersion(connH, &version) != kQLNoErr || !(version & kRemoteAPIVersionHasFunctionInfo)) {
    return kQLNotSupported;
  }
  FUNCTION_INFO* info = GetCameraInfoBuf();
  UInt32 entry = 0;
  if (info == nullptr || info->totalSizeOfThisStructure == 0 ||
      !IsSupportedFunction(funcInfoCommand, &info->supportedFunctions, &entry)) {
    return kQLNotSupported;
  }
  if (param != nullptr) *param = entry;
  return kQLNoErr;
}

}  // namespace camlink

using namespace camlink;

extern "C" {

qlError qllGetCameraCustomizeSpec(UInt32 connH, qllStream* streamToReceiveCustomizeSpec) {
  return WithCamera(connH, [&](SInt16 kind) -> qlError {
    if (IsReflexKind(kind)) return kQLNotSupported;
    // The spec and every item are read with separate camera functions, so both must be in the
    // function map.
    if (qlError status = SuportFuction(connH, nullptr, kFunctionCustomizeSpec)) return status;
    if (qlError status = SuportFuction(connH, nullptr, kFunctionCustomizeItemInfo)) return status;
    qlError status;
    {
      HostStream stream(streamToReceiveCustomizeSpec, kStreamPermWrite);
      if (stream.refusal()) return stream.refusal();
      status = StreamCustomizeSpec(stream.buffer());
    }
    if (status == kQLNoErr) InterfaceReadCheck();
    return status;
  });
}

qlError qllGetCustomizeData(UInt32 connH, UInt32 customizeID, qllStream* streamToReceiveCustomizeData) {
  return WithCamera(connH, [&](SInt16 kind) -> qlError {
    if (IsReflexKind(kind)) return kQLNotSupported;
    if (qlError status = SuportFuction(connH, nullptr, kFunctionGetCustomizeData)) return status;
    DownloadEnd end{};
    {
      HostStream stream(streamToReceiveCustomizeData, kStreamPermWrite);
      if (stream.refusal()) return stream.refusal();
      UInt32 offset = 0;
      // offset persists across fetch calls and is advanced by APIGetCustomizeData, so each call
      // continues where the last one ended.
      auto fetch = [&](UInt8* block, UInt32* length, UInt32* size) {
        return Converted(APIGetCustomizeData(customizeID, length, size, block, &offset));
      };
      end = RunDownload(stream.buffer(), kCustomizeDataBlockBytes,
                        DownloadRules{.blockBytes = kCustomizeDataBlockBytes}, fetch, [] {});
      AbandonIfEarly(end);
      StreamProgress(100);
    }
    // The interface check runs with the download's status and size, whether or not it succeeded.
    CheckInterfaceAfter(end.status, end.size);
    return end.status;
  });
}

qlError qllSetCustomizeData(UInt32 connH, UInt32 customizeID, qllStream* streamToSendCustomizeData) {
  return WithCamera(connH, [&](SInt16 kind) -> qlError {
    // The support test and the stream opening both come before the reflex-kind refusal, so a
    // reflex camera can be refused after the stream was opened.
    if (qlError status = SuportFuction(connH, nullptr, kFunctionSetCustomizeData)) return status;
    HostStream stream(streamToSendCustomizeData, kStreamPermRead);
    if (stream.refusal()) return stream.refusal();
    if (IsReflexKind(kind)) return kQLNotSupported;
    UInt32 size = 0;
    qlError status = qlStreamGetSize(&size);
    // An empty stream sends nothing and returns qlStreamGetSize's own status, which may be
    // kQLNoErr.
    if (size == 0) return status;
    UInt32 block = GetUSBFlag() ? kCustomizeUploadBlockUSB : kCustomizeUploadBlockSerial;
    UInt32 offset = 0;
    status = RunUpload(stream.buffer(), size, block, [&](UInt8* data, UInt32 length, UInt32) {
      // The whole size goes with every block, and APISetCustomizeData advances offset through the
      // shared variable.
      return Converted(APISetCustomizeData(customizeID, size, &offset, &length, data));
    });
    StreamProgress(100);
    return status;
  });
}

// Does its own checks instead of WithCamera and refuses FireWire ports; it fills only the spec
// header, with no items.
qlError qllNBKIT_GetCustomizeSpec(UInt32 connH, void* customSpec) {
  if (!gQllStarted) return kQLResourcesUnavailable;
  if (connH == 0) return kQLNoConnection;
  if (CurrentPortKind() == kPortKindFireWire) return kQLNotSupported;
  if (customSpec == nullptr) return kQLBadArgument;
  if (qlError status = SuportFuction(connH, nullptr, kFunctionCustomizeSpec)) return status;
  // The API status is cast straight to qlError, without ConvertAPIError.
  return qlError(APIGetCustomizeSpec(static_cast<qlCustomizeSpec*>(customSpec)));
}

}  // extern "C"
