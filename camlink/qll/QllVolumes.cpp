// Volumes and folders: the list of cards, folder listings, formatting, deleting
// a card's pictures, creating and removing folders, deleting files and setting
// their attributes and times.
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
#include "qll/VolumeList.h"
#include "remote/RemoteAPI.h"
#include "tools/RemoteAPITools.h"

namespace camlink {
namespace {

// The volume label that the API layer's format is given for compact cameras.
constexpr char kFormatLabel[] = "VOREL_QIMF";
// The block size for the driver download of a listing.
constexpr UInt32 kReflexListingBlockBytes = 66048;
// The room offered to each APICollectDirEntries call; it is reset before every call because the
// call overwrites it with the chunk's size.
constexpr SInt32 kListingChunkBytes = 5120;
// The driver writes its DCF answer into this zeroed local buffer; only its first kDCFNameChars
// bytes reach the host.
constexpr std::size_t kDCFAnswerBytes = 9;
constexpr std::size_t kDCFNameChars = 4;

// Copies the path (or path list) into the path buffer, then runs the reflex
// link's operation or the API layer's (converted) on the copy.
template <class Reflex, class API>
qlError PathOperation(UInt32 connH, const char* path, PathForm form, Reflex&& reflex, API&& api) {
  // A CopyPath failure is returned before any routing. Reflex statuses pass through unchanged,
  // while an API status of 0 becomes kQLNoErr and any other is converted.
  return WithCamera(connH, [&](SInt16 kind) -> qlError {
    char* copy = nullptr;
    if (qlError status = CopyPath(path, form, &copy)) return status;
    if (const ReflexLink* link = ReflexLinkFor(kind)) return reflex(*link, copy);
    SInt32 status = api(copy);
    return status != 0 ? ConvertAPIError(status) : kQLNoErr;
  });
}

// One subtree of a compact camera's listing, chunk after chunk into the stream.
qlError ListCompactSubtree(const char* path, UInt8 depth, UInt8* buffer) {
  // `last` is set by APICollectDirEntries and ends the loop. The final chunk may be empty, and
  // then nothing is written.
  UInt8 last = 0;
  while (!last) {
    SInt32 size = kListingChunkBytes;
    if (SInt32 status = APICollectDirEntries(path, depth, buffer, &size, &last)) {
      // The camera-side transfer is abandoned so that the next listing starts a new one.
      APIAbandonTransfer();
      return ConvertAPIError(status);
    }
    // An empty chunk that is not the last means the camera stopped delivering. Abandoning it as
    // broken keeps the loop from spinning forever.
    if (size <= 0 && !last) {
      APIAbandonBrokenTransfer();
      return kQLNoConnection;
    }
    if (size > 0) {
      if (qlError status = StreamWrite(buffer, UInt32(size))) {
        APIAbandonTransfer();
        return status;
      }
    }
  }
  return kQLNoErr;
}

// Every subtree of the list is listed; the first failure is the result.
// Progress rises with the subtrees done and ends with one report of 100.
qlError ListCompactSubtrees(const UInt8* dirSubtrees, UInt8* buffer) {
  // Each entry is a depth byte followed by a zero-terminated path. For example, depth 1 with a
  // 7-character path puts the next entry 9 bytes further on.
  UInt16 count = GetSubDirCount(dirSubtrees);
  qlError result = kQLNoErr;
  const UInt8* entry = dirSubtrees;
  for (UInt16 index = 0; index < count; ++index) {
    UInt8 depth = entry[0];
    const char* path = reinterpret_cast<const char*>(entry + 1);
    qlError status = ListCompactSubtree(path, depth, buffer);
    // A failed subtree does not stop the others; only the first failure is kept.
    if (result == kQLNoErr) result = status;
    entry += 2 + std::strlen(path);
    // With 3 subtrees this reports 1 of 3 and 2 of 3, and the final 100 stands in for 3 of 3.
    if (index + 1 < count) ReportProgress(index + 1, count);
  }
  StreamProgress(100);
  return result;
}

}  // namespace
}  // namespace camlink

using namespace camlink;

extern "C" {

qlError qllGetVols(UInt32 connH, qllStream* streamData) {
  return WithCamera(connH, [&](SInt16 kind) -> qlError {
    // The stream is opened for writing, and a refusal is returned before the camera is asked for
    // anything.
    HostStream stream(streamData, kStreamPermWrite);
    if (stream.refusal()) return stream.refusal();
    if (const ReflexLink* link = ReflexLinkFor(kind)) return StreamReflexVolumes(*link, stream.buffer());
    return StreamCompactVolumes(stream.buffer());
  });
}

qlError qllGetDirs(UInt32 connH, const void* dirSubtrees, qllStream* streamData) {
  return WithCamera(connH, [&](SInt16 kind) -> qlError {
    // NULL subtrees are rejected before the host's stream is opened.
    if (dirSubtrees == nullptr) return kQLBadArgument;
    HostStream stream(streamData, kStreamPermWrite);
    if (stream.refusal()) return stream.refusal();
    const auto* subtrees = static_cast<const UInt8*>(dirSubtrees);
    if (const ReflexLink* link = ReflexLinkFor(kind)) {
      auto start = [&](UInt32* length) {
        // The same bytes go to the driver as its subtree type. The driver's start call reports the
        // listing's size, and ReflexDownload then reads it in blocks that the host may cancel.
        return link->getDirs(static_cast<const dsDIR_SUBTREE*>(dirSubtrees), length);
      };
      return ReflexDownload(*link, stream.buffer(), start, kReflexListingBlockBytes, kHostMayCancel);
    }
    // A compact camera's subtrees are walked one by one here.
    return ListCompactSubtrees(subtrees, stream.buffer());
  });
}

qlError qllFormatVol(UInt32 connH, const char* volName, ThreadEntryUPP progress, UInt32 contextH) {
  return PathOperation(
      connH, volName, PathForm::kSingle,
      [&](const ReflexLink& link, char* name) { return link.formatVol(name, progress); },
      [&](char* name) { return APIFormatDisk(kFormatLabel, name, progress, contextH); });
}

qlError qllDeleteVolPictures(UInt32 connH, const char* volName, ThreadEntryUPP progress, UInt32 contextH) {
  return PathOperation(
      connH, volName, PathForm::kSingle,
      [&](const ReflexLink& link, char* name) { return link.deleteVolPictures(name, progress, contextH); },
      [&](char* name) { return APIEraseAll(progress, contextH, name); });
}

qlError qllCreateDir(UInt32 connH, const char* dirPath) {
  return PathOperation(
      connH, dirPath, PathForm::kSingle, [](const ReflexLink& link, char* path) { return link.createDir(path); },
      [](char* path) { return APICreateDirectory(path); });
}

qlError qllRemoveDir(UInt32 connH, const char* dirPath) {
  return PathOperation(
      connH, dirPath, PathForm::kSingle, [](const ReflexLink& link, char* path) { return link.removeDir(path); },
      [](char* path) { return APIRemoveDirectory(path); });
}

qlError qllDeleteFiles(UInt32 connH, const char* path) {
  // File operations take the double-NUL path-list form, so several paths can go in one call.
  return PathOperation(
      connH, path, PathForm::kDoubleNull, [](const ReflexLink& link, char* paths) { return link.deleteFiles(paths); },
      [](char* paths) { return APIDeleteFiles(paths); });
}

qlError qllSetFileAttribs(UInt32 connH, const char* filePath, UInt16 attribs) {
  return PathOperation(
      connH, filePath, PathForm::kDoubleNull,
      [&](const ReflexLink& link, char* paths) { return link.setFileAttribs(paths, attribs); },
      [&](char* paths) { return APISetFileAttributes(paths, attribs); });
}

qlError qllSetFileTimes(UInt32 connH, const char* filePath, UInt32 time) {
  return PathOperation(
      connH, filePath, PathForm::kDoubleNull,
      [&](const ReflexLink& link, char* paths) { return link.setFileTimes(paths, time); },
      [&](char* paths) { return APISetFileTimes(paths, time); });
}

qlError qllCreateDCFDir(UInt32 connH, const char* dirPath, char* DCFStr) {
  return WithCamera(connH, [&](SInt16 kind) -> qlError {
    // Kinds that the API layer serves answer kQLNoErr at once. DCFStr is left untouched, and the
    // NULL checks are skipped for them.
    const ReflexLink* link = ReflexLinkFor(kind);
    if (link == nullptr) return kQLNoErr;
    if (dirPath == nullptr || DCFStr == nullptr) return kQLBadArgument;
    char answer[kDCFAnswerBytes] = {};
    qlError status = link->createDCFDir(dirPath, answer);
    // Exactly four bytes are copied and no terminator is written. After a failure DCFStr is left
    // as the host passed it.
    if (status == kQLNoErr) std::memcpy(DCFStr, answer, kDCFNameChars);
    return status;
  });
}

}  // extern "C"
