// Operations on objects that move no file data: handles, object information,
// deletion, attributes, protection, time and the lookup by name.
#include <cstring>

#include "platform/ByteOrder.h"
#include "ptp/PTPHelpers.h"
#include "ptp/PTPOperationSupport.h"
#include "ptp/PTPOperations.h"

namespace camlink {

namespace {

// Storage ID GetObjectHandles sends, with format 0 and folder 0, when it is given no block.
constexpr UInt32 kAllStorages = 0xFFFFFFFF;
// The camera's path of GetObjectHandleByName: a PTP string of a 255-byte path.
constexpr UInt32 kPathStringBytes = 1 + 2 * 256;

}  // namespace

// Sends the block's storage ID, format and folder handle. NumObjects is set from the first
// response parameter only when the answer is 0x2001, so on any other result it keeps its old
// value. A missing strageInfoPtr gives -1 before anything is sent.
SInt16 GetNumObjects(PTPDataBlock* ptpBlockPtr, PTPNumObjectBlock* ptpNumObjectBlockPtr) {
  PTPNumObjectBlock* b = ptpNumObjectBlockPtr;
  if (!ptpBlockPtr || !b || !b->strageInfoPtr) return kPTPBadArgument;
  const PTPStorageFormatHandleBlock& s = *b->strageInfoPtr;
  SInt16 result =
      RunSimpleOperation(ptpBlockPtr, kPTPOpGetNumObjects, {s.StorageID, s.ObjectFormatCode, s.ObjectHandle});
  if (result == SInt16(kRspCodeOK)) b->NumObjects = PTPResponseParam(ptpBlockPtr, 0);
  return result;
}

// Reads the data in place from the receive buffer: a 32-bit count, then that many 32-bit handles,
// copied into a zeroed block the caller owns until DeleteObjectHandles. Answers 0 for OK. Each
// failure before the count is checked leaves the list as it was. After that the list is cleared
// first, so a count of 0 or a failed allocation leaves it empty with no block.
SInt16 GetObjectHandles(PTPDataBlock* ptpBlockPtr, PTPStorageFormatHandleBlock* strageInfoPtr,
                        PTPStorageIDHandleListBlock* ptpStorageIDHandleListBlockPtr) {
  PTPDataBlock* p = ptpBlockPtr;
  PTPStorageIDHandleListBlock* list = ptpStorageIDHandleListBlockPtr;
  if (!p || !list) return kPTPBadArgument;
  std::span<const UInt8> payload;
  SInt16 status =
      strageInfoPtr
          ? RunDataInPlace(p, kPTPOpGetObjectHandles,
                           {strageInfoPtr->StorageID, strageInfoPtr->ObjectFormatCode, strageInfoPtr->ObjectHandle},
                           &payload)
          : RunDataInPlace(p, kPTPOpGetObjectHandles, {kAllStorages, 0, 0}, &payload);
  if (status != kPTPExchangeOK || !PTPResponseOK(p)) return PTPStatusOrResponse(p, status);
  if (payload.empty()) return kPTPTransportError;
  platform::LittleEndianReader in(payload);
  UInt32 count = in.u32();
  // Rejects a count the payload cannot hold. With 20 bytes after the count, 5 handles fit, so a
  // count of 6 gives 6 > 5 and a transport error; in.ok() catches a payload too short for the
  // count itself.
  if (!in.ok() || count > in.remaining() / 4) return kPTPTransportError;
  list->TotalNum = 0;
  list->tmpFileHandleList = nullptr;
  if (count == 0) return kPTPExchangeOK;
  auto* handles = reinterpret_cast<UInt32*>(PTPNewPtrClear(Size(count) * 4));
  if (!handles) return kPTPBadArgument;
  for (UInt32 i = 0; i < count; ++i) handles[i] = in.u32();
  list->tmpFileHandleList = handles;
  list->TotalNum = count;
  return kPTPExchangeOK;
}

// Frees only a list that has both a block and a nonzero TotalNum, then clears both, so a second
// call does nothing; always answers 0.
SInt16 DeleteObjectHandles(PTPStorageIDHandleListBlock* ptpStorageIDHandleListBlockPtr) {
  PTPStorageIDHandleListBlock* list = ptpStorageIDHandleListBlockPtr;
  if (list && list->tmpFileHandleList && list->TotalNum != 0) {
    PTPDisposePtr(reinterpret_cast<Ptr>(list->tmpFileHandleList));
    list->tmpFileHandleList = nullptr;
    list->TotalNum = 0;
  }
  return kPTPExchangeOK;
}

// Receives the ObjectInfo into a stack buffer, then decodes it into the block's storageID and
// image record. A failed exchange collapses to -1, a refused response gives its code, and a decode
// failure passes on the decoder's status; otherwise 0x2001.
SInt16 GetObjectInfo(PTPDataBlock* ptpBlockPtr, PTPObjectInfoBlock* ptpObjectInfoBlockPtr) {
  PTPDataBlock* p = ptpBlockPtr;
  PTPObjectInfoBlock* b = ptpObjectInfoBlockPtr;
  if (!p || !b || !b->imageObject) return kPTPBadArgument;
  if (SInt16 prepared = PreparePTPCommand(p, kPTPOpGetObjectInfo, {b->imageObject->objectHandle});
      prepared != kPTPExchangeOK)
    return prepared;
  UInt8 data[kPTPObjectInfoMaxBytes];
  // Goes in as the buffer's capacity and comes back as the bytes received, which bounds what the
  // decoder reads.
  UInt32 size = sizeof data;
  if (ProcessGetDataCmd(p, data, &size, nullptr, false) != kPTPExchangeOK) return kPTPBadArgument;
  if (!PTPResponseOK(p)) return PTPResponseResult(p);
  SInt16 status = DecodeObjectInfo({data, size}, &b->storageID, b->imageObject);
  return status == kPTPExchangeOK ? SInt16(kRspCodeOK) : status;
}

// Sends storage, format and folder with a 0 handle, or three zeros and objHandle when there is no
// folder block; entryNum is the caller's slot count on entry.
SInt16 GetObjectInfoEx(PTPDataBlock* ptpBlockPtr, PTPStorageFormatHandleBlock* strageInfoPtr, UInt32 objHandle,
                       PTPGetObjectInfoExBlock* infoExPtr) {
  PTPDataBlock* p = ptpBlockPtr;
  if (!p || !infoExPtr || infoExPtr->entryNum == 0 || !infoExPtr->entry) return kPTPBadArgument;
  // Keeps entryNum × kPTPObjectInfoExSlotBytes within kPTPRecDataBufBytes, so the temporary block
  // below is never larger than the receive buffer.
  if (infoExPtr->entryNum > kPTPRecDataBufBytes / kPTPObjectInfoExSlotBytes) return kPTPBadArgument;
  SInt16 prepared = strageInfoPtr ? PreparePTPCommand(p, kPTPOpGetObjectInfoEx,
                                                      {strageInfoPtr->StorageID, strageInfoPtr->ObjectFormatCode,
                                                       strageInfoPtr->ObjectHandle, 0})
                                  : PreparePTPCommand(p, kPTPOpGetObjectInfoEx, {0, 0, 0, objHandle});
  if (prepared != kPTPExchangeOK) return prepared;
  UInt32 capacity = infoExPtr->entryNum * static_cast<UInt32>(kPTPObjectInfoExSlotBytes);
  // Released by PTPTempBlock's destructor on every return path; a failed allocation gives
  // kPTPNoBuffer.
  PTPTempBlock data(capacity);
  if (!data) return kPTPNoBuffer;
  UInt32 size = capacity;
  if (ProcessGetDataCmd(p, data.data(), &size, nullptr, false) != kPTPExchangeOK) return kPTPBadArgument;
  if (!PTPResponseOK(p)) return PTPResponseResult(p);
  UInt32 count = PTPResponseParam(p, 0);
  if (count > infoExPtr->entryNum) return SInt16(kRspCodeOK);
  // entryNum becomes the count the camera reported, so the caller reads that many decoded entries.
  infoExPtr->entryNum = count;
  SInt16 status = DecodeObjectInfoEx({data.data(), size}, count, infoExPtr->entry);
  return status == kPTPExchangeOK ? SInt16(kRspCodeOK) : status;
}

SInt16 DeleteObject(PTPDataBlock* ptpBlockPtr, PTPDeleteObjectBlock* ptpDeleteObjectBlockPtr) {
  if (!ptpBlockPtr || !ptpDeleteObjectBlockPtr) return kPTPBadArgument;
  SInt16 result = RunSimpleOperation(ptpBlockPtr, kPTPOpDeleteObject, {ptpDeleteObjectBlockPtr->objectHandle, 0});
  // Only an accepted deletion lowers the context's takenCount, by one per call.
  if (result == SInt16(kRspCodeOK)) --ptpBlockPtr->takenCount;
  return result;
}

SInt16 SetObjectProtection(PTPDataBlock* ptpBlockPtr, PTPProtectionStatusBlock* ptpProtectionStatusBlockPtr) {
  PTPProtectionStatusBlock* b = ptpProtectionStatusBlockPtr;
  if (!ptpBlockPtr || !b) return kPTPBadArgument;
  return RunSimpleOperation(ptpBlockPtr, kPTPOpSetObjectProtection, {b->objectHandle, b->protectionStatus});
}

SInt16 GetPartialObjectInfo(PTPDataBlock* ptpBlockPtr, PTPPartialObjectSizeBlock* ptpPartialObjectSizeBlockPtr) {
  PTPPartialObjectSizeBlock* b = ptpPartialObjectSizeBlockPtr;
  if (!ptpBlockPtr || !b) return kPTPBadArgument;
  SInt16 result = RunSimpleOperation(ptpBlockPtr, kPTPOpGetPartialObjectInfo, {b->objectHandle, b->StructParameter});
  if (result == SInt16(kRspCodeOK)) {
    b->ByteSize = PTPResponseParam(ptpBlockPtr, 0);
    b->OffSet = PTPResponseParam(ptpBlockPtr, 1);
  }
  return result;
}

SInt16 SetObjectArchive(PTPDataBlock* ptpBlockPtr, PTPObjectArchiveBlock* ptpObjectArchiveBlockPtr) {
  PTPObjectArchiveBlock* b = ptpObjectArchiveBlockPtr;
  if (!ptpBlockPtr || !b) return kPTPBadArgument;
  return RunSimpleOperation(ptpBlockPtr, kPTPOpSetObjectArchive, {b->objectHandle, b->ArchiveSet});
}

SInt16 SetObjectTime(PTPDataBlock* ptpBlockPtr, PTPObjectTimeBlock* ptpObjectTimeBlockPtr) {
  PTPObjectTimeBlock* b = ptpObjectTimeBlockPtr;
  if (!ptpBlockPtr || !b) return kPTPBadArgument;
  // The time parameter is TimeData minus TimeZone in unsigned 32-bit arithmetic: 1000 and 60 send
  // 940, and a TimeZone larger than TimeData wraps modulo 2^32.
  return RunSimpleOperation(ptpBlockPtr, kPTPOpSetObjectTime, {b->objectHandle, b->TimeData - b->TimeZone, 0});
}

// Handle 0 is refused before sending. Unlike RunSimpleOperation, a failed exchange is answered
// with the exchange's own status, not -1; AttributesData is set only on an OK response.
SInt16 GetObjectAttributes(PTPDataBlock* ptpBlockPtr, PTPObjectAttributesBlock* ptpObjectAttributesBlockPtr) {
  PTPDataBlock* p = ptpBlockPtr;
  PTPObjectAttributesBlock* b = ptpObjectAttributesBlockPtr;
  if (!p || !b || b->objectHandle == 0) return kPTPBadArgument;
  if (SInt16 prepared = PreparePTPCommand(p, kPTPOpGetObjectAttributes, {b->objectHandle}); prepared != kPTPExchangeOK)
    return prepared;
  SInt16 status = ProcessSimpleCmd(p);
  if (status == kPTPExchangeOK && PTPResponseOK(p)) b->AttributesData = PTPResponseParam(p, 0);
  return PTPStatusOrResponse(p, status);
}

// The path is encoded first, so one over 254 characters gives -1 before anything is sent. The
// command carries no parameters; the path goes out as the data phase, and *objectHandle is written
// only on an OK response.
SInt16 GetObjectHandleByName(PTPDataBlock* ptpBlockPtr, PTPObjectHandleByNameBlock* ptpObjectHandleByNameBlockPtr) {
  PTPDataBlock* p = ptpBlockPtr;
  PTPObjectHandleByNameBlock* b = ptpObjectHandleByNameBlockPtr;
  if (!p || !b || !b->cFullPath || !b->objectHandle) return kPTPBadArgument;
  UInt8 data[kPathStringBytes];
  platform::LittleEndianWriter out(data, sizeof data);
  if (!CStr2TwoBytePStr(b->cFullPath, out)) return kPTPBadArgument;
  if (SInt16 prepared = PreparePTPCommand(p, kPTPOpGetObjectHandleByName, {}); prepared != kPTPExchangeOK)
    return prepared;
  // Bytes the string took: a 3-character path is 4 units with its terminator, so 1 + 2 × 4 = 9
  // bytes.
  UInt32 size = static_cast<UInt32>(out.position());
  SInt16 status = ProcessPutDataCmd(p, data, &size);
  if (status == kPTPExchangeOK && PTPResponseOK(p)) *b->objectHandle = PTPResponseParam(p, 0);
  return PTPStatusOrResponse(p, status);
}

}  // namespace camlink
