// Uploading to a PTP camera: announcing the object, sending it in pieces of
// at most the camera's block size, and creating folders.
#include <algorithm>
#include <cstring>

#include "DateTimeUtils.h"
#include "QLErrors.h"
#include "ptp/PTPConnection.h"
#include "ptp/PTPFileFormats.h"
#include "ptp/PTPFileOperations.h"
#include "ptp/PTPMappedStatus.h"
#include "ptp/PTPOperations.h"
#include "ptp/PTPPathLookup.h"
#include "ptp/PTPPathTable.h"
#include "ptp/PTPSession.h"

namespace camlink {
namespace {

constexpr UInt32 kWriteAtOffset = 1;
constexpr UInt16 kFmtImageFirst = 0x3801;
constexpr UInt16 kFmtImageLast = 0x3810;
constexpr UInt16 kFmtJPEG = 0x3801;
constexpr UInt16 kGenericFolder = 1;
// What an image's ObjectInfo says of a thumbnail the camera will make.
constexpr UInt32 kThumbBytes = 1024;
constexpr UInt32 kThumbWidth = 160;
constexpr UInt32 kThumbHeight = 120;
constexpr UInt32 kImageBitDepth = 1;
// The caller's path buffer takes a table path and its terminator.
constexpr UInt32 kPathBufferBytes = kPTPMaxPathChars + 1;

// A path split at its last backslash.
struct SplitPath {
  char folder[kPathBufferBytes];
  const char* name;
};

// False for a path without a backslash or one too long for the table.
bool Split(const char* path, SplitPath& out) {
  size_t length = strnlen(path, kPTPMaxPathChars + 1);
  if (length > kPTPMaxPathChars) return false;
  const char* last = std::strrchr(path, '\\');
  if (!last) return false;
  size_t folderChars = size_t(last - path);
  std::memcpy(out.folder, path, folderChars);
  out.folder[folderChars] = 0;
  out.name = last + 1;
  return true;
}

bool FitsNameField(const char* name) { return std::strlen(name) < sizeof ObjectInfoDataSet{}.fileName; }

// Announces an object to the camera: the mapped status. What the camera may
// have done to the table's objects meanwhile is noted (see PTPPathLookup.h).
SInt32 Announce(PTPDataBlock* ptp, PTPSendObjectInfoBlock* block) {
  SInt32 status = MappedStatus(SendObjectInfo(ptp, block));
  NoteObjectAnnounced(status == 0);
  return status;
}

void StampNow(ObjectInfoDataSet& info) {
  DateTimeRec now{};
  GetTime(&now);
  TimeRecToCaptureDate(&now, info.captureDateStr);
  TimeRecToCaptureDate(&now, info.modDataStr);
}

// Announces a new object of fileSize bytes named `name` in `folder`. A
// folder the table does not hold leaves the place to the camera; a table
// that cannot be made current ends the upload, so that nothing is filed
// where the camera would choose for want of the table.
SInt32 AnnounceObject(PTPDataBlock* ptp, const SplitPath& path, SInt32 fileSize) {
  FoundPath parent;
  SInt32 lookup = LookUpPath(ptp, path.folder, false, parent);
  if (lookup != kPTPPathFound && lookup != kPTPPathNotFound) return lookup;
  const bool known = lookup == kPTPPathFound;
  if (gPTPFullPathToHandleNumBlock.WriteProtect) return kPTPWriteProtected;
  UInt32 storage = known ? parent.entry->StorageID : 0;
  UInt32 parentHandle = known ? parent.entry->Handle : 0;

  ObjectInfoDataSet info{};
  info.storageID = storage;
  info.objFmtCode = QLFmtToPTPObjFmt(path.name);
  info.compressedSize = UInt32(fileSize);
  std::strcpy(info.fileName, path.name);
  StampNow(info);
  if (info.objFmtCode >= kFmtImageFirst && info.objFmtCode <= kFmtImageLast) {
    info.thumbFmtCode = kFmtJPEG;
    info.thumbCompressedSize = kThumbBytes;
    info.thumbPixWidth = info.imagePixWidth = kThumbWidth;
    info.thumbPixHeight = info.imagePixHeight = kThumbHeight;
    info.imageBitDepth = kImageBitDepth;
  }
  PTPSendObjectInfoBlock block{&storage, &parentHandle, 0, &info};
  SInt32 status = Announce(ptp, &block);
  if (status == 0) {
    ptp->sendParentHandle = parentHandle;
    ptp->sendParentStorageID = storage;
  }
  return status;
}

// The option of a piece: whole object, first, middle or last part.
UInt32 PieceOption(UInt32 blockStart, UInt32 sentBefore, UInt32 piece, UInt32 fileSize) {
  if (blockStart == 0 && piece >= fileSize) return kPTPPartWhole;
  if (blockStart == 0 && sentBefore == 0) return kPTPPartFirst;
  if (UInt64(blockStart) + sentBefore + piece < fileSize) return kPTPPartMiddle;
  return kPTPPartLast;
}

// Ends the upload under way, whatever ended it (a refused piece, a file
// that shrank, a stream that ended early): the camera holds its object only
// part-sent, so it is deleted, and the next upload announces its own. The
// table never held the object; should the camera keep it, the table is
// built again so that lookups find what the camera lists (a rebuild the
// camera refuses leaves the table stale, rebuilt by its next user), and the
// object is noted, as the camera may still drop it.
void AbandonPendingObject(PTPDataBlock* ptp) {
  UInt32 pending = ptp->sendObjHandle;
  ptp->sendOffset = 0;
  ptp->sendObjHandle = 0;
  if (pending == 0) return;
  PTPDeleteObjectBlock block{pending};
  if (MappedStatus(DeleteObject(ptp, &block)) == 0) return;
  NotePartSentObjectKept();
  RebuildPathTable(ptp);
}

// Writes the table path of the object `handle` into the caller's buffer:
// 0, or -2 (nothing written) when the table has no such object.
SInt32 WriteBackPath(UInt32 handle, char* cFullPath) {
  const PTPFullPathToHandleNumBlock& table = gPTPFullPathToHandleNumBlock;
  for (UInt32 i = 0; table.ptpFullPathToHandleBlockPtr && i < table.TotalFileNum; ++i) {
    const PTPFullPathToHandleBlock& entry = table.ptpFullPathToHandleBlockPtr[i];
    if (entry.Handle != handle || entry.NoPath) continue;
    std::memcpy(cFullPath, entry.FullPathFileName + 1, entry.FullPathFileName[0]);
    cFullPath[entry.FullPathFileName[0]] = 0;
    return 0;
  }
  return kPTPTransportError;
}

}  // namespace

SInt32 PTP_PutFile(char* cFullPath, const UInt8* data, UInt32 mode, SInt32, SInt32* size, SInt32 fileSize) {
  if (!PTPContextReady()) return kPTPNoBuffer;
  SplitPath path;
  if (!cFullPath || !data || !size || *size <= 0 || fileSize <= 0 || cFullPath[0] == 0 || mode != kWriteAtOffset ||
      !Split(cFullPath, path) || !FitsNameField(path.name)) {
    return kPTPBadArgument;
  }
  PTPDataBlock* ptp = &gPTPBlock;
  if (ptp->sendOffset == 0) {
    SInt32 status = AnnounceObject(ptp, path, fileSize);
    if (status != 0) return status;
  }
  const UInt32 total = UInt32(fileSize), blockStart = ptp->sendOffset;
  if (blockStart >= total) {  // the file shrank under the upload
    AbandonPendingObject(ptp);
    return kPTPBadArgument;
  }
  const UInt32 count = std::min(UInt32(*size), total - blockStart);
  const UInt32 pieceMax = std::max<UInt32>(ptp->sendMaxSize, 1);
  UInt32 sent = 0, option = kPTPPartMiddle, handle = 0;
  SInt32 status = 0;
  while (sent < count && status == 0) {
    UInt32 piece = std::min(count - sent, pieceMax);
    option = PieceOption(blockStart, sent, piece, total);
    PTPSendPartialObjectBlock block{blockStart + sent, piece, option, data + sent, 0};
    status = MappedStatus(SendPartialObject(ptp, &block));
    handle = block.handle;
    sent += piece;
  }
  *size = SInt32(sent);
  if (status != 0) {
    // A refused piece ends the upload; the caller gets the camera's answer.
    AbandonPendingObject(ptp);
    return status;
  }
  if (option != kPTPPartWhole && option != kPTPPartLast) return 0;
  // Complete: the camera may have chosen another folder or name, which the
  // rebuilt table tells. The camera holds the object whole whatever the
  // rebuild meets: a refused rebuild leaves the table stale for its next
  // user and the path unknown (empty), not the upload failed.
  if (handle == 0) return kPTPTransportError;
  if (RebuildPathTable(ptp) != 0) {
    cFullPath[0] = 0;
    return 0;
  }
  return WriteBackPath(handle, cFullPath);
}

void PTP_AbandonUpload() {
  if (PTPContextReady()) AbandonPendingObject(&gPTPBlock);
}

SInt32 APICreateDirectoryPTP(PTPDataBlock* ptpBlockPtr, UInt32 storageID, UInt32 parentHdl, const char* cDirName) {
  if (!ptpBlockPtr || !cDirName) return kPTPBadArgument;
  if (!FitsNameField(cDirName)) return kPTPBadArgument;
  ObjectInfoDataSet info{};
  info.storageID = storageID;
  info.objFmtCode = kPTPFormatAssociation;
  info.parentObject = parentHdl;
  info.assocType = kGenericFolder;
  std::strcpy(info.fileName, cDirName);
  PTPSendObjectInfoBlock announce{&storageID, &parentHdl, 0, &info};
  SInt32 status = Announce(ptpBlockPtr, &announce);
  if (status != 0) return status;
  static const UInt8 kNoBytes[1] = {};
  UInt32 sentBytes = 0;
  PTPSendObjectBlock folder{0, kNoBytes, 0, 0, &sentBytes, 0};
  status = MappedStatus(SendObject(ptpBlockPtr, &folder));
  if (status != 0) AbandonPendingObject(ptpBlockPtr);
  return status;
}

SInt32 PTP_CreateDirectory(const char* cDirFullPath) {
  if (!PTPContextReady()) return kPTPNoBuffer;
  SplitPath path;
  if (!cDirFullPath || !Split(cDirFullPath, path)) return kPTPBadArgument;
  FoundPath parent;
  SInt32 lookup = LookUpPath(&gPTPBlock, path.folder, false, parent);
  if (lookup != kPTPPathFound && lookup != kPTPPathNotFound) return lookup;
  if (lookup != kPTPPathFound || gPTPFullPathToHandleNumBlock.WriteProtect) return SInt32(kQLParentFolderUnknown);
  SInt32 status = APICreateDirectoryPTP(&gPTPBlock, parent.entry->StorageID, parent.entry->Handle, path.name);
  // The folder is made whatever the rebuild meets: a refused rebuild leaves
  // the table stale for its next user.
  if (status == 0) RebuildPathTable(&gPTPBlock);
  return status;
}

}  // namespace camlink
