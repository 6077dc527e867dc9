// Finding a host path in the object path table, for the file operations.
#pragma once

#include "MacTypes.h"

namespace camlink {

struct PTPDataBlock;
struct PTPFullPathToHandleBlock;

struct FoundPath {
  const PTPFullPathToHandleBlock* entry;
  UInt32 index;
  bool thumbnail;  // a ".THM" path that named its movie's or raw file's thumbnail
};

// Looks a zero-terminated path up in the session's table (with the thumbnail
// alias when withThumbnail): 0, or 34 for a path not there or longer than a
// table path can be.
SInt32 LookUpPath(const char* cFullPath, bool withThumbnail, FoundPath& found);
// Rebuilds the session's table after a change on the camera.
SInt32 RebuildPathTable(PTPDataBlock* ptpBlockPtr);

}  // namespace camlink
