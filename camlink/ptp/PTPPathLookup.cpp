#include "ptp/PTPPathLookup.h"

#include <cstring>

#include "ptp/PTPPathTable.h"

namespace camlink {

SInt32 LookUpPath(const char* cFullPath, bool withThumbnail, FoundPath& found) {
  found = FoundPath{};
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
  return CreateFullPathFileToHandleTable(ptpBlockPtr, &gPTPFullPathToHandleNumBlock);
}

}  // namespace camlink
