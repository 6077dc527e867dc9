// Reading a PTP camera's files: blocks of a file, of its header or of its
// thumbnail, and their sizes.
#include "ptp/PTPConnection.h"
#include "ptp/PTPFileOperations.h"
#include "ptp/PTPMappedStatus.h"
#include "ptp/PTPOperations.h"
#include "ptp/PTPPathLookup.h"
#include "ptp/PTPPathTable.h"
#include "ptp/PTPSession.h"

namespace camlink {
namespace {

// The two format codes for which a thumbnail path selects a dedicated thumbnail part; any other
// format falls back to the whole object.
constexpr UInt16 kFmtAVI = 0x300A;
constexpr UInt16 kFmtRaw = 0xB101;
constexpr UInt32 kPartialReadOption = 0;

// Which part of the object a read covers.
UInt32 PartKind(UInt32 fileOrHeader, bool thumbnail, UInt16 format) {
  // The header request takes precedence over the thumbnail flag. For example, fileOrHeader 0 on a
  // thumbnail path with kFmtAVI gives kPTPPartMovieThumbnail, while fileOrHeader 1 on the same
  // path gives kPTPPartFileHeader.
  if (fileOrHeader == 1) return kPTPPartFileHeader;
  if (thumbnail && format == kFmtAVI) return kPTPPartMovieThumbnail;
  if (thumbnail && format == kFmtRaw) return kPTPPartRawThumbnail;
  return kPTPPartWholeObject;
}

}  // namespace

// Asks the camera for exactly one ObjectInfoEx entry, written straight into the caller's record. A
// success that brings back a different entry count is turned into kPTPTransportError.
SInt32 GetOneObjectInfoExProcess(PTPDataBlock* ptpBlockPtr, UInt32 objHandle, ObjectInfoExDataSet* infoSet) {
  if (!ptpBlockPtr || !infoSet) return kPTPBadArgument;
  PTPGetObjectInfoExBlock block{1, infoSet};
  SInt32 status = MappedStatus(GetObjectInfoEx(ptpBlockPtr, nullptr, objHandle, &block));
  if (status == 0 && block.entryNum != 1) return kPTPTransportError;  // no entry came back
  return status;
}

SInt32 PTP_GetFile(const char* cFullPath, UInt8* data, SInt32* length, SInt32* outFileSize, SInt32* offset,
                   UInt32 fileOrHeader) {
  // The context is checked before the arguments, so a call without a context reports kPTPNoBuffer
  // even when its arguments are also bad.
  if (!PTPContextReady()) return kPTPNoBuffer;
  if (!cFullPath || !data || !length || !outFileSize || !offset || *length <= 0 || *offset < 0) {
    return kPTPBadArgument;
  }
  FoundPath found;
  // Any nonzero lookup status, including a path missing from the table, is returned unchanged.
  SInt32 status = LookUpPath(&gPTPBlock, cFullPath, true, found);
  if (status != 0) return status;
  PTPDataBlock* ptp = &gPTPBlock;
  ObjectInfoExDataSet info{};
  status = GetOneObjectInfoExProcess(ptp, found.entry->Handle, &info);
  if (status != 0) return status;
  // GetPartialObjectInfo fills in ByteSize and OffSet: the size of the chosen part and where that
  // part begins inside the object.
  PTPPartialObjectSizeBlock part{found.entry->Handle, PartKind(fileOrHeader, found.thumbnail, info.ObjectFormatCode), 0,
                                 0};
  status = MappedStatus(GetPartialObjectInfo(ptp, &part));
  if (status != 0) return status;

  // For example, with ByteSize 1000, *offset 800 and *length 512, the block is clamped to 200 and
  // read from OffSet+800. *offset becomes 1000, so the next call returns an empty block.
  const UInt32 at = UInt32(*offset);
  if (at >= part.ByteSize) {  // nothing left: an empty block
    *outFileSize = SInt32(part.ByteSize);
    *length = 0;
    return 0;
  }
  UInt32 block = UInt32(*length);
  if (block > part.ByteSize - at) block = part.ByteSize - at;
  PTPGetPartialObjectExBlock read{found.entry->Handle, part.OffSet + at, block, kPartialReadOption, data};
  status = MappedStatus(GetPartialObjectEx(ptp, &read));
  if (status != 0) return status;
  // Without this check, a zero-byte answer would leave *offset unchanged, and a caller reading
  // until the part ends would ask for the same block again and again.
  if (read.size == 0) return kPTPTransportError;  // the camera sent nothing of what remains
  *outFileSize = SInt32(part.ByteSize);
  *offset += SInt32(read.size);
  *length = SInt32(read.size);
  return 0;
}

SInt32 PTP_GetFileSize(const char* cFullPath, SInt32* fileSize) {
  // The output is zeroed only after the arguments are checked, so every later failure reports a
  // size of 0.
  if (!cFullPath || !fileSize) return kPTPBadArgument;
  *fileSize = 0;
  if (!PTPContextReady()) return kPTPNoBuffer;
  FoundPath found;
  SInt32 status = LookUpPath(&gPTPBlock, cFullPath, true, found);
  if (status != 0) return status;
  // A thumbnail's size comes from the plain ObjectInfo thumbnailSize field, while an ordinary
  // file's size comes from ObjectInfoEx.
  if (found.thumbnail) {
    ImageObjectRecord record{};
    record.objectHandle = found.entry->Handle;
    PTPObjectInfoBlock block{&record, 0};
    status = MappedStatus(GetObjectInfo(&gPTPBlock, &block));
    if (status == 0) *fileSize = SInt32(record.thumbnailSize);
    return status;
  }
  ObjectInfoExDataSet info{};
  status = GetOneObjectInfoExProcess(&gPTPBlock, found.entry->Handle, &info);
  if (status == 0) *fileSize = SInt32(info.FileSize);
  return status;
}

}  // namespace camlink
