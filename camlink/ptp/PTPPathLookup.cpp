#include "ptp/PTPPathLookup.h"

#include <cstring>

#include "ptp/PTPPathTable.h"

namespace camlink {
namespace {

// Whether the last build of the session's table failed: what it holds may
// miss any part of the camera (up to everything), so it is never read as it
// is; the next user rebuilds it.
bool gPathTableStale = false;
// Whether a part-sent object the camera would not delete may still be
// dropped by it; kept until an announcement the camera accepts, the moment
// it drops such an object.
bool gPartSentObjectKept = false;

}  // namespace

SInt32 LookUpPath(PTPDataBlock* ptpBlockPtr, const char* cFullPath, bool withThumbnail, FoundPath& found) {
  found = FoundPath{};
  if (SInt32 status = CurrentPathTable(ptpBlockPtr); status != 0) return status;
  size_t length = strnlen(cFullPath, kPTPMaxPathChars + 1);
  if (length > kPTPMaxPathChars) return kPTPPathNotFound;
  Str255 sought;
  sought[0] = UInt8(length);
  std::memcpy(sought + 1, cFullPath, length);
  UInt8 thumbnail = 0;
  SInt32 status = GetIndexPTPFullPathToHandleNumBlock(&gPTPFullPathToHandleNumBlock, sought, &found.index,
                                                      withThumbnail ? &thumbnail : nullptr);
  if (status != kPTPPathFound) return status;
  found.entry = &gPTPFullPathToHandleNumBlock.ptpFullPathToHandleBlockPtr[found.index];
  found.thumbnail = thumbnail != 0;
  return kPTPPathFound;
}

SInt32 RebuildPathTable(PTPDataBlock* ptpBlockPtr) {
  DeleteFullPathFileToHandleTable(&gPTPFullPathToHandleNumBlock);
  SInt32 status = CreateFullPathFileToHandleTable(ptpBlockPtr, &gPTPFullPathToHandleNumBlock);
  gPathTableStale = status != 0;
  return status;
}

SInt32 CurrentPathTable(PTPDataBlock* ptpBlockPtr) { return gPathTableStale ? RebuildPathTable(ptpBlockPtr) : 0; }

void DeleteSessionPathTable() {
  DeleteFullPathFileToHandleTable(&gPTPFullPathToHandleNumBlock);
  gPathTableStale = false;
  gPartSentObjectKept = false;
}

void NotePartSentObjectKept() { gPartSentObjectKept = true; }

void NoteObjectAnnounced(bool accepted) {
  if (!accepted || gPartSentObjectKept) gPathTableStale = true;
  if (accepted) gPartSentObjectKept = false;
}

}  // namespace camlink
