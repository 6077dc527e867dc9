// Operations that move object data: whole and partial reads, thumbnails, and
// the upload (object information, then the object whole or in parts).
#include <algorithm>
#include <cstring>

#include "ptp/PTPHelpers.h"
#include "ptp/PTPOperationSupport.h"
#include "ptp/PTPOperations.h"

namespace camlink {

namespace {

// ObjectInfo of four 64-byte strings at most.
constexpr UInt32 kObjectInfoOutBytes = 52 + 4 * (1 + 2 * 64);
// Compared case-sensitively with the parent's file name, so only this exact spelling counts.
constexpr char kMiscFolderName[] = "MISC";

// Frees the whole-object cache and zeroes its handle and size; callable with no cache, since
// PTPDisposePtr ignores NULL.
void dropObjectCache(PTPDataBlock* p) {
  PTPDisposePtr(reinterpret_cast<Ptr>(p->cachedObjData));
  p->cachedObjData = nullptr;
  p->cachedObjSize = 0;
  p->cachedObjHandle = 0;
}

// Formats whose place the responder chooses.
bool placedByCamera(UInt16 format) {
  // DPOF is not in this set: SendObjectInfo decides its placement by its parent folder instead.
  return format == 0x3801 || format == 0x300A || format == 0xB101 || format == 0xBF01;
}

// A print order may stay in its folder only when that is a folder named MISC.
// *isMisc tells once the camera has described the folder (a card, handle 0,
// is none); a read the camera refuses is its answer, which says nothing of
// the folder.
SInt16 readParentIsMiscFolder(PTPDataBlock* p, const UInt32* parentHdl, bool* isMisc) {
  *isMisc = false;
  // No parent pointer, or handle 0, answers 0x2001 with *isMisc false, so the camera places the
  // print order.
  if (!parentHdl || *parentHdl == 0) return SInt16(kRspCodeOK);
  ObjectInfoExDataSet parent{};
  // Asks for a single entry, looked up by handle with no folder block.
  PTPGetObjectInfoExBlock block{1, &parent};
  SInt16 status = GetObjectInfoEx(p, nullptr, *parentHdl, &block);
  // A failed or refused read is passed on, and SendObjectInfo abandons the upload.
  if (status != SInt16(kRspCodeOK)) return status;
  *isMisc = block.entryNum == 1 && CmpStringPTP(parent.FileName, kMiscFolderName) &&
            parent.ObjectFormatCode == kPTPFormatAssociation;
  return status;
}

// Loads object `handle` (fileSize bytes) into the whole-object cache: 0, or
// the exchange's status, the response code or -108.
SInt16 fillObjectCache(PTPDataBlock* p, UInt32 handle, UInt32 fileSize) {
  // Dropping first keeps at most one object cached and leaves the cache empty if this load fails.
  // A fileSize of 0 gets no block and answers kPTPMemFull.
  dropObjectCache(p);
  auto* cache = reinterpret_cast<UInt8*>(PTPNewPtrClear(Size(fileSize)));
  if (!cache) return kPTPMemFull;
  SInt16 status = PreparePTPCommand(p, kPTPOpGetObject, {handle});
  UInt32 size = fileSize;
  if (status == kPTPExchangeOK) status = ProcessGetDataCmd(p, cache, &size, nullptr, false);
  if (status == kPTPExchangeOK && !PTPResponseOK(p)) status = PTPResponseResult(p);
  if (status != kPTPExchangeOK) {
    PTPDisposePtr(reinterpret_cast<Ptr>(cache));
    return status;
  }
  p->cachedObjData = cache;
  p->cachedObjHandle = handle;
  // The bytes actually received, which may be fewer than fileSize; GetObject's range checks use
  // this count.
  p->cachedObjSize = size;
  return kPTPExchangeOK;
}

}  // namespace

// Fetches the whole object once and serves offset/reqSize slices of it on later calls for the same
// handle; another handle reloads. For a 1000-byte object read as 0–400, 400–800 and 800–1000, the
// third slice ends at the cached size and drops the cache. A slice past the end sets *actualSize
// to 0, drops the cache and gives -1. Answers 0 for OK.
SInt16 GetObject(PTPDataBlock* ptpBlockPtr, PTPObjectBlock* ptpObjectBlockPtr) {
  PTPDataBlock* p = ptpBlockPtr;
  PTPObjectBlock* b = ptpObjectBlockPtr;
  if (!p || !b || !b->buffer || !b->actualSize) return kPTPBadArgument;
  if (!PTPHasBuffers(p)) return kPTPNoBuffer;
  if (!p->cachedObjData || p->cachedObjHandle != b->objectHandle) {
    if (SInt16 status = fillObjectCache(p, b->objectHandle, b->fileSize); status != kPTPExchangeOK) return status;
  }
  // Summed in 64 bits, so offset 0xFFFFFF00 plus 0x200 is not wrapped to 0x100 and let through as
  // in range.
  UInt64 end = UInt64(b->offset) + b->reqSize;
  if (end > p->cachedObjSize) {
    *b->actualSize = 0;
    dropObjectCache(p);
    return kPTPBadArgument;
  }
  std::memcpy(b->buffer, p->cachedObjData + b->offset, b->reqSize);
  *b->actualSize = b->reqSize;
  if (end == p->cachedObjSize) dropObjectCache(p);
  return kPTPExchangeOK;
}

SInt16 GetThumb(PTPDataBlock* ptpBlockPtr, PTPThumbBlock* ptpThumbBlockPtr) {
  PTPDataBlock* p = ptpBlockPtr;
  PTPThumbBlock* b = ptpThumbBlockPtr;
  if (!p || !b || !b->buffer) return kPTPBadArgument;
  if (SInt16 prepared = PreparePTPCommand(p, kPTPOpGetThumb, {b->objectHandle}); prepared != kPTPExchangeOK)
    return prepared;
  UInt32 size = b->bufSize;
  SInt16 status = ProcessGetDataCmd(p, b->buffer, &size, nullptr, false);
  // bufSize becomes the received count whenever the exchange succeeds, even if the response then
  // refuses.
  if (status == kPTPExchangeOK) b->bufSize = size;
  return PTPStatusOrResponse(p, status);
}

SInt16 GetPartialObject(PTPDataBlock* ptpBlockPtr, PTPObjectBlock* ptpObjectBlockPtr) {
  PTPDataBlock* p = ptpBlockPtr;
  PTPObjectBlock* b = ptpObjectBlockPtr;
  if (!p || !b || !b->buffer || !b->actualSize) return kPTPBadArgument;
  if (SInt16 prepared = PreparePTPCommand(p, kPTPOpGetPartialObject, {b->objectHandle, b->offset, b->reqSize});
      prepared != kPTPExchangeOK)
    return prepared;
  // Straight into the caller's block: its size is only reported on success.
  UInt32 size = b->reqSize;
  SInt16 status = ProcessGetDataCmd(p, b->buffer, &size, nullptr, false);
  if (status == kPTPExchangeOK && PTPResponseOK(p)) *b->actualSize = size;
  return PTPStatusOrResponse(p, status);
}

SInt16 GetPartialObjectEx(PTPDataBlock* ptpBlockPtr, PTPGetPartialObjectExBlock* ptpGetPartialObjectExBlockPtr) {
  PTPDataBlock* p = ptpBlockPtr;
  PTPGetPartialObjectExBlock* b = ptpGetPartialObjectExBlockPtr;
  if (!p || !b || !b->DataObjectPtr) return kPTPBadArgument;
  if (SInt16 prepared =
          PreparePTPCommand(p, kPTPOpGetPartialObjectEx, {b->ObjectHandle, b->offset, b->size, b->option});
      prepared != kPTPExchangeOK)
    return prepared;
  // Straight into the caller's block. A request for no bytes is answered
  // without data; it is read in place.
  UInt32 size = b->size != 0 ? b->size : kPTPRecDataBufBytes;
  UInt8* inPlace = nullptr;
  SInt16 status = b->size != 0 ? ProcessGetDataCmd(p, b->DataObjectPtr, &size, nullptr, false)
                               : ProcessGetDataCmd(p, nullptr, &size, &inPlace, false);
  if (status != kPTPExchangeOK || !PTPResponseOK(p)) return PTPStatusOrResponse(p, status);
  // The camera's count, but never more than arrived or fits.
  b->size = std::min({PTPResponseParam(p, 0), size, b->size});
  // Example: a 4096-byte request with 4096 bytes received and a camera count of 5000 leaves 4096,
  // a count of 100 leaves 100, and a zero request always leaves 0.
  return SInt16(kRspCodeOK);
}

// A format the camera places, or a DPOF order whose parent is not a MISC folder, is sent with
// storage and parent 0 in both the request and the ObjectInfo. Otherwise the caller's storage is
// sent, with the parent only when that storage is nonzero. On OK the response's storage, parent
// and handle come back, and the handle is kept as the upload under way for SendObject and
// SendPartialObject.
SInt16 SendObjectInfo(PTPDataBlock* ptpBlockPtr, PTPSendObjectInfoBlock* ptpSendObjectInfoBlockPtr) {
  PTPDataBlock* p = ptpBlockPtr;
  PTPSendObjectInfoBlock* b = ptpSendObjectInfoBlockPtr;
  if (!p || !b || !b->info) return kPTPBadArgument;
  if (!PTPHasBuffers(p)) return kPTPNoBuffer;
  ObjectInfoDataSet& info = *b->info;
  bool cameraPlaces = placedByCamera(info.objFmtCode);
  if (info.objFmtCode == kPTPFormatDPOF) {
    bool inMisc = false;
    if (SInt16 status = readParentIsMiscFolder(p, b->parentHdl, &inMisc); status != SInt16(kRspCodeOK)) {
      p->sendObjHandle = 0;
      return status;
    }
    cameraPlaces = !inMisc;
  }
  if (cameraPlaces) {
    if (b->storageID) *b->storageID = 0;
    info.storageID = 0;
    info.parentObject = 0;
  }
  UInt32 storage = b->storageID ? *b->storageID : 0;
  UInt32 parent = storage != 0 && b->parentHdl ? *b->parentHdl : 0;
  // A new upload starts its offset at 0.
  p->sendOffset = 0;
  UInt8 data[kObjectInfoOutBytes];
  // A negative length from the encoder gives -1 with nothing sent and no upload recorded.
  SInt32 length = EncodeObjectInfo(info, {data, sizeof data});
  if (length < 0) {
    p->sendObjHandle = 0;
    return kPTPBadArgument;
  }
  if (SInt16 prepared = PreparePTPCommand(p, kPTPOpSendObjectInfo, {storage, parent}); prepared != kPTPExchangeOK)
    return prepared;
  UInt32 size = static_cast<UInt32>(length);
  SInt16 status = ProcessPutDataCmd(p, data, &size);
  if (status != kPTPExchangeOK || !PTPResponseOK(p)) {
    p->sendObjHandle = 0;
    return PTPStatusOrResponse(p, status);
  }
  if (b->storageID) *b->storageID = PTPResponseParam(p, 0);
  if (b->parentHdl) *b->parentHdl = PTPResponseParam(p, 1);
  b->handle = p->sendObjHandle = PTPResponseParam(p, 2);
  return SInt16(kRspCodeOK);
}

// Sends one data phase of reqSize bytes; the range check works in 64 bits like GetObject's.
// *actualSize is set to reqSize once the data went out, even when the camera then refuses it; only
// an OK response clears the upload state and reports its handle.
SInt16 SendObject(PTPDataBlock* ptpBlockPtr, PTPSendObjectBlock* ptpSendObjectBlockPtr) {
  PTPDataBlock* p = ptpBlockPtr;
  PTPSendObjectBlock* b = ptpSendObjectBlockPtr;
  if (!p || !b || !b->actualSize || !b->buffer) return kPTPBadArgument;
  if (SInt16 prepared = PreparePTPCommand(p, kPTPOpSendObject, {}); prepared != kPTPExchangeOK) return prepared;
  if (UInt64(b->offset) + b->reqSize > b->fileSize) {
    *b->actualSize = 0;
    return kPTPBadArgument;
  }
  UInt32 size = b->reqSize;
  SInt16 status = ProcessPutDataCmd(p, b->buffer, &size);
  if (status != kPTPExchangeOK) return status;
  *b->actualSize = b->reqSize;
  if (!PTPResponseOK(p)) return PTPResponseResult(p);
  // The object came whole: no upload is under way any more.
  b->handle = p->sendObjHandle;
  p->sendObjHandle = 0;
  p->sendOffset = 0;
  return SInt16(kRspCodeOK);
}

SInt16 SendPartialObject(PTPDataBlock* ptpBlockPtr, PTPSendPartialObjectBlock* ptpSendPartialObjectBlockPtr) {
  PTPDataBlock* p = ptpBlockPtr;
  PTPSendPartialObjectBlock* b = ptpSendPartialObjectBlockPtr;
  if (!p || !b || !b->DataObjectPtr) return kPTPBadArgument;
  if (SInt16 prepared = PreparePTPCommand(p, kPTPOpSendPartialObject, {b->offset, b->size, b->option});
      prepared != kPTPExchangeOK)
    return prepared;
  UInt32 size = b->size;
  SInt16 status = ProcessPutDataCmd(p, b->DataObjectPtr, &size);
  if (status != kPTPExchangeOK || !PTPResponseOK(p)) return PTPStatusOrResponse(p, status);
  // Each accepted part adds its size to sendOffset: a first and a middle part of 1000 bytes leave
  // 2000, and a whole or last part resets it and ends the upload.
  b->handle = p->sendObjHandle;
  p->sendOffset += b->size;
  if (b->option == kPTPPartWhole || b->option == kPTPPartLast) {
    p->sendObjHandle = 0;
    p->sendOffset = 0;
  }
  return SInt16(kRspCodeOK);
}

}  // namespace camlink
