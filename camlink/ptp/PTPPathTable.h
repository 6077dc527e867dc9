// The object path table: every storage and object of the PTP camera with its
// backslash path ("A:\DCIM\100XXXXX\IMG_0001.JPG"), its handle, its storage
// and its place in the folder tree, so that the host can address a PTP
// camera's files by path as it does a compact camera's.
//
// Entries 0 to s-1 are the s storages in the camera's order; the objects of
// all storages follow, storage by storage, in the order the camera lists
// them. A folder's descendants follow its first child, which is what lets a
// lookup jump from a folder on the way straight to its first child.
#pragma once

#include "MacTypes.h"

namespace camlink {

struct PTPDataBlock;
struct StorageInfoDataSet;

// Longest path an entry carries (the length byte of a Str255).
constexpr UInt32 kPTPMaxPathChars = 255;

struct PTPFullPathToHandleBlock {
  Str255 FullPathFileName;  // length-prefixed path
  UInt32 Handle;            // 0 for a storage entry
  UInt32 StorageID;         // the storage holding the object, or the storage itself
  UInt8 TopDir;             // 1 for an object directly on a storage
  // 1 when the entry has no path a lookup can find: its storage could not be
  // described, or its path would pass kPTPMaxPathChars (a cut path could
  // name another object).
  UInt8 NoPath;
  UInt32 ChildNum;   // objects the camera lists under this one; 0 for a file
  UInt32* ChildIdx;  // table index of each child, in the camera's order
  UInt32 ParentIdx;  // not filled
};

struct PTPFullPathToHandleNumBlock {
  PTPFullPathToHandleBlock* ptpFullPathToHandleBlockPtr;  // TotalFileNum entries
  UInt32 TotalFileNum;
  // 1 when any storage met while building is write-protected: the path
  // operations then change nothing on any storage.
  Boolean WriteProtect;
};

// Lookup statuses.
constexpr SInt32 kPTPPathFound = 0;
constexpr SInt32 kPTPPathNotFound = 34;
// A storage the camera lets nobody write to.
constexpr SInt32 kPTPWriteProtected = -7;

// Builds the table from the camera into an empty table record; 0, the
// camera's mapped status, -3 when memory runs short, -1 without a record.
// A build that fails part-way leaves the entries done so far.
SInt32 CreateFullPathFileToHandleTable(PTPDataBlock* ptpBlockPtr, PTPFullPathToHandleNumBlock* ptpFullPathHndPtr);
// Frees the entries; the table is empty afterwards. -1 for NULL.
SInt32 DeleteFullPathFileToHandleTable(PTPFullPathToHandleNumBlock* ptpFullPathToHandleNumBlockPtr);
// Finds a length-prefixed path: kPTPPathFound with its index at *retIndex, or
// kPTPPathNotFound. With `thmb`, a sought path ending in ".THM" also finds the
// ".AVI" or ".VXR" object it is the thumbnail of, and *thmb says whether it
// did so (1) or not (0).
SInt32 GetIndexPTPFullPathToHandleNumBlock(const PTPFullPathToHandleNumBlock* thisBlockPtr, ConstStr255Param pFullPath,
                                           UInt32* retIndex, UInt8* thmb);
// kPTPWriteProtected for a storage that is read-only without deletion, else 0.
SInt32 CheckWriteProtectStorage(const StorageInfoDataSet* storageInfoBlock);

// The table the session builds and the file operations use.
extern PTPFullPathToHandleNumBlock gPTPFullPathToHandleNumBlock;

}  // namespace camlink
