// Finding a host path in the object path table, for the file operations,
// and keeping the table current: a table that could not be rebuilt after a
// change on the camera is stale, and is rebuilt before it is used again.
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
// alias when withThumbnail), rebuilding a stale table first through
// `ptpBlockPtr`: 0, 34 for a path not there or longer than a table path can
// be, or the status of the rebuild that failed (the table is then not used).
SInt32 LookUpPath(PTPDataBlock* ptpBlockPtr, const char* cFullPath, bool withThumbnail, FoundPath& found);
// Rebuilds the session's table after a change on the camera. A rebuild that
// fails leaves the table stale until one succeeds.
SInt32 RebuildPathTable(PTPDataBlock* ptpBlockPtr);
// The session's table ready to be read: 0 when it is current (a stale one is
// rebuilt first), else the status of the rebuild that failed.
SInt32 CurrentPathTable(PTPDataBlock* ptpBlockPtr);
// Deletes the session's table and forgets what was noted of it (a session's
// start and end).
void DeleteSessionPathTable();

// The camera refused to delete a part-sent object, which the table may hold:
// a camera that keeps no partial upload drops it unasked when the next
// object is announced.
void NotePartSentObjectKept();
// An object was announced to the camera, which `accepted` or not. The table
// is stale from here when the camera may have dropped a part-sent object it
// holds, or filed the announced object in spite of refusing it.
void NoteObjectAnnounced(bool accepted);

}  // namespace camlink
