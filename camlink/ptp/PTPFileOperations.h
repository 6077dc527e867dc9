// The host's file operations on a PTP camera, by backslash path: reading a
// file (or its header, or the thumbnail a ".THM" path names) block by block,
// uploading one, its size, attributes and time, deleting it, and creating a
// folder. Paths are looked up in the object path table; every operation that
// changes the camera's objects rebuilds the table.
//
// Statuses: 0; -1 for a missing or bad argument; 34 for a path not in the
// table; -7 for an upload to a write-protected camera; the library status of
// the camera's answer, in full.
#pragma once

#include "MacTypes.h"
#include "ptp/PTPDatasets.h"

namespace camlink {

struct PTPDataBlock;

// The part of an object a read covers.
constexpr UInt32 kPTPPartWholeObject = 0;
constexpr UInt32 kPTPPartFileHeader = 1;
constexpr UInt32 kPTPPartMovieThumbnail = 2;
constexpr UInt32 kPTPPartRawThumbnail = 3;

// The next block of a file (fileOrHeader 0) or of its header (1): at most
// *length bytes from *offset into `data`. On 0, *outFileSize is the part's
// size, *length the bytes read and *offset advanced by them; a read at or
// past the part's end is an empty block.
SInt32 PTP_GetFile(const char* cFullPath, UInt8* data, SInt32* length, SInt32* outFileSize, SInt32* offset,
                   UInt32 fileOrHeader);
// The next block of an upload in progress (a new one starts when none is):
// *size bytes of `data` of a file of fileSize bytes; mode must be 1, `offset`
// is not used (the position is the upload's own). *size becomes the bytes
// handed to the camera. When the last block is accepted the table is rebuilt
// and cFullPath receives the camera's path of the new object (at most 255
// characters and a zero), which may differ from the one given; a rebuild the
// camera refuses leaves it empty (the path is not known), the upload done.
SInt32 PTP_PutFile(char* cFullPath, const UInt8* data, UInt32 mode, SInt32 offset, SInt32* size, SInt32 fileSize);
// Ends an upload in progress whose last block will not come (its stream
// ended early): the object announced for it is deleted from the camera,
// which would otherwise hold it with part of its data or none, and the next
// PTP_PutFile starts a new upload. Nothing when no upload is in progress.
void PTP_AbandonUpload();
// The size of a file, or of the thumbnail a ".THM" path names; 0 on failure.
SInt32 PTP_GetFileSize(const char* cFullPath, SInt32* fileSize);
SInt32 PTP_SetFileAttributes(const char* cFullPath, UInt32 attributes);
// dateTime: camera seconds.
SInt32 PTP_SetFileTime(const char* cFullPath, UInt32 dateTime);
SInt32 PTP_RemoveDirectory(const char* cDirFullPath);
SInt32 PTP_DeleteFile(const char* cfileNameFullPath);
SInt32 PTP_CreateDirectory(const char* cDirFullPath);
// Deletes the object at a path and rebuilds the table; *index receives its
// index in the table it had. The answer is the deletion's: a rebuild the
// camera refuses leaves the table stale for its next user.
SInt32 PTPRemove(const char* cDirFullPath, UInt32* index);

// Bodies on an object handle.
SInt32 APISetFileAttributesPTP(PTPDataBlock* ptpBlockPtr, UInt32 handle, UInt32 attributes);
SInt32 APISetFileTimePTP(PTPDataBlock* ptpBlockPtr, UInt32 handle, UInt32 dateTime);
SInt32 APIRemoveDirectoryPTP(PTPDataBlock* ptpBlockPtr, UInt32 objectHandle);
SInt32 APICreateDirectoryPTP(PTPDataBlock* ptpBlockPtr, UInt32 storageID, UInt32 parentHdl, const char* cDirName);
// The vendor ObjectInfoEx entry of one object: 0, the mapped status, -1 for a
// missing context or record, -2 when the camera describes no object.
SInt32 GetOneObjectInfoExProcess(PTPDataBlock* ptpBlockPtr, UInt32 objHandle, ObjectInfoExDataSet* infoSet);

}  // namespace camlink
