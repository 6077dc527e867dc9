// Remote shooting: the control call for every sub-command, the captured image
// and the viewfinder frame into the host's stream.
#include <cstring>

#include "QllInterface.h"
#include "ReleaseControlRecords.h"
#include "dialogs/CallerStreams.h"
#include "dialogs/SupportBuffers.h"
#include "lib/ErrorConversion.h"
#include "qll/HostStream.h"
#include "qll/QllCall.h"
#include "qll/QllState.h"
#include "qll/ReflexRoutes.h"
#include "qll/ReflexTransfers.h"
#include "qll/TransferLoops.h"
#include "remote/RemoteAPI.h"
#include "usb/CameraType.h"

namespace camlink {
namespace {

// On compact cameras, the first byte returned by code 10 becomes the saved capture mode, and codes
// 18 and 19 need the extended-parameters mode.
constexpr UInt32 kCodeGetReleaseParams = 10;
constexpr UInt32 kCodeGetExtParams = 18;
constexpr UInt32 kCodeSetExtParams = 19;
// 0x8000 is 32768 bytes per block.
constexpr UInt32 kImageBlockBytes = 0x8000;
// The size of a transfer whose size the first block tells.
constexpr UInt32 kSizeNotYetKnown = 0xFFFFFFFF;

// A compact camera's image transfer: blocks of 0x8000 bytes, every block
// fetched even after the stream refused one (the write's status is then the
// result), progress answers not looked at.
template <class Fetch>
qlError CompactImageTransfer(UInt8* buffer, Fetch&& fetch) {
  // Every request asks for a full block rather than the remaining bytes, and a refused write does
  // not end the loop.
  DownloadRules rules{.blockBytes = kImageBlockBytes, .lowerToRemaining = false, .writeFailureEnds = false};
  DownloadEnd end = RunDownload(buffer, kSizeNotYetKnown, rules, fetch, [] {});
  AbandonIfEarly(end);
  // Progress is reported as 100 even when the transfer failed.
  StreamProgress(100);
  return end.status;
}

// Adapts an API transfer call (data, &length, &size, &offset) to a loop fetch.
template <class Call>
auto APIImageFetch(Call&& call) {
  // The lambda keeps its own offset starting at 0; the API call advances it through the pointer,
  // and mutable lets it persist across blocks.
  return [call, offset = SInt32(0)](UInt8* block, UInt32* length, UInt32* size) mutable -> qlError {
    // The API receives the requested block length and returns the delivered length in the same
    // variable.
    SInt32 delivered = SInt32(*length), total = 0;
    SInt32 status = call(block, &delivered, &total, &offset);
    if (status != 0) return ConvertAPIError(status);
    *length = delivered > 0 ? UInt32(delivered) : 0;
    *size = total > 0 ? UInt32(total) : 0;
    return kQLNoErr;
  };
}

}  // namespace

// Fills a whole EXT_RELEASE_PARAM with 0xFF bytes; the caller must provide at least that many
// bytes.
void SetExtParamNA(void* extParam) { std::memset(extParam, 0xFF, sizeof(EXT_RELEASE_PARAM)); }

}  // namespace camlink

using namespace camlink;

extern "C" {

qlError qllReleaseControlEx(UInt32 connH, UInt32 controlCode, UInt32 sizeOfParam, void* pControlParam,
                            UInt32 sizeOfRetParams, void* pRetParams) {
  // Only the started flag is checked before the capture-mode test; the camera call itself goes
  // through WithCamera.
  if (!gQllStarted) return kQLResourcesUnavailable;
  bool compactType = GetgCameraType() == kCameraTypeCompact;
  if (compactType && (controlCode == kCodeGetExtParams || controlCode == kCodeSetExtParams) &&
      gRMTAPI_CaptureMode != kCaptureModeExtendedParams) {
    // The return record is filled only when it is big enough, but the call still refuses.
    if (pRetParams != nullptr && sizeOfRetParams >= sizeof(EXT_RELEASE_PARAM)) SetExtParamNA(pRetParams);
    return kQLNotSupported;
  }
  // A zero size always passes a null parameter, whatever pointer the host gave.
  if (sizeOfParam == 0) pControlParam = nullptr;
  qlError status = WithCamera(connH, [&](SInt16 kind) -> qlError {
    if (const ReflexLink* link = ReflexLinkFor(kind)) {
      return link->releaseControlEx(controlCode, sizeOfParam, pControlParam, sizeOfRetParams, pRetParams);
    }
    // The API takes the parameter before its size and the return record before its size, unlike
    // the reflex driver's order.
    return qlError(APIReleaseControlol(controlCode, pControlParam, sizeOfParam, pRetParams, sizeOfRetParams));
  });
  // The capture mode is saved only on success, for compact cameras, for code 10, and when at least
  // one byte was returned.
  if (status == kQLNoErr && compactType && controlCode == kCodeGetReleaseParams && pRetParams != nullptr &&
      sizeOfRetParams >= 1) {
    gRMTAPI_CaptureMode = *static_cast<const UInt8*>(pRetParams);
  }
  return status;
}

qlError qllReleaseControlGetReleasedData(UInt32 connH, UInt32 kindOfImage, UInt32 sequenceID,
                                         qllStream* streamToReceiveFileData) {
  return WithCamera(connH, [&](SInt16 kind) -> qlError {
    HostStream stream(streamToReceiveFileData, kStreamPermWrite);
    if (stream.refusal()) return stream.refusal();
    if (const ReflexLink* link = ReflexLinkFor(kind)) {
      auto start = [&](UInt32* length) { return link->releaseControlGetReleasedData(kindOfImage, sequenceID, length); };
      // Released images may be cancelled by the host; the viewfinder download passes kNoCancel.
      return ReflexDownload(*link, stream.buffer(), start, kImageBlockBytes, kHostMayCancel);
    }
    return CompactImageTransfer(stream.buffer(),
                                APIImageFetch([&](UInt8* data, SInt32* length, SInt32* size, SInt32* offset) {
                                  return APITransferReleasedData(kindOfImage, sequenceID, data, length, size, offset);
                                }));
  });
}

qlError qllReleaseControlGetViewFinderData(UInt32 connH, qllStream* streamToReceiveFileData) {
  return WithCamera(connH, [&](SInt16 kind) -> qlError {
    HostStream stream(streamToReceiveFileData, kStreamPermWrite);
    if (stream.refusal()) return stream.refusal();
    if (const ReflexLink* link = ReflexLinkFor(kind)) {
      auto start = [&](UInt32* length) { return link->releaseControlGetViewFinderData(length); };
      return ReflexDownload(*link, stream.buffer(), start, kImageBlockBytes, kNoCancel);
    }
    // The API call is passed directly because its signature already matches the fetch adapter.
    return CompactImageTransfer(stream.buffer(), APIImageFetch(APITransferViewFinderData));
  });
}

}  // extern "C"
