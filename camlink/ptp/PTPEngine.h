// The PTP transaction engine: the context every PTP function works on, the
// containers on the bulk pipes and the three kinds of exchange (no data, data
// in, data out) with their packet rules, transaction IDs, stall and time-out
// recovery and draining after a failure.
//
// One operation: PreparePTPCommand (fills cmdBuf, takes a transaction ID),
// then exactly one of ProcessSimpleCmd, ProcessGetDataCmd, ProcessPutDataCmd;
// when it answers 0 the response code is in `result` and its parameters are
// read with PTPResponseParam.
//
// Threads: all exchanges run on the thread that calls the library, one at a
// time; the buffers are shared, so a pointer handed out through outBuf is
// valid only until the next exchange.
#pragma once

#include <initializer_list>
#include <span>

#include "MacTypes.h"
#include "ptp/PTPDatasets.h"
#include "ptp/PTPStatus.h"

namespace camlink {

struct USBInfoBlock_X;

// ---- Containers (little-endian on the wire)
constexpr UInt32 kPTPContainerHeaderBytes = 12;
constexpr UInt32 kPTPMaxParams = 5;
constexpr UInt16 kPTPContainerCommand = 1;
constexpr UInt16 kPTPContainerData = 2;
constexpr UInt16 kPTPContainerResponse = 3;
constexpr UInt16 kPTPContainerEvent = 4;

// ---- Context buffers and transfer sizes
constexpr UInt32 kPTPCmdBufBytes = 64;
constexpr UInt32 kPTPRspBufBytes = 64;
constexpr UInt32 kPTPRecDataBufBytes = 64000;
constexpr UInt32 kPTPStartRecMaxSize = 20480;
constexpr UInt32 kPTPStartSendMaxSize = 5120;
constexpr UInt32 kPTPStartMaxPacketSize = 64;
// Packet sizes the engine accepts (a container header must fit one packet).
constexpr UInt32 kPTPMinPacketSize = 12;
constexpr UInt32 kPTPMaxPacketSize = 1024;

// Flag lists of supported codes, index = code & 0xFFF.
constexpr UInt32 kPTPStdOperationCount = 0x1D;     // 0x1000..0x101C
constexpr UInt32 kPTPVendorOperationCount = 0x24;  // 0x9000..0x9023
constexpr UInt32 kPTPStdPropCount = 0x20;          // 0x5000..0x501F
constexpr UInt32 kPTPVendorPropCount = 0x4B;       // 0xD000..0xD04A
constexpr UInt16 kPTPVendorPropFirst = 0xD000;

struct StorageInfoChagedDataset {
  UInt32 StorageID;
  UInt64 FreeSpaceInBytes;
};
struct StorageInfoChangedList {
  UInt32 StorageNum;
  StorageInfoChagedDataset* StorageInfoChagedDataptr;
};

// The PTP context.
struct PTPDataBlock {
  SInt32 result;  // response code of the last exchange, -1 before one arrived
  UInt32 sizeOfCmdPkt;
  UInt32 sizeOfRspPkt;
  UInt32 transactionID;  // the next one to use
  UInt8* sendDataBuf;    // the same block as recDataBuf
  UInt8* recDataBuf;     // kPTPRecDataBufBytes
  UInt8* cmdBuf;         // kPTPCmdBufBytes
  UInt8* rspBuf;         // kPTPRspBufBytes
  UInt32 recMaxSize;     // largest bulk-in read after the first packet
  UInt32 sendMaxSize;    // largest bulk-out write after the first packet
  char DeviceName[256];
  UInt32 capabilityFlags;
  SInt32 takenCount;
  UInt32 maxPacketSize;  // of the bulk-in pipe
  DeviceInfoDataSet devInfo;
  UInt32 StorageID;
  UInt32 RemoteAPIVer;
  UInt8 SupportedOperationList[kPTPStdOperationCount];
  UInt8 SupportedOperationExList[kPTPVendorOperationCount];
  UInt8 SupportedPropList[kPTPStdPropCount];
  UInt8 SupportedPropExList[kPTPVendorPropCount];
  UInt32 cachedObjHandle;
  UInt8* cachedObjData;
  UInt32 cachedObjSize;
  // The upload under way: the object announced (0 when none, or once its
  // data came whole) and the bytes of it sent so far.
  UInt32 sendObjHandle;
  UInt32 sendOffset;
  UInt32 sendParentHandle;
  UInt32 sendParentStorageID;
  UInt32 fileEnumerationIndex;
  UInt32 fileEnumerationDoneFlag;
  USBInfoBlock_X* usbPtr;
  // Cursor into itemRecords, and the bytes of records left at it.
  UInt8* tmpItemPtr;
  SInt32 itemSize;
  UInt32 dataTopPtr;  // end of a customize item's entry table
  UInt32 cachedCstmID;
  UInt8* cachedCstmData;
  UInt32 cachedCstmSize;
  UInt8* tmpCustomDataPtr;
  UInt32 tmpCustomSize;
  PTPDevicePropDescBlock* PropDescList[kPTPVendorPropCount];
  Boolean initRC;
  UInt16 curEmulateMode;
  UInt8 transStatus;  // 1 while an exchange runs
  // The first transfer of the last exchange that failed, as the transport
  // answered it (0 when none did); what later reads of the same exchange
  // meet (a drain) does not replace it.
  SInt32 exchangeFault;
  StorageInfoChangedList storageInfoChagedList;
  // The customize item records, copied out of recDataBuf at their exchange
  // so that later exchanges cannot overwrite them; owned by the context.
  UInt8* itemRecords;
};

// Optional records InitializePTP gives their starting values.
struct PTPStorageBlock;
struct PTPNumObjectBlock;
struct PTPObjectFormatCodeBlock;
struct PTPFilesystemFormatBlock;
struct PTPObjectHandleBlock;
struct PTPProtectionStatusBlock;

// Prepares the context (and each optional record that is not NULL) and
// allocates its buffers: 0; -1 for a NULL context; -3 when a buffer cannot be
// allocated.
SInt16 InitializePTP(PTPDataBlock* ptpBlockPtr, PTPStorageBlock* ptpStorageBlockPtr,
                     StorageInfoDataSet* ptpStorageInfoDatasetPtr, PTPNumObjectBlock* ptpNumObjectBlockPtr,
                     ObjectInfoDataSet* ptpObjectInfoDatasetPtr, PTPObjectFormatCodeBlock* ptpObjectFormatCodeBlockPtr,
                     PTPFilesystemFormatBlock* ptpFilesystemFormatBlockPtr,
                     PTPObjectHandleBlock* ptpObjectHandleBlockPtr,
                     PTPProtectionStatusBlock* ptpProtectionStatusBlockPtr);
// Frees what the context owns (buffers, caches, staging, free-space list).
void TerminatePTP(PTPDataBlock* ptpBlockPtr);
// True when the context has its buffers (every entry point answers -3 without).
bool PTPHasBuffers(const PTPDataBlock* ptpBlockPtr);

// Fills cmdBuf with a command container of `code` and `params` (at most 5),
// sets sizeOfCmdPkt and takes the next transaction ID. -1 for a NULL context
// or too many parameters, -3 without buffers.
SInt16 PreparePTPCommand(PTPDataBlock* ptpBlockPtr, UInt16 code, std::span<const UInt32> params);
// As PreparePTPCommand with an explicit transaction ID; the counter is left
// alone.
SInt16 PreparePTPCommandWithID(PTPDataBlock* ptpBlockPtr, UInt16 code, std::span<const UInt32> params,
                               UInt32 transactionID);
// The same with the parameters written out: PreparePTPCommand(p, code, {a, b}).
inline SInt16 PreparePTPCommand(PTPDataBlock* ptpBlockPtr, UInt16 code, std::initializer_list<UInt32> params) {
  return PreparePTPCommand(ptpBlockPtr, code, std::span<const UInt32>(params.begin(), params.size()));
}
inline SInt16 PreparePTPCommandWithID(PTPDataBlock* ptpBlockPtr, UInt16 code, std::initializer_list<UInt32> params,
                                      UInt32 transactionID) {
  return PreparePTPCommandWithID(ptpBlockPtr, code, std::span<const UInt32>(params.begin(), params.size()),
                                 transactionID);
}
// The transaction ID in cmdBuf (0 when there is none yet).
UInt32 PTPCommandTransactionID(const PTPDataBlock* ptpBlockPtr);
// Parameter `index` (0-based) of the last response; 0 when it has fewer.
UInt32 PTPResponseParam(const PTPDataBlock* ptpBlockPtr, UInt32 index);

// Command, then response.
SInt16 ProcessSimpleCmd(PTPDataBlock* ptpBlockPtr);
// Command, data in, response. *bufSize: capacity of dataBuf on entry, payload
// bytes received on return. With dataBuf NULL the payload stays in recDataBuf
// and *outBuf points at it. noWait: the first container's reads give up
// after 1 ms without data.
SInt16 ProcessGetDataCmd(PTPDataBlock* ptpBlockPtr, UInt8* dataBuf, UInt32* bufSize, UInt8** outBuf, Boolean noWait);
// Command, data out (*bufSize bytes of dataBuf), response.
SInt16 ProcessPutDataCmd(PTPDataBlock* ptpBlockPtr, const UInt8* dataBuf, const UInt32* bufSize);

// One bulk transfer through the transport on the connection at usbPtr, its
// result mapped by PTPErrorCode_X.
SInt16 WriteBulkOutPTP(PTPDataBlock* ptpBlockPtr, const void* buffer_ptr, SInt32* buffer_size);
SInt16 ReadBulkInPTP(PTPDataBlock* ptpBlockPtr, void* buffer_ptr, SInt32* buffer_size);
// Reads until a container of transaction tranID arrives: 0, or -8 (-1 for a
// NULL argument).
SInt16 ReadBulkIn_TranID_PTP(PTPDataBlock* ptpBlockPtr, void* buffer_ptr, SInt32* buffer_size, UInt32 tranID,
                             Boolean noWait);
// Clears the halt of the bulk-in, bulk-out and interrupt pipes.
void ClearEndpointPTP(USBInfoBlock_X* usbPtr);

// What the failure of the last exchange says of the camera, in the system's
// terms, where the operation's own status cannot (an operation answers -1
// for any failed exchange): kIOReturnNoDevice when the exchange found the
// camera gone (it left the bus, or its removal closed the connection);
// kIOUSBTransactionTimeout when the camera let a transfer time out (it
// stopped answering, or a limit on the thread's waits gave up on it);
// kIOUSBPipeStalled when it stalled one. 0 when the exchange did not fail,
// or failed otherwise.
SInt32 PTPExchangeFault(const PTPDataBlock* ptpBlockPtr);
// `status` (an operation's result), or when it is a failure that the last
// exchange's fault explains, that fault.
SInt32 PTPFailureWithFault(const PTPDataBlock* ptpBlockPtr, SInt32 status);

}  // namespace camlink
