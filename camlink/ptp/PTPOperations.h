// One function per PTP operation the link uses (standard and vendor), and the
// functions that release what the operations allocate.
//
// Every operation answers a signed 16-bit status. "R" operations answer
// 0x2001 for OK, else the response code, and -1 when the exchange failed;
// "S" operations answer the exchange's status when it is not 0, else 0x2001
// or the response code (some answer 0 for OK, as noted). A response that is
// not OK but would read as success (0x0000; 0x201E but to OpenSession) is
// answered as 0x2002. A missing context, block or required pointer gives -1
// before anything is sent; a context without buffers gives -3.
#pragma once

#include "MacTypes.h"
#include "ptp/PTPDatasets.h"
#include "ptp/PTPEngine.h"

namespace camlink {

// ---- Operation codes
enum PTPOperationCode : UInt16 {
  kPTPOpGetDeviceInfo = 0x1001,
  kPTPOpOpenSession = 0x1002,
  kPTPOpCloseSession = 0x1003,
  kPTPOpGetStorageIDs = 0x1004,
  kPTPOpGetStorageInfo = 0x1005,
  kPTPOpGetNumObjects = 0x1006,
  kPTPOpGetObjectHandles = 0x1007,
  kPTPOpGetObjectInfo = 0x1008,
  kPTPOpGetObject = 0x1009,
  kPTPOpGetThumb = 0x100A,
  kPTPOpDeleteObject = 0x100B,
  kPTPOpSendObjectInfo = 0x100C,
  kPTPOpSendObject = 0x100D,
  kPTPOpInitiateCapture = 0x100E,
  kPTPOpFormatStore = 0x100F,
  kPTPOpSetObjectProtection = 0x1012,
  kPTPOpGetDevicePropDesc = 0x1014,
  kPTPOpGetDevicePropValue = 0x1015,
  kPTPOpSetDevicePropValue = 0x1016,
  kPTPOpResetDeviceProp = 0x1017,
  kPTPOpGetPartialObject = 0x101B,
  kPTPOpGetPartialObjectInfo = 0x9001,
  kPTPOpSetObjectArchive = 0x9002,
  kPTPOpKeepDeviceOn = 0x9003,
  kPTPOpGetObjectHandleByName = 0x9006,
  kPTPOpInitiateReleaseControl = 0x9008,
  kPTPOpTerminateReleaseControl = 0x9009,
  kPTPOpTerminatePlayBackMode = 0x900A,
  kPTPOpRC_InitiateViewFinder = 0x900B,
  kPTPOpRC_TerminateViewFinder = 0x900C,
  kPTPOpRC_DoAeAfAwb = 0x900D,
  kPTPOpGetCustomizeSpec = 0x900E,
  kPTPOpGetCustomizeItemInfo = 0x900F,
  kPTPOpGetCustomizeData = 0x9010,
  kPTPOpSetCustomizeData = 0x9011,
  kPTPOpRC_GetCaptureStatus = 0x9012,
  kPTPOpGetEvent = 0x9013,
  kPTPOpRC_FocusLock = 0x9014,
  kPTPOpRC_FocusUnlock = 0x9015,
  kPTPOpRC_AskAboutPcEvf = 0x9018,
  kPTPOpSendPartialObject = 0x9019,
  kPTPOpRC_Capture = 0x901A,
  kPTPOpGetPartialObjectEx = 0x901B,
  kPTPOpSetObjectTime = 0x901C,
  kPTPOpRC_GetViewFinderData = 0x901D,
  kPTPOpGetObjectAttributes = 0x901E,
  kPTPOpChangeUSBProtocol = 0x901F,
  kPTPOpGetChangedReleasePramsList = 0x9020,
  kPTPOpGetObjectInfoEx = 0x9021,
  kPTPOpInitiateDirectTransfer = 0x9022,
  kPTPOpTerminateDirectTransfer = 0x9023,
};

// Object formats SendObjectInfo treats specially.
constexpr UInt16 kPTPFormatAssociation = 0x3001;
constexpr UInt16 kPTPFormatScript = 0x3002;
constexpr UInt16 kPTPFormatDPOF = 0x3006;
constexpr UInt16 kPTPFormatUndefined = 0x3000;

// ---- Parameter blocks
struct PTPObjectInfoBlock {
  ImageObjectRecord* imageObject;
  UInt32 storageID;
};
struct PTPStorageFormatHandleBlock {
  UInt32 StorageID;
  UInt16 ObjectFormatCode;
  UInt32 ObjectHandle;  // a folder's handle
};
struct PTPStorageIDHandleListBlock {
  UInt32 TotalNum;
  UInt32 CurIdx;
  UInt16 folderAssocType;
  UInt32* tmpFileHandleList;
};
struct PTPObjectBlock {
  UInt32 objectHandle;
  UInt32 fileSize;
  UInt8* buffer;
  UInt32 offset;
  UInt32 reqSize;
  UInt32* actualSize;
};
struct PTPThumbBlock {
  UInt32 objectHandle;
  UInt8* buffer;
  UInt32 bufSize;
};
struct PTPDeleteObjectBlock {
  UInt32 objectHandle;
};
struct PTPStorageBlock {
  UInt32* StorageID;
  UInt32 TotalNum;
};
struct PTPStorageInfoBlock {
  UInt32 StorageID;
  StorageInfoDataSet* ptpStorageInfoDatasetPtr;
};
struct PTPNumObjectBlock {
  PTPStorageFormatHandleBlock* strageInfoPtr;
  UInt32 NumObjects;
};
struct PTPSendObjectInfoBlock {
  UInt32* storageID;
  UInt32* parentHdl;
  UInt32 handle;
  ObjectInfoDataSet* info;
};
struct PTPSendObjectBlock {
  UInt32 fileSize;
  const UInt8* buffer;
  UInt32 offset;
  UInt32 reqSize;
  UInt32* actualSize;
  UInt32 handle;
};
struct PTPObjectFormatCodeBlock {
  UInt32 StorageID;
  UInt16 objFmtCode;
};
struct PTPFilesystemFormatBlock {
  UInt32 StorageID;
  UInt16 fileSymType;
};
struct PTPObjectHandleBlock {
  UInt32 objectHandle;
};
struct PTPProtectionStatusBlock {
  UInt32 objectHandle;
  UInt16 protectionStatus;
};
struct PTPDevicePropCodeBlock {
  UInt16 propertyCode;
  UInt8 formFlag;
  UInt32 descLength;
  UInt16 dataType;
  UInt16 numberOfValue;
};
struct PTPPartialObjectSizeBlock {
  UInt32 objectHandle;
  UInt32 StructParameter;
  UInt32 ByteSize;
  UInt32 OffSet;
};
struct PTPObjectArchiveBlock {
  UInt32 objectHandle;
  UInt32 ArchiveSet;
};
struct PTPObjectHandleByNameBlock {
  const char* cFullPath;
  UInt32* objectHandle;
};
struct PTPDoAeAfAwbBlock {
  UInt32 ResetFlag;
};
struct PTPCustomizeSpec {
  UInt32 versionID;
  UInt32 maxAreaSize;
  UInt32 itemNum;
  UInt32 customNum;
  UInt32 startNum;
};
struct PTPCustomizeSpecBlock {
  PTPCustomizeSpec cusSpecData;
};
constexpr UInt32 kPTPCustomizeSpecBytes = 20;
struct PTPCustomizeItemInfo {
  UInt32 kindID;
  UInt32 maxSize;
  UInt32 maxMSec;
  UInt32 formatID;
};
struct PTPCustomizeItemInfoBlock {
  PTPCustomizeItemInfo cusItemData;
};
constexpr UInt32 kPTPCustomizeItemRecordBytes = 16;
struct PTPCustomizeDataBlock {
  UInt32 customizeID;
  UInt32 offset;
  UInt32 fullLength;
  UInt8* dataPtr;
  UInt32 dataLength;
};
struct PTPCaptureStatusBlock {
  UInt32 resErrCode;
};
struct PTPEventInterruptDataBlock {
  UInt32 InterruptDataLength;
  UInt16 ContainerType;
  UInt16 Code;
  UInt32 TransactionID;
  UInt16 EventParamCnt;
  UInt32* EventParameterPtr;
};
struct PTPEventBufBlock {
  UInt8* dataPtr;
  UInt32 size;
};
struct PTPSendPartialObjectBlock {
  UInt32 offset;
  UInt32 size;
  UInt32 option;  // 0 whole object, 1 first part, 2 middle part, 3 last part
  const UInt8* DataObjectPtr;
  UInt32 handle;
};
constexpr UInt32 kPTPPartWhole = 0;
constexpr UInt32 kPTPPartFirst = 1;
constexpr UInt32 kPTPPartMiddle = 2;
constexpr UInt32 kPTPPartLast = 3;
struct PTPGetPartialObjectExBlock {
  UInt32 ObjectHandle;
  UInt32 offset;
  UInt32 size;  // capacity of DataObjectPtr on entry, bytes copied on return
  UInt32 option;
  UInt8* DataObjectPtr;
};
struct PTPObjectTimeBlock {
  UInt32 objectHandle;
  UInt32 TimeData;
  UInt32 TimeZone;
};
struct PTPRC_GetViewFinderDataBlock {
  UInt8* data;
  UInt32* size;
  UInt32* outFile;
  SInt32* offset;
};
struct PTPObjectAttributesBlock {
  UInt32 objectHandle;
  UInt32 AttributesData;
};
struct PTPChangeUSBProtocolBlock {
  UInt32 selectProtocol;
};
struct PTPChangedReleasePramsList {
  UInt32 itemNum;    // the data's first four bytes as they arrived (not swapped)
  UInt16* item;      // the rest of the data, unswapped
  UInt32 itemBytes;  // bytes at item (received bytes - 4)
};
struct PTPChangedReleasePramsListBlock {
  PTPChangedReleasePramsList ChangeParamsList;
};
struct PTPGetObjectInfoExBlock {
  UInt32 entryNum;
  ObjectInfoExDataSet* entry;
};

// ---- Standard operations
// Clears *devInfoPtr before decoding into it: release the arrays of an
// earlier DeviceInfo with DeleteDeviceInfo first. Transaction 0 while the
// command buffer's last ID is 0.
SInt16 GetDeviceInfo(PTPDataBlock* ptpBlockPtr, DeviceInfoDataSet* devInfoPtr, Boolean noWait);
SInt16 OpenSession(PTPDataBlock* ptpBlockPtr);
SInt16 CloseSession(PTPDataBlock* ptpBlockPtr);
SInt16 GetStorageIDs(PTPDataBlock* ptpBlockPtr, PTPStorageBlock* ptpStorageBlockPtr);
SInt16 GetStorageInfo(PTPDataBlock* ptpBlockPtr, PTPStorageInfoBlock* ptpStorageInfoBlockPtr);
SInt16 GetNumObjects(PTPDataBlock* ptpBlockPtr, PTPNumObjectBlock* ptpNumObjectBlockPtr);
// A NULL block asks for every object (0xFFFFFFFF, 0, 0).
SInt16 GetObjectHandles(PTPDataBlock* ptpBlockPtr, PTPStorageFormatHandleBlock* strageInfoPtr,
                        PTPStorageIDHandleListBlock* ptpStorageIDHandleListBlockPtr);
SInt16 GetObjectInfo(PTPDataBlock* ptpBlockPtr, PTPObjectInfoBlock* ptpObjectInfoBlockPtr);
SInt16 GetObject(PTPDataBlock* ptpBlockPtr, PTPObjectBlock* ptpObjectBlockPtr);
SInt16 GetThumb(PTPDataBlock* ptpBlockPtr, PTPThumbBlock* ptpThumbBlockPtr);
SInt16 DeleteObject(PTPDataBlock* ptpBlockPtr, PTPDeleteObjectBlock* ptpDeleteObjectBlockPtr);
SInt16 SendObjectInfo(PTPDataBlock* ptpBlockPtr, PTPSendObjectInfoBlock* ptpSendObjectInfoBlockPtr);
// SendObject and SendPartialObject leave a refused upload under way (its
// announced object on the camera) for the caller to delete.
SInt16 SendObject(PTPDataBlock* ptpBlockPtr, PTPSendObjectBlock* ptpSendObjectBlockPtr);
// A NULL block sends 0, 0.
SInt16 InitiateCapture(PTPDataBlock* ptpBlockPtr, PTPObjectFormatCodeBlock* ptpObjectFormatCodeBlockPtr);
SInt16 FormatStore(PTPDataBlock* ptpBlockPtr, PTPFilesystemFormatBlock* ptpFilesystemFormatBlockPtr);
SInt16 SetObjectProtection(PTPDataBlock* ptpBlockPtr, PTPProtectionStatusBlock* ptpProtectionStatusBlockPtr);
SInt16 GetDevicePropDesc(PTPDataBlock* ptpBlockPtr, PTPDevicePropCodeBlock* ptpDevicePropCodeBlockPtr,
                         PTPDevicePropDescBlock* propDescPtr, UInt32 propDescSize);
SInt16 GetDevicePropValue(PTPDataBlock* ptpBlockPtr, PTPDevicePropValueBlock* ptpDevicePropValueBlockPtr);
SInt16 SetDevicePropValue(PTPDataBlock* ptpBlockPtr, PTPDevicePropValueBlock* ptpDevicePropValueBlockPtr);
SInt16 ResetDeviceProp(PTPDataBlock* ptpBlockPtr, UInt16 devicePropCode);
SInt16 GetPartialObject(PTPDataBlock* ptpBlockPtr, PTPObjectBlock* ptpObjectBlockPtr);

// ---- Vendor operations
SInt16 GetPartialObjectInfo(PTPDataBlock* ptpBlockPtr, PTPPartialObjectSizeBlock* ptpPartialObjectSizeBlockPtr);
SInt16 SetObjectArchive(PTPDataBlock* ptpBlockPtr, PTPObjectArchiveBlock* ptpObjectArchiveBlockPtr);
SInt16 KeepDeviceOn(PTPDataBlock* ptpBlockPtr);
SInt16 GetObjectHandleByName(PTPDataBlock* ptpBlockPtr, PTPObjectHandleByNameBlock* ptpObjectHandleByNameBlockPtr);
SInt16 InitiateReleaseControl(PTPDataBlock* ptpBlockPtr);
SInt16 TerminateReleaseControl(PTPDataBlock* ptpBlockPtr);
SInt16 TerminatePlayBackMode(PTPDataBlock* ptpBlockPtr);
SInt16 RC_InitiateViewFinder(PTPDataBlock* ptpBlockPtr);
SInt16 RC_TerminateViewFinder(PTPDataBlock* ptpBlockPtr);
SInt16 RC_DoAeAfAwb(PTPDataBlock* ptpBlockPtr, PTPDoAeAfAwbBlock* ptpDoAeAfAwbBlockPtr);
SInt16 GetCustomizeSpec(PTPDataBlock* ptpBlockPtr, PTPCustomizeSpecBlock* ptpCustomizeSpecBlockPtr);
SInt16 GetCustomizeItemInfo(PTPDataBlock* ptpBlockPtr, PTPCustomizeItemInfoBlock* ptpCustomizeItemInfoBlockPtr);
SInt16 GetCustomizeData(PTPDataBlock* ptpBlockPtr, PTPCustomizeDataBlock* ptpCustomizeDataBlockPtr);
SInt16 SetCustomizeData(PTPDataBlock* ptpBlockPtr, PTPCustomizeDataBlock* ptpCustomizeDataBlockPtr);
SInt16 RC_GetCaptureStatus(PTPDataBlock* ptpBlockPtr, PTPCaptureStatusBlock* ptpCaptureStatusBlockPtr);
// eventDataPtr or eventBuf (or both) must be given; release with DeleteEvent.
SInt16 GetEvent(PTPDataBlock* ptpBlockPtr, PTPEventInterruptDataBlock* eventDataPtr, PTPEventBufBlock* eventBuf);
SInt16 RC_FocusLock(PTPDataBlock* ptpBlockPtr);
SInt16 RC_FocusUnlock(PTPDataBlock* ptpBlockPtr);
SInt16 RC_AskAboutPcEvf(PTPDataBlock* ptpBlockPtr);
SInt16 SendPartialObject(PTPDataBlock* ptpBlockPtr, PTPSendPartialObjectBlock* ptpSendPartialObjectBlockPtr);
SInt16 RC_Capture(PTPDataBlock* ptpBlockPtr);
SInt16 GetPartialObjectEx(PTPDataBlock* ptpBlockPtr, PTPGetPartialObjectExBlock* ptpGetPartialObjectExBlockPtr);
SInt16 SetObjectTime(PTPDataBlock* ptpBlockPtr, PTPObjectTimeBlock* ptpObjectTimeBlockPtr);
SInt16 RC_GetViewFinderData(PTPDataBlock* ptpBlockPtr, PTPRC_GetViewFinderDataBlock* ptpRC_GetViewFinderDataBlockPtr);
SInt16 GetObjectAttributes(PTPDataBlock* ptpBlockPtr, PTPObjectAttributesBlock* ptpObjectAttributesBlockPtr);
SInt16 ChangeUSBProtocol(PTPDataBlock* ptpBlockPtr, PTPChangeUSBProtocolBlock* ptpChangeUSBProtocolBlockPtr);
SInt16 GetChangedReleasePramsList(PTPDataBlock* ptpBlockPtr,
                                  PTPChangedReleasePramsListBlock* ptpChangedReleasePramsListBlockPtr);
// With strageInfoPtr the entries of a folder, else the entry of objHandle.
SInt16 GetObjectInfoEx(PTPDataBlock* ptpBlockPtr, PTPStorageFormatHandleBlock* strageInfoPtr, UInt32 objHandle,
                       PTPGetObjectInfoExBlock* infoExPtr);
SInt16 InitiateDirectTransfer(PTPDataBlock* ptpBlockPtr);
SInt16 TerminateDirectTransfer(PTPDataBlock* ptpBlockPtr);

// ---- Releasing what the operations allocate
// (DeleteDeviceInfo: ptp/PTPDatasets.h)
SInt16 DeleteObjectHandles(PTPStorageIDHandleListBlock* ptpStorageIDHandleListBlockPtr);
SInt16 DeleteStorageIDs(PTPStorageBlock* ptpStorageBlockPtr);
void DeleteEvent(PTPEventInterruptDataBlock* eventDataPtr, PTPEventBufBlock* eventBuf);
void DeleteChangedReleasePramsList(PTPChangedReleasePramsListBlock* ptpChangedReleasePramsListBlockPtr);

}  // namespace camlink
