// A PTP camera's storages as the host's drives: their names, capacity and
// free space, the StorageInfo behind a drive's hardware type, and formatting.
// A drive is named by its storage's volume label ("A:"); the free-space and
// format calls also take it with a trailing backslash ("A:\"). Host's thread.
#pragma once

#include "MacTypes.h"
#include "Threads.h"

namespace camlink {

struct PTPDataBlock;
struct PTPStorageInfoBlock;

// The drive names, each followed by a zero byte, the list ended by one more
// zero byte, within `capacity` (at least 2) bytes: names that do not fit are
// left out whole. Storage "V:" is never listed. The status of the last
// StorageInfo read.
SInt32 APIGetLogicalDriveStringPTP(PTPDataBlock* ptpBlockPtr, char* outDrvName, UInt32 capacity);
SInt32 PTP_GetLogicalDriveString(char* outDrvName, UInt32 capacity);

// Capacity and free space in bytes (0xFFFFFFFF for more) of the drive whose
// label followed by a backslash is driveName; a drive that matches nothing
// leaves both unchanged. The status of the last StorageInfo read.
SInt32 APIGetDriverFreeSpacePTP(PTPDataBlock* ptpBlockPtr, const char* driveName, UInt32* driveSpaceTtl,
                                UInt32* driveFreeSpace);
SInt32 PTP_GetDriveFreeSpace(const char* driveName, UInt32* driveSpaceTtl, UInt32* driveFreeSpace);

// The StorageInfo of the drive whose label is driveStr into the caller's
// record (its StorageID and dataset); 34 when no drive has that label.
SInt32 APIGetStrageInfo(PTPDataBlock* ptpBlockPtr, const char* driveStr, PTPStorageInfoBlock* ptpStorageInfoBlock);
// The AccessCapability of the drive's storage.
SInt32 PTP_GetStrageInfo(const char* driveStr, UInt16* accessCapability);

// Formats the storage volName names; kQLCardNotAvailable when none does, -1
// when it is write-protected or cannot be described.
SInt32 APIFormatDiskPTP(PTPDataBlock* ptpBlockPtr, const char* volName);
// Formats, rebuilds the object path table and reports 100 % to `progress`
// (whose answer is the result).
SInt32 PTP_FormatDisk(const char* label, const char* volName, ThreadEntryUPP progress, UInt32 contextH);

}  // namespace camlink
