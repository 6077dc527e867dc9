#include "ptp/PTPSession.h"

#include "ptp/PTPConnection.h"
#include "ptp/PTPDeviceProps.h"
#include "ptp/PTPEntries.h"
#include "ptp/PTPFunctionInfo.h"
#include "ptp/PTPHelpers.h"
#include "ptp/PTPMappedStatus.h"
#include "ptp/PTPPathLookup.h"
#include "ptp/PTPPathTable.h"
#include "ptp/PTPSupportLists.h"
#include "ptp/PTPTesting.h"
#include "ptp/PTPUSBTransport.h"

namespace camlink {

PTPStorageBlock gPTPStorageBlock{};
StorageInfoDataSet gStorageInfoDataset{};
PTPNumObjectBlock gPTPNumObjectBlock{};
ObjectInfoDataSet gInfo{};

namespace {

// Vendor property slots never fetched: properties without a data type.
constexpr UInt16 kNeverFetched[] = {0xD000, 0xD004, 0xD022, 0xD02B, 0xD035};

constexpr UInt8 kNullPacketOff = 0;

bool NeverFetched(UInt16 code) {
  for (UInt16 never : kNeverFetched) {
    if (code == never) return true;
  }
  return false;
}

void DeleteAllPropDescs(PTPDataBlock* ptp) {
  for (UInt32 slot = 0; slot < kPTPVendorPropCount; ++slot)
    DeleteDevicePropDesc(ptp, UInt16(kPTPVendorPropFirst + slot));
}

void FreeFreeSpaceList(PTPDataBlock* ptp) {
  StorageInfoChangedList& list = ptp->storageInfoChagedList;
  PTPDisposePtr(Ptr(list.StorageInfoChagedDataptr));
  list = StorageInfoChangedList{};
}

// Frees whatever a session (also one whose wake-up failed part-way) left in
// the context: the DeviceInfo arrays, the path table, the descriptors and the
// free-space list.
void FreeSessionState(PTPDataBlock* ptp) {
  FreeFreeSpaceList(ptp);
  DeleteSessionPathTable();
  DeleteDeviceInfo(&ptp->devInfo);
  DeleteAllPropDescs(ptp);
}

// The camera's DeviceInfo. A first request may be answered late (the answer
// then arrives for the retry): once more with transaction ID 0.
SInt32 ReadDeviceInfo(PTPDataBlock* ptp) {
  constexpr Boolean kShortWait = true;
  ptp->transactionID = 0;
  SInt16 result = GetDeviceInfo(ptp, &ptp->devInfo, kShortWait);
  if (result == kPTPNoTransaction) {
    DeleteDeviceInfo(&ptp->devInfo);
    ptp->transactionID = 0;
    result = GetDeviceInfo(ptp, &ptp->devInfo, kShortWait);
  }
  return MappedStatus(result);
}

// The first storage's ID, when the camera reports one.
SInt32 NoteFirstStorage(PTPDataBlock* ptp) {
  PTPStorageBlock storages{};
  SInt32 status = MappedStatus(GetStorageIDs(ptp, &storages));
  if (status == 0 && storages.TotalNum >= 1 && storages.StorageID) ptp->StorageID = storages.StorageID[0];
  DeleteStorageIDs(&storages);
  return status;
}

void FillDescriptorCache(PTPDataBlock* ptp) {
  for (UInt32 slot = 0; slot < kPTPVendorPropCount; ++slot) {
    UInt16 code = UInt16(kPTPVendorPropFirst + slot);
    if (!NeverFetched(code)) CreateDevicePropDesc(ptp, code);  // a failure leaves the slot empty
  }
}

// Saves the camera's event mode and switches it to the one the event poll
// needs.
SInt32 SwitchToPollMode(PTPDataBlock* ptp) {
  UInt16 mode = 0;
  SInt32 status = GetEventEmulateMode(ptp, &mode);
  if (status != 0) return status;
  ptp->curEmulateMode = mode;
  if (mode == kEventEmulateModePoll) return 0;
  const UInt16 pollMode = kEventEmulateModePoll;
  status = SetEventEmulateMode(ptp, &pollMode);
  if (status == 0) {
    const UInt8 off = kNullPacketOff;
    SetNullPacket(ptp, &off);  // its result does not count
  }
  return status;
}

// A transfer size of the camera; 0 would stall every transfer.
SInt32 ReadTransferSize(PTPDataBlock* ptp, UInt16 propCode, UInt32& size) {
  UInt32 value = 0;
  SInt32 status = ReadNumericProp(ptp, propCode, &value);
  if (status != 0) return status;
  if (value == 0) return kPTPTransportError;
  size = value;
  return 0;
}

// Notes each storage's free space; the status of the last storage read.
SInt32 NoteFreeSpace(PTPDataBlock* ptp) {
  PTPStorageBlock storages{};
  SInt32 status = MappedStatus(GetStorageIDs(ptp, &storages));
  if (status == 0 && storages.TotalNum >= 1 && storages.StorageID) {
    FreeFreeSpaceList(ptp);
    StorageInfoChangedList& list = ptp->storageInfoChagedList;
    list.StorageInfoChagedDataptr = reinterpret_cast<StorageInfoChagedDataset*>(
        PTPNewPtrClear(Size(sizeof(StorageInfoChagedDataset)) * Size(storages.TotalNum)));
    if (list.StorageInfoChagedDataptr) {
      list.StorageNum = storages.TotalNum;
      for (UInt32 k = 0; k < storages.TotalNum; ++k) {
        StorageInfoDataSet info{};
        PTPStorageInfoBlock block{storages.StorageID[k], &info};
        status = MappedStatus(GetStorageInfo(ptp, &block));
        if (status == 0) list.StorageInfoChagedDataptr[k] = {storages.StorageID[k], info.freeSpaceInBytes};
      }
    }
  }
  DeleteStorageIDs(&storages);
  return status;
}

// The shut-down's answer from CloseSession's: a failure the camera answered
// is said. An exchange that failed (a camera gone, and its session with it)
// tells nothing of the session and answers 0, whenever the device task
// learns of the removal.
SInt32 SessionCloseAnswer(SInt16 closed) {
  return closed == kPTPBadArgument || closed == kPTPNoBuffer ? 0 : MappedStatus(closed);
}

}  // namespace

bool PropertyFetchedAtSessionStart(UInt16 code) { return !NeverFetched(code); }

bool PTPContextReady() { return PTPHasBuffers(&gPTPBlock); }

SInt32 PTP_Initialize() {
  gPTPBlock.usbPtr = &gUSBInfo;
  return InitializePTP(&gPTPBlock, &gPTPStorageBlock, &gStorageInfoDataset, &gPTPNumObjectBlock, &gInfo, nullptr,
                       nullptr, nullptr, nullptr);
}

void PTP_Terminate() {
  FreeSessionState(&gPTPBlock);
  TerminatePTP(&gPTPBlock);
}

IOUSBInterfaceInterface183** PTP_GetInterfaceHdle() {
  // The handle outlives the copy: the caller asks while the camera is open.
  return HeldInterface(gPTPBlock.usbPtr).intf();
}

SInt32 PTP_WakeUp() {
  PTPDataBlock* ptp = &gPTPBlock;
  if (!PTPContextReady()) return kPTPNoBuffer;
  FreeSessionState(ptp);
  ClearCardAndShootingState();
  SInt32 status = ReadDeviceInfo(ptp);
  if (status == 0) status = SetDeviceSupportInfo(ptp, &ptp->devInfo);
  if (status == 0) {
    ptp->transactionID = 1;
    status = MappedStatus(OpenSession(ptp));
  }
  if (status == 0) status = SetRemoteAPIVersion(ptp);
  if (status == 0) status = NoteFirstStorage(ptp);
  if (status == 0) status = RebuildPathTable(ptp);
  if (status == 0) FillDescriptorCache(ptp);
  if (status == 0) status = SwitchToPollMode(ptp);
  if (status == 0) status = ReadTransferSize(ptp, kPropRecMaxSize, ptp->recMaxSize);
  if (status == 0) status = ReadTransferSize(ptp, kPropSendMaxSize, ptp->sendMaxSize);
  if (status == 0) status = NoteFreeSpace(ptp);
  // Whatever step failed, a camera that left the bus or stopped answering
  // is said as such, not as the step's own -1 or missing data.
  return PTPFailureWithFault(ptp, status);
}

SInt32 PTP_ShutDown() {
  PTPDataBlock* ptp = &gPTPBlock;
  if (!PTPContextReady()) return kPTPNoBuffer;
  ClearCardAndShootingState();
  FreeFreeSpaceList(ptp);
  const UInt16 mode = ptp->curEmulateMode;
  SetEventEmulateMode(ptp, &mode);
  DeleteSessionPathTable();
  SInt32 closed = SessionCloseAnswer(CloseSession(ptp));
  ptp->transactionID = 0;
  DeleteDeviceInfo(&ptp->devInfo);
  DeleteAllPropDescs(ptp);
  return closed;
}

SInt32 GetEventEmulateMode(PTPDataBlock* ptpBlockPtr, UInt16* emulateMode) {
  if (!ptpBlockPtr || !emulateMode) return kPTPBadArgument;
  UInt32 value = 0;
  SInt32 status = ReadNumericProp(ptpBlockPtr, kPropEventEmulateMode, &value);
  if (status == 0) *emulateMode = UInt16(value);
  return status;
}

SInt32 SetEventEmulateMode(PTPDataBlock* ptpBlockPtr, const UInt16* inParam) {
  if (!ptpBlockPtr || !inParam) return kPTPBadArgument;
  return WriteNumericProp(ptpBlockPtr, kPropEventEmulateMode, kPTPTypeUINT16, *inParam);
}

SInt32 SetNullPacket(PTPDataBlock* ptpBlockPtr, const UInt8* inParam) {
  if (!ptpBlockPtr || !inParam) return kPTPBadArgument;
  return WriteNumericProp(ptpBlockPtr, kPropNullPacket, kPTPTypeUINT8, *inParam);
}

void resetPTPSessionForTests() {
  ClearCardAndShootingState();
  PTP_Terminate();
  gPTPBlock = PTPDataBlock{};
  gPTPStorageBlock = PTPStorageBlock{};
  gStorageInfoDataset = StorageInfoDataSet{};
  gPTPNumObjectBlock = PTPNumObjectBlock{};
  gInfo = ObjectInfoDataSet{};
}

void FillSessionEntries(PTPEntryPoints& entries) {
  entries.PTP_Initialize = PTP_Initialize;
  entries.PTP_Terminate = PTP_Terminate;
  entries.PTP_GetInterfaceHdle = PTP_GetInterfaceHdle;
  entries.PTP_WakeUp = PTP_WakeUp;
  entries.PTP_ShutDown = PTP_ShutDown;
}

}  // namespace camlink
