// Preparing and releasing the PTP context, and building command containers.
#include <cstring>

#include "platform/ByteOrder.h"
#include "ptp/PTPEngine.h"
#include "ptp/PTPHelpers.h"
#include "ptp/PTPOperations.h"

namespace camlink {

namespace {

// Start value of the storage and object fields below, kept until a decoded dataset replaces them.
constexpr UInt32 kAllOnes = 0xFFFFFFFF;
// Copied with its terminator, since sizeof counts the trailing zero.
constexpr char kDeviceName[] = "PTPCamera";

// StorageInfo start values; the description and volume label are left as they are.
// DecodeStorageInfo begins from the record it is given and overwrites each field it reads.
void startValues(StorageInfoDataSet* info) {
  info->storageType = 1;
  info->fileSymType = 1;
  info->accessCapability = 0;
  info->maxCapacity = kAllOnes;
  info->freeSpaceInBytes = kAllOnes;
  info->freeSpaceInImages = kAllOnes;
}

// ObjectInfo start values: an all-ones storage, an undefined format and zero for every other
// number; the string fields are not touched.
void startValues(ObjectInfoDataSet* info) {
  info->storageID = kAllOnes;
  info->objFmtCode = kPTPFormatUndefined;
  info->protectionStatus = 0;
  info->compressedSize = 0;
  info->thumbFmtCode = 0;
  info->thumbCompressedSize = 0;
  info->thumbPixWidth = 0;
  info->thumbPixHeight = 0;
  info->imagePixWidth = 0;
  info->imagePixHeight = 0;
  info->imageBitDepth = 0;
  info->parentObject = 0;
  info->assocType = 0;
  info->assocDesc = 0;
  info->seqNum = 0;
}

// A zero-filled block; InitializePTP treats a null result as a missing buffer.
UInt8* allocate(UInt32 bytes) { return reinterpret_cast<UInt8*>(PTPNewPtrClear(bytes)); }

// Frees the block and clears the caller's field, so the context never keeps a freed address.
void dispose(UInt8*& block) {
  PTPDisposePtr(reinterpret_cast<Ptr>(block));
  block = nullptr;
}

}  // namespace

// Resets the context to start values and gives each optional block that is not NULL its start
// values. It then allocates the command, response and receive buffers in that order. On the first
// failed allocation it returns kPTPNoBuffer; the buffers already allocated stay in the context for
// TerminatePTP to release, and PTPHasBuffers is then false.
SInt16 InitializePTP(PTPDataBlock* ptpBlockPtr, PTPStorageBlock* ptpStorageBlockPtr,
                     StorageInfoDataSet* ptpStorageInfoDatasetPtr, PTPNumObjectBlock* ptpNumObjectBlockPtr,
                     ObjectInfoDataSet* ptpObjectInfoDatasetPtr, PTPObjectFormatCodeBlock* ptpObjectFormatCodeBlockPtr,
                     PTPFilesystemFormatBlock* ptpFilesystemFormatBlockPtr,
                     PTPObjectHandleBlock* ptpObjectHandleBlockPtr,
                     PTPProtectionStatusBlock* ptpProtectionStatusBlockPtr) {
  PTPDataBlock* p = ptpBlockPtr;
  if (!p) return kPTPBadArgument;
  // The whole name field is zeroed first, so the bytes after the copied name are zero.
  std::memset(p->DeviceName, 0, sizeof p->DeviceName);
  std::memcpy(p->DeviceName, kDeviceName, sizeof kDeviceName);
  p->takenCount = 0;
  p->capabilityFlags = 0;
  p->cmdBuf = p->rspBuf = p->recDataBuf = p->sendDataBuf = nullptr;
  p->recMaxSize = kPTPStartRecMaxSize;
  p->sendMaxSize = kPTPStartSendMaxSize;
  p->cachedObjHandle = 0;
  p->cachedObjData = nullptr;
  p->cachedObjSize = 0;
  p->cachedCstmID = 0;
  p->cachedCstmData = nullptr;
  p->cachedCstmSize = 0;
  p->tmpItemPtr = nullptr;
  p->itemRecords = nullptr;
  p->itemSize = 0;
  p->sendObjHandle = 0;
  p->sendOffset = 0;
  p->fileEnumerationIndex = 0;
  p->fileEnumerationDoneFlag = 0;
  p->dataTopPtr = 0;
  p->tmpCustomDataPtr = nullptr;
  p->tmpCustomSize = 0;
  p->RemoteAPIVer = 0;
  p->initRC = false;
  p->storageInfoChagedList = {};
  p->maxPacketSize = kPTPStartMaxPacketSize;
  p->devInfo = {};
  std::memset(p->SupportedOperationList, 0, sizeof p->SupportedOperationList);
  std::memset(p->SupportedOperationExList, 0, sizeof p->SupportedOperationExList);
  std::memset(p->SupportedPropList, 0, sizeof p->SupportedPropList);
  std::memset(p->SupportedPropExList, 0, sizeof p->SupportedPropExList);
  // Every property description slot starts empty; nothing is freed here.
  for (PTPDevicePropDescBlock*& slot : p->PropDescList) slot = nullptr;

  if (ptpStorageBlockPtr) ptpStorageBlockPtr->StorageID = nullptr;
  if (ptpStorageInfoDatasetPtr) startValues(ptpStorageInfoDatasetPtr);
  if (ptpNumObjectBlockPtr) ptpNumObjectBlockPtr->NumObjects = 0;
  if (ptpObjectInfoDatasetPtr) startValues(ptpObjectInfoDatasetPtr);
  if (ptpObjectFormatCodeBlockPtr) ptpObjectFormatCodeBlockPtr->objFmtCode = kPTPFormatUndefined;
  if (ptpFilesystemFormatBlockPtr) ptpFilesystemFormatBlockPtr->fileSymType = 0;
  if (ptpObjectHandleBlockPtr) ptpObjectHandleBlockPtr->objectHandle = 0;
  if (ptpProtectionStatusBlockPtr) *ptpProtectionStatusBlockPtr = {};

  if (!(p->cmdBuf = allocate(kPTPCmdBufBytes))) return kPTPNoBuffer;
  if (!(p->rspBuf = allocate(kPTPRspBufBytes))) return kPTPNoBuffer;
  if (!(p->recDataBuf = allocate(kPTPRecDataBufBytes))) return kPTPNoBuffer;
  // Sending and receiving share one buffer, so data staged for sending is gone once a receive
  // writes into it. TerminatePTP disposes it once, through recDataBuf.
  p->sendDataBuf = p->recDataBuf;
  return kPTPExchangeOK;
}

// Releases every block the context owns and clears its fields; a NULL context is ignored.
void TerminatePTP(PTPDataBlock* ptpBlockPtr) {
  PTPDataBlock* p = ptpBlockPtr;
  if (!p) return;
  dispose(p->cachedObjData);
  p->cachedObjSize = 0;
  dispose(p->cachedCstmData);
  p->cachedCstmSize = 0;
  dispose(p->cmdBuf);
  dispose(p->rspBuf);
  dispose(p->recDataBuf);
  p->sendDataBuf = nullptr;
  dispose(p->tmpCustomDataPtr);
  p->tmpCustomSize = 0;
  dispose(p->itemRecords);
  // tmpItemPtr points into itemRecords, freed just above, so it is only cleared.
  p->tmpItemPtr = nullptr;
  p->itemSize = 0;
  PTPDisposePtr(reinterpret_cast<Ptr>(p->storageInfoChagedList.StorageInfoChagedDataptr));
  p->storageInfoChagedList = {};
}

// True only when all four buffers exist: false after TerminatePTP or after an InitializePTP that
// ran short of memory.
bool PTPHasBuffers(const PTPDataBlock* ptpBlockPtr) {
  return ptpBlockPtr && ptpBlockPtr->cmdBuf && ptpBlockPtr->rspBuf && ptpBlockPtr->recDataBuf &&
         ptpBlockPtr->sendDataBuf;
}

// Writes a command container into cmdBuf in little-endian order: the length, the command type, the
// operation code, the transaction ID and each parameter as four bytes. The length counts the
// header plus four bytes per parameter, so three parameters add 12 bytes; sizeOfCmdPkt keeps it
// for the sender.
SInt16 PreparePTPCommandWithID(PTPDataBlock* ptpBlockPtr, UInt16 code, std::span<const UInt32> params,
                               UInt32 transactionID) {
  if (!ptpBlockPtr || params.size() > kPTPMaxParams) return kPTPBadArgument;
  if (!PTPHasBuffers(ptpBlockPtr)) return kPTPNoBuffer;
  UInt32 length = kPTPContainerHeaderBytes + 4 * static_cast<UInt32>(params.size());
  platform::LittleEndianWriter out(ptpBlockPtr->cmdBuf, kPTPCmdBufBytes);
  out.u32(length);
  out.u16(kPTPContainerCommand);
  out.u16(code);
  out.u32(transactionID);
  for (UInt32 param : params) out.u32(param);
  ptpBlockPtr->sizeOfCmdPkt = length;
  return kPTPExchangeOK;
}

SInt16 PreparePTPCommand(PTPDataBlock* ptpBlockPtr, UInt16 code, std::span<const UInt32> params) {
  if (!ptpBlockPtr) return kPTPBadArgument;
  if (!PTPHasBuffers(ptpBlockPtr)) return kPTPNoBuffer;
  // The counter is advanced after its value is taken, so consecutive commands get consecutive IDs;
  // PTPCommandTransactionID reads back the one used.
  return PreparePTPCommandWithID(ptpBlockPtr, code, params, ptpBlockPtr->transactionID++);
}

// The transaction ID of the last prepared command, read after its length, type and code (eight
// bytes); 0 without buffers.
UInt32 PTPCommandTransactionID(const PTPDataBlock* ptpBlockPtr) {
  if (!PTPHasBuffers(ptpBlockPtr)) return 0;
  platform::LittleEndianReader in(ptpBlockPtr->cmdBuf, kPTPCmdBufBytes);
  in.skip(8);
  return in.u32();
}

// Parameter `index` of the received response, or 0 in four cases: the buffers are missing, the
// index is out of range, the container is too short to hold it, or the received bytes end before
// it. A real parameter of 0 looks the same.
UInt32 PTPResponseParam(const PTPDataBlock* ptpBlockPtr, UInt32 index) {
  if (!PTPHasBuffers(ptpBlockPtr) || index >= kPTPMaxParams) return 0;
  // Bounded by the bytes actually received as well as by the buffer's size.
  platform::LittleEndianReader in(ptpBlockPtr->rspBuf, std::min<UInt32>(ptpBlockPtr->sizeOfRspPkt, kPTPRspBufBytes));
  UInt32 containerLen = in.u32();
  UInt32 offset = kPTPContainerHeaderBytes + 4 * index;
  if (offset + 4 > containerLen) return 0;
  // Reading the length word already moved four bytes in, hence offset - 4.
  in.skip(offset - 4);
  UInt32 value = in.u32();
  return in.ok() ? value : 0;
}

}  // namespace camlink
