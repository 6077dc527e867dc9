// Changing a PTP camera's files by path: attributes, time and deletion.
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

// Protection values sent with SetObjectProtection; APISetFileAttributesPTP picks read-only for any
// attributes but zero.
constexpr UInt16 kProtectionNone = 0;
constexpr UInt16 kProtectionReadOnly = 1;
constexpr UInt32 kZoneNone = 0;

// Runs `body` on the object at a path, unless the path names a thumbnail
// (which belongs to its movie: 0, nothing changed) or the camera is
// write-protected.
template <class Body>
SInt32 ChangeObjectAt(const char* cFullPath, Body body) {
  // Context readiness is checked before the path argument, so an unready context reports
  // kPTPNoBuffer even for a null path.
  if (!PTPContextReady()) return kPTPNoBuffer;
  if (!cFullPath) return kPTPBadArgument;
  FoundPath found;
  SInt32 status = LookUpPath(&gPTPBlock, cFullPath, true, found);
  if (status != 0) return status;
  // A thumbnail path succeeds without touching the camera, and before the write-protect check, so
  // even a protected camera reports 0 for it.
  if (found.thumbnail) return 0;
  if (gPTPFullPathToHandleNumBlock.WriteProtect) return SInt32(kQLCameraWriteProtected);
  return body(found);
}

}  // namespace

SInt32 APISetFileAttributesPTP(PTPDataBlock* ptpBlockPtr, UInt32 handle, UInt32 attributes) {
  if (!ptpBlockPtr) return kPTPBadArgument;
  // The archive flag is always sent first: 1 when the archive bit is present, else 0.
  PTPObjectArchiveBlock archive{handle, (attributes & kQLAttributeArchive) ? 1u : 0u};
  SInt32 status = MappedStatus(SetObjectArchive(ptpBlockPtr, &archive));
  // Protection is touched only for zero attributes or ones with the read-only bit: 0x20 returns
  // after the archive step, 0x21 also sets read-only, 0 clears both.
  if (attributes != 0 && !(attributes & kQLAttributeReadOnly)) return status;
  PTPProtectionStatusBlock protection{handle, attributes == 0 ? kProtectionNone : kProtectionReadOnly};
  SInt32 protectionStatus = MappedStatus(SetObjectProtection(ptpBlockPtr, &protection));
  // An archive failure wins over the protection result, though protection is still attempted.
  return status != 0 ? status : protectionStatus;
}

SInt32 APISetFileTimePTP(PTPDataBlock* ptpBlockPtr, UInt32 handle, UInt32 dateTime) {
  if (!ptpBlockPtr) return kPTPBadArgument;
  // The time is sent with no zone.
  PTPObjectTimeBlock block{handle, dateTime, kZoneNone};
  return MappedStatus(SetObjectTime(ptpBlockPtr, &block));
}

SInt32 APIRemoveDirectoryPTP(PTPDataBlock* ptpBlockPtr, UInt32 objectHandle) {
  if (!ptpBlockPtr) return kPTPBadArgument;
  PTPDeleteObjectBlock block{objectHandle};
  return MappedStatus(DeleteObject(ptpBlockPtr, &block));
}

SInt32 PTP_SetFileAttributes(const char* cFullPath, UInt32 attributes) {
  return ChangeObjectAt(cFullPath, [attributes](const FoundPath& found) {
    return APISetFileAttributesPTP(&gPTPBlock, found.entry->Handle, attributes);
  });
}

SInt32 PTP_SetFileTime(const char* cFullPath, UInt32 dateTime) {
  return ChangeObjectAt(cFullPath, [dateTime](const FoundPath& found) {
    return APISetFileTimePTP(&gPTPBlock, found.entry->Handle, dateTime);
  });
}

SInt32 PTPRemove(const char* cDirFullPath, UInt32* index) {
  return ChangeObjectAt(cDirFullPath, [index](const FoundPath& found) {
    // The index is reported before the deletion, so a caller sees it even when the deletion fails.
    if (index) *index = found.index;
    SInt32 status = APIRemoveDirectoryPTP(&gPTPBlock, found.entry->Handle);
    // The object is gone whatever the rebuild meets: a refused rebuild
    // leaves the table stale for its next user.
    if (status == 0) RebuildPathTable(&gPTPBlock);
    return status;
  });
}

SInt32 PTP_RemoveDirectory(const char* cDirFullPath) {
  // The found index is discarded; both removal entry points go through the same PTPRemove.
  UInt32 index = 0;
  return PTPRemove(cDirFullPath, &index);
}

SInt32 PTP_DeleteFile(const char* cfileNameFullPath) {
  UInt32 index = 0;
  return PTPRemove(cfileNameFullPath, &index);
}

}  // namespace camlink
