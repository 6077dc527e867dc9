// Operations on the device and the session: DeviceInfo, session, storages,
// storage formatting, keep-alive, protocol choice and the vendor event poll.
#include <algorithm>
#include <cstring>

#include "platform/ByteOrder.h"
#include "ptp/PTPHelpers.h"
#include "ptp/PTPOperationSupport.h"
#include "ptp/PTPOperations.h"

namespace camlink {

namespace {

// The parameter OpenSession sends. CloseSession sends no parameter.
constexpr UInt32 kSessionID = 1;

// A PTP array of u32 (count, then values) from `payload` into a new block:
// 0, -2 when the array is not all in the payload, -3 when memory is short.
SInt16 readWordArray(std::span<const UInt8> payload, UInt32** array, UInt32* count) {
  *array = nullptr;
  *count = 0;
  platform::LittleEndianReader in(payload);
  UInt32 n = in.u32();
  // Dividing the remaining bytes by 4, rather than multiplying n by 4, cannot overflow. For
  // example, a payload of 4+8 bytes claiming n=3 fails, because 8/4 is 2.
  if (!in.ok() || n > in.remaining() / 4) return kPTPTransportError;
  // An empty array allocates nothing and leaves *array null and *count 0.
  if (n == 0) return kPTPExchangeOK;
  UInt32* words = reinterpret_cast<UInt32*>(PTPNewPtrClear(Size(n) * 4));
  if (!words) return kPTPNoBuffer;
  // These reads need no check of their own, because the length test above guarantees that n words
  // remain.
  for (UInt32 i = 0; i < n; ++i) words[i] = in.u32();
  *array = words;
  *count = n;
  return kPTPExchangeOK;
}

}  // namespace

SInt16 GetDeviceInfo(PTPDataBlock* ptpBlockPtr, DeviceInfoDataSet* devInfoPtr, Boolean noWait) {
  PTPDataBlock* p = ptpBlockPtr;
  if (!p || !devInfoPtr) return kPTPBadArgument;
  if (!PTPHasBuffers(p)) return kPTPNoBuffer;
  // Right after initialisation, and after another GetDeviceInfo of ID 0, the
  // request goes out as transaction 0 without advancing the counter.
  SInt16 prepared = PTPCommandTransactionID(p) == 0 ? PreparePTPCommandWithID(p, kPTPOpGetDeviceInfo, {}, 0)
                                                    : PreparePTPCommand(p, kPTPOpGetDeviceInfo, {});
  if (prepared != kPTPExchangeOK) return prepared;
  // With no caller buffer, data comes back pointing at the received bytes and size holds their
  // count, and that span is what gets decoded.
  UInt32 size = kPTPRecDataBufBytes;
  UInt8* data = nullptr;
  SInt16 status = ProcessGetDataCmd(p, nullptr, &size, &data, noWait);
  if (status != kPTPExchangeOK) return status;
  // A camera response other than OK is returned as that response code before the data is looked
  // at.
  if (!PTPResponseOK(p)) return PTPResponseResult(p);
  if (!data) return kPTPTransportError;
  // Unlike in GetStorageIDs and GetStorageInfo, the decoder's result is returned without being
  // turned into kRspCodeOK.
  return DecodeDeviceInfo({data, size}, devInfoPtr);
}

SInt16 OpenSession(PTPDataBlock* ptpBlockPtr) {
  if (!ptpBlockPtr) return kPTPBadArgument;
  SInt16 result = RunSimpleOperation(ptpBlockPtr, kPTPOpOpenSession, {kSessionID});
  // The counter restarts at 1 only after an OK answer, so the next operation follows the session's
  // opening transaction.
  if (result == SInt16(kRspCodeOK)) ptpBlockPtr->transactionID = 1;
  // The one operation for which "already open" is success: the session is there.
  if (ptpBlockPtr->result == kRspCodeSessionAlreadyOpen) return SInt16(kRspCodeSessionAlreadyOpen);
  return result;
}

SInt16 CloseSession(PTPDataBlock* ptpBlockPtr) {
  PTPDataBlock* p = ptpBlockPtr;
  if (!p) return kPTPBadArgument;
  // The command goes out under the context's current transactionID, as it stands.
  if (SInt16 prepared = PreparePTPCommandWithID(p, kPTPOpCloseSession, {}, p->transactionID);
      prepared != kPTPExchangeOK)
    return prepared;
  // Every failed exchange answers kPTPBadArgument, whatever its cause. The session shut-down reads
  // that as a camera that is gone and answers 0.
  if (ProcessSimpleCmd(p) != kPTPExchangeOK) return kPTPBadArgument;
  return PTPResponseResult(p);
}

SInt16 GetStorageIDs(PTPDataBlock* ptpBlockPtr, PTPStorageBlock* ptpStorageBlockPtr) {
  PTPDataBlock* p = ptpBlockPtr;
  PTPStorageBlock* b = ptpStorageBlockPtr;
  if (!p || !b) return kPTPBadArgument;
  // The outputs are cleared first, so that DeleteStorageIDs after any failure frees nothing.
  b->StorageID = nullptr;
  b->TotalNum = 0;
  std::span<const UInt8> payload;
  SInt16 status = RunDataInPlace(p, kPTPOpGetStorageIDs, {}, &payload);
  if (status != kPTPExchangeOK) return status;
  // An OK answer with no data returns kRspCodeOK with TotalNum left at 0.
  if (!PTPResponseOK(p) || payload.empty()) return PTPResponseResult(p);
  status = readWordArray(payload, &b->StorageID, &b->TotalNum);
  // A malformed array answers -2, and a failed allocation answers -3, from readWordArray.
  return status == kPTPExchangeOK ? SInt16(kRspCodeOK) : status;
}

SInt16 DeleteStorageIDs(PTPStorageBlock* ptpStorageBlockPtr) {
  // Guarded by the count, not the pointer: this matches readWordArray, which leaves the pointer
  // null whenever the count is 0.
  if (ptpStorageBlockPtr && ptpStorageBlockPtr->TotalNum != 0) {
    PTPDisposePtr(reinterpret_cast<Ptr>(ptpStorageBlockPtr->StorageID));
    ptpStorageBlockPtr->StorageID = nullptr;
    ptpStorageBlockPtr->TotalNum = 0;
  }
  return kPTPExchangeOK;
}

SInt16 GetStorageInfo(PTPDataBlock* ptpBlockPtr, PTPStorageInfoBlock* ptpStorageInfoBlockPtr) {
  PTPDataBlock* p = ptpBlockPtr;
  PTPStorageInfoBlock* b = ptpStorageInfoBlockPtr;
  if (!p || !b || !b->ptpStorageInfoDatasetPtr) return kPTPBadArgument;
  if (SInt16 prepared = PreparePTPCommand(p, kPTPOpGetStorageInfo, {b->StorageID}); prepared != kPTPExchangeOK)
    return prepared;
  // A fixed stack buffer, so no allocation is needed. On return, size holds the bytes actually
  // received, and only those are decoded.
  UInt8 data[kPTPStorageInfoMaxBytes];
  UInt32 size = sizeof data;
  SInt16 status = ProcessGetDataCmd(p, data, &size, nullptr, false);
  if (status != kPTPExchangeOK || !PTPResponseOK(p)) return PTPStatusOrResponse(p, status);
  status = DecodeStorageInfo({data, size}, b->ptpStorageInfoDatasetPtr);
  return status == kPTPExchangeOK ? SInt16(kRspCodeOK) : status;
}

SInt16 FormatStore(PTPDataBlock* ptpBlockPtr, PTPFilesystemFormatBlock* ptpFilesystemFormatBlockPtr) {
  PTPFilesystemFormatBlock* b = ptpFilesystemFormatBlockPtr;
  if (!ptpBlockPtr || !b) return kPTPBadArgument;
  // The parameters go out in order: the storage ID first, then the filesystem type.
  return RunSimpleOperation(ptpBlockPtr, kPTPOpFormatStore, {b->StorageID, b->fileSymType});
}

SInt16 KeepDeviceOn(PTPDataBlock* ptpBlockPtr) {
  if (!ptpBlockPtr) return kPTPBadArgument;
  return RunSimpleOperation(ptpBlockPtr, kPTPOpKeepDeviceOn, {});
}

SInt16 ChangeUSBProtocol(PTPDataBlock* ptpBlockPtr, PTPChangeUSBProtocolBlock* ptpChangeUSBProtocolBlockPtr) {
  if (!ptpBlockPtr || !ptpChangeUSBProtocolBlockPtr) return kPTPBadArgument;
  return RunSimpleOperation(ptpBlockPtr, kPTPOpChangeUSBProtocol, {ptpChangeUSBProtocolBlockPtr->selectProtocol});
}

SInt16 InitiateDirectTransfer(PTPDataBlock* ptpBlockPtr) {
  if (!ptpBlockPtr) return kPTPBadArgument;
  return RunSimpleOperation(ptpBlockPtr, kPTPOpInitiateDirectTransfer, {});
}

SInt16 TerminateDirectTransfer(PTPDataBlock* ptpBlockPtr) {
  if (!ptpBlockPtr) return kPTPBadArgument;
  return RunSimpleOperation(ptpBlockPtr, kPTPOpTerminateDirectTransfer, {});
}

SInt16 GetEvent(PTPDataBlock* ptpBlockPtr, PTPEventInterruptDataBlock* eventDataPtr, PTPEventBufBlock* eventBuf) {
  PTPDataBlock* p = ptpBlockPtr;
  // At least one output must be given. Both outputs are cleared first, so DeleteEvent is harmless
  // after any result.
  if (!p || (!eventDataPtr && !eventBuf)) return kPTPBadArgument;
  if (eventBuf) eventBuf->size = 0;
  if (eventDataPtr) *eventDataPtr = {};
  std::span<const UInt8> payload;
  SInt16 status = RunDataInPlace(p, kPTPOpGetEvent, {}, &payload);
  if (status != kPTPExchangeOK || !PTPResponseOK(p)) return PTPStatusOrResponse(p, status);
  // When no event is pending, the cleared outputs are what the caller gets.
  if (payload.empty()) return SInt16(kRspCodeOK);  // nothing pending
  if (eventDataPtr) {
    platform::LittleEndianReader in(payload);
    UInt32 length = in.u32();
    // The length must cover the header and stay within the payload. For example, a length of
    // header plus 8 gives (8)/4 = 2 parameters, and leftover bytes that are not a multiple of 4
    // are dropped by the division.
    if (length < kPTPContainerHeaderBytes || length > payload.size()) return kPTPTransportError;
    PTPEventInterruptDataBlock event{};
    event.InterruptDataLength = length;
    event.ContainerType = in.u16();
    event.Code = in.u16();
    event.TransactionID = in.u32();
    event.EventParamCnt = static_cast<UInt16>((length - kPTPContainerHeaderBytes) / 4);
    if (event.EventParamCnt) {
      event.EventParameterPtr = reinterpret_cast<UInt32*>(PTPNewPtrClear(Size(event.EventParamCnt) * 4));
      if (!event.EventParameterPtr) return kPTPNoBuffer;
      // These reads stay inside the payload because the length was checked against its size.
      for (UInt16 i = 0; i < event.EventParamCnt; ++i) event.EventParameterPtr[i] = in.u32();
    }
    *eventDataPtr = event;
  }
  if (eventBuf) {
    // eventBuf receives its own copy of the whole raw payload, independent of the decoded event.
    eventBuf->dataPtr = reinterpret_cast<UInt8*>(PTPNewPtrClear(Size(payload.size())));
    if (!eventBuf->dataPtr) {
      // The parameter block already allocated for eventDataPtr is freed, so a failure here leaves
      // nothing behind.
      DeleteEvent(eventDataPtr, nullptr);
      return kPTPNoBuffer;
    }
    std::memcpy(eventBuf->dataPtr, payload.data(), payload.size());
    eventBuf->size = static_cast<UInt32>(payload.size());
  }
  return SInt16(kRspCodeOK);
}

void DeleteEvent(PTPEventInterruptDataBlock* eventDataPtr, PTPEventBufBlock* eventBuf) {
  // Both checks key on the length and size fields, which GetEvent sets whenever it allocates the
  // matching block.
  if (eventDataPtr && eventDataPtr->InterruptDataLength != 0) {
    PTPDisposePtr(reinterpret_cast<Ptr>(eventDataPtr->EventParameterPtr));
    eventDataPtr->EventParameterPtr = nullptr;
    eventDataPtr->InterruptDataLength = 0;
  }
  if (eventBuf && eventBuf->size != 0) {
    PTPDisposePtr(reinterpret_cast<Ptr>(eventBuf->dataPtr));
    eventBuf->dataPtr = nullptr;
    eventBuf->size = 0;
  }
}

}  // namespace camlink
