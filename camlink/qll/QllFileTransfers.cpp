// File transfers through the host's stream: downloads, JPEG headers, uploads
// and the compact camera's file handles.
#include <cstring>

#include "QllInterface.h"
#include "dialogs/CallerStreams.h"
#include "dialogs/SupportBuffers.h"
#include "lib/ErrorConversion.h"
#include "qll/HostStream.h"
#include "qll/QllCall.h"
#include "qll/QllPaths.h"
#include "qll/ReflexRoutes.h"
#include "qll/ReflexTransfers.h"
#include "qll/TransferLoops.h"
#include "remote/RemoteAPI.h"
#include "usb/CameraType.h"

namespace camlink {
namespace {

constexpr UInt32 kFileBlockBytes = 0xFE00;
constexpr UInt32 kSerialPutBlockBase = 4416;
constexpr UInt32 kPutFileReqMode = 1;
// The driver upload block: a base less the path's first byte taken as a
// signed 8-bit number, as the drivers have always been given it.
constexpr SInt32 kReflexPutBlockBase = 30695;

// A compact camera's file (or its JPEG header) in blocks of 0xFE00 bytes.
// `header`: the header read, which counts a block the stream refused and
// cannot be cancelled, and checks the interface whatever the result.
// *fileSize: the size the camera gave.
qlError CompactDownload(const char* path, UInt8* buffer, bool header, UInt32* fileSize) {
  char* copy = nullptr;
  if (qlError status = CopyPath(path, PathForm::kSingle, &copy)) return status;
  SInt32 size = 0;
  if (SInt32 status = APIGetFileSize(copy, &size)) return ConvertAPIError(status);
  *fileSize = size > 0 ? UInt32(size) : 0;
  qlError result = kQLNoErr;
  if (size > 0) {
    DownloadRules rules{.blockBytes = kFileBlockBytes, .lowerToRemaining = false};
    rules.cancellable = !header && GetSuportCancel();
    rules.countFailedWrite = header;
    SInt32 total = size, offset = 0;
    auto fetch = [&](UInt8* block, UInt32* length, UInt32* loopSize) -> qlError {
      SInt32 delivered = SInt32(*length);
      SInt32 status = header ? APIGetFileHeader(copy, block, &delivered, &total, &offset)
                             : APIGetFile(copy, block, &delivered, &total, &offset);
      if (status != 0) return ConvertAPIError(status);
      *length = delivered > 0 ? UInt32(delivered) : 0;
      // A header read holds what the camera says the header's size is, not
      // the file's; a file holds the size the camera gave for it.
      if (header) *loopSize = total > 0 ? UInt32(total) : 0;
      return kQLNoErr;
    };
    DownloadEnd end = RunDownload(buffer, UInt32(size), rules, fetch, [] { APIGetFileStop(); });
    AbandonIfEarly(end);
    result = end.status;
  }
  StreamProgress(100);
  return result;
}

qlError Download(UInt32 connH, const char* filePath, qllStream* streamData, bool header) {
  UInt32 size = 0;
  qlError status = WithCamera(connH, [&](SInt16 kind) -> qlError {
    if (filePath == nullptr) return kQLBadArgument;
    HostStream stream(streamData, kStreamPermWrite);
    if (stream.refusal()) return stream.refusal();
    if (const ReflexLink* link = ReflexLinkFor(kind)) {
      auto start = [&](UInt32* length) {
        return header ? link->getParsingHeader(filePath, length) : link->getFile(filePath, length);
      };
      return ReflexDownload(*link, stream.buffer(), start, kFileBlockBytes, header ? kNoCancel : kHostMayCancel);
    }
    return CompactDownload(filePath, stream.buffer(), header, &size);
  });
  CheckInterfaceAfter(status, size, header);
  return status;
}

// The compact camera's free-space test, which must pass before the upload
// loop runs (*looped tells); the path buffer holds the path afterwards (the
// camera may have named the file).
qlError CompactUpload(const char* path, UInt32 mode, SInt32 offset, UInt32 size, UInt8* buffer, char** pathCopy,
                      bool* looped) {
  *looped = false;
  if (qlError status = CopyPath(path, PathForm::kSingle, pathCopy)) return status;
  char drive[] = {(*pathCopy)[0], ':', '\\', '\0'};
  UInt32 total = 0, free = 0;
  if (SInt32 status = APIGetDriveFreeSpace(drive, &total, &free)) return ConvertAPIError(status);
  if (size >= free) return kQLCardFull;
  *looped = true;
  UInt32 block = GetUSBFlag() ? kFileBlockBytes : kSerialPutBlockBase - 6 * UInt32(std::strlen(*pathCopy) + 1);
  return RunUpload(buffer, size, block, [&](UInt8* data, UInt32 length, UInt32) -> qlError {
    SInt32 sent = SInt32(length);
    SInt32 status = APIPutFile(*pathCopy, data, mode, offset, &sent, SInt32(size));
    return status != 0 ? ConvertAPIError(status) : kQLNoErr;
  });
}

qlError Upload(UInt32 connH, const char* filePath, UInt32 mode, SInt32 offset, qllStream* streamData,
               char* retFilePath) {
  return WithCamera(connH, [&](SInt16 kind) -> qlError {
    if (filePath == nullptr) return kQLBadArgument;
    HostStream stream(streamData, kStreamPermRead);
    if (stream.refusal()) return stream.refusal();
    UInt32 size = 0;
    if (qlError status = qlStreamGetSize(&size)) return status;
    // The upload loop sends nothing for no data and a PTP camera takes no
    // empty object: an empty upload is refused rather than answered as done
    // with nothing on the card.
    if (size == 0) return kQLBadArgument;
    qlError status;
    if (const ReflexLink* link = ReflexLinkFor(kind)) {
      UInt32 block = UInt32(kReflexPutBlockBase - SInt8(filePath[0]));
      status = RunUpload(stream.buffer(), size, block, [&](UInt8* data, UInt32 length, UInt32 done) {
        return link->putFile(filePath, length, UInt32(offset) + done, data);
      });
    } else {
      char* pathCopy = nullptr;
      bool looped = false;
      status = CompactUpload(filePath, mode, offset, size, stream.buffer(), &pathCopy, &looped);
      if (!looped) return status;
      // A stream that ended before its size leaves no object behind on a
      // PTP camera; the status is still the read's.
      APIAbandonUpload();
      if (retFilePath != nullptr) std::strcpy(retFilePath, pathCopy);
    }
    StreamProgress(100);
    return status;
  });
}

}  // namespace
}  // namespace camlink

using namespace camlink;

extern "C" {

qlError qllGetFile(UInt32 connH, const char* filePath, qllStream* streamData) {
  return Download(connH, filePath, streamData, false);
}

qlError qllGetJpegParsingHeader(UInt32 connH, const char* filePath, qllStream* streamData) {
  return Download(connH, filePath, streamData, true);
}

qlError qllPutFileEx(UInt32 connH, const char* filePath, UInt32 mode, SInt32 offset,
                     qllStream* streamToReadFileDataFrom) {
  if (GetgCameraType() != kCameraTypeCompact) return kQLNotSupported;
  return Upload(connH, filePath, mode, offset, streamToReadFileDataFrom, nullptr);
}

qlError qllPutFileReq(UInt32 connH, const char* filePath, qllStream* streamData, char* retFilePath) {
  return Upload(connH, filePath, kPutFileReqMode, 0, streamData, retFilePath);
}

qlError qllPutFile(UInt32 connH, const char* filePath, qllStream* streamData) {
  if (GetgCameraType() != kCameraTypeCompact) return kQLNotSupported;
  return qllPutFileReq(connH, filePath, streamData, nullptr);
}

qlError qllOpenFile(UInt32 connH, const char* filePath, UInt32* pFileHandle) {
  return WithCamera(connH, [&](SInt16 kind) -> qlError {
    if (IsReflexKind(kind)) return kQLNotSupported;
    if (pFileHandle == nullptr) return kQLBadArgument;
    char* copy = nullptr;
    if (qlError status = CopyPath(filePath, PathForm::kSingle, &copy)) return status;
    return ConvertAPIError(APIOpenFile(copy, pFileHandle));
  });
}

qlError qllSeekFile(UInt32 connH, UInt32 fileHandle, UInt32 offset, UInt32 from) {
  return WithCamera(connH, [&](SInt16 kind) -> qlError {
    return IsReflexKind(kind) ? kQLNotSupported : ConvertAPIError(APISeekFile(fileHandle, offset, from));
  });
}

qlError qllCloseFile(UInt32 connH, UInt32 fileHandle) {
  return WithCamera(connH, [&](SInt16 kind) -> qlError {
    return IsReflexKind(kind) ? kQLNotSupported : ConvertAPIError(APICloseFile(fileHandle));
  });
}

qlError qllReadFile(UInt32 connH, UInt32 fileHandle, UInt32 readSize, qllStream* streamToReceiveFileData) {
  qlError status = WithCamera(connH, [&](SInt16 kind) -> qlError {
    if (IsReflexKind(kind)) return kQLNotSupported;
    HostStream stream(streamToReceiveFileData, kStreamPermWrite);
    if (stream.refusal()) return stream.refusal();
    UInt32 offset = 0;
    auto fetch = [&](UInt8* block, UInt32* length, UInt32*) -> qlError {
      UInt32 asked = readSize;
      SInt32 result = APIReadFile(fileHandle, block, length, &asked, &offset);
      return result != 0 ? ConvertAPIError(result) : kQLNoErr;
    };
    DownloadEnd end =
        RunDownload(stream.buffer(), readSize, DownloadRules{.blockBytes = kFileBlockBytes}, fetch, [] {});
    // The camera's read is stopped only when the host's stream refused a
    // block; a failed read has ended on the camera's side already.
    if (end.early && end.writeFailed && GetSuportCancel()) APIGetFileStop();
    AbandonIfEarly(end);
    StreamProgress(100);
    return end.status;
  });
  CheckInterfaceAfter(status, readSize, false);
  return status;
}

}  // extern "C"
