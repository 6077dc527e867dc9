// Handlers of the compact camera's remote shooting: release control with its
// parameter blocks, the transfers of captured images, viewfinder frames and
// customize items from the camera, and of customize items to it.
//
// Each handler runs on the command task with the record its posting function
// filled. It returns 0 when its exchanges happened, with the camera's status
// in errCode; otherwise the transport's failure (kQLUSBTransferFailed also for
// camera data shorter, longer or other than announced), which the command task
// stores in errCode. The customize write returns the camera's status too.
//
// The three inward transfers deliver a data stream over several calls;
// gGetControlRec keeps the one in progress between calls.
#pragma once

#include "MacTypes.h"
#include "usb/CompactCommand.h"
#include "usb/CompactTransport.h"

namespace camlink {

// Message IDs.
constexpr UInt32 kMsgReleaseControl = 0x12000013;
constexpr UInt32 kMsgTransferReleasedData = 0x12000017;
constexpr UInt32 kMsgTransferViewFinderData = 0x12000018;
constexpr UInt32 kMsgGetCustomizeData = 0x12000023;
constexpr UInt32 kMsgSetCustomizeData = 0x12000024;

// Release control: the reply's echoed control code and parameter count come
// before the parameters; the read asks for the caller's return block and the
// reply's fixed part, within gBlukInBuf.
constexpr UInt32 kReleaseControlReplyFixedBytes = 92;
constexpr UInt32 kMaxReleaseControlReturnBytes = kBlukInBufBytes - kReleaseControlReplyFixedBytes;

// Captured images go in blocks of the camera's read size (GetReadBlockSize);
// viewfinder frames and customize items in blocks of this size.
constexpr UInt32 kReleaseDataBlockBytes = 5120;

// The customize item's header (qlCustomizeDataHeader) as far as it is
// converted: versionID u16, modelID u32, dataCount u16, menuID u16, the theme
// name, then dataCount entries (qlCustoimzeDataEntry: kindID u16, offset u32,
// size u32, the data name).
constexpr UInt32 kCustomizeHeaderEntriesOffset = 42;
constexpr UInt32 kCustomizeEntryBytes = 26;

// What the transfer-control record holds.
enum ReleaseTransferKind : UInt32 {
  kReleaseTransferNone = 0,
  kReleaseTransferImage,       // a captured image
  kReleaseTransferViewFinder,  // a viewfinder frame
  kReleaseTransferCustomize,   // a customize item
};

// The inward transfer in progress. It counts only while its stream is still
// the transport's stream in progress (QLUSBDataInStream): a wake-up at open, a
// shut-down at close, an abort, a failure, QLUSBAbandonDataIn and any other
// command's frame end that stream, and so the record.
struct GetControlRecord {
  UInt32 control;            // wire code of the transfer in progress; 0 none
  ReleaseTransferKind kind;  // what it delivers
  UInt32 what;               // the image's kind, or the customize item's ID
  UInt32 sequenceID;         // the image's capture
  UInt32 stream;             // the transport's identity of the stream
  SInt32 totalSize;          // bytes the camera announced
  SInt32 readSIze;           // bytes delivered so far
  UInt32 rest;               // bytes still on bulk in
  UInt32 carried;            // bytes read ahead into reserve, not yet delivered
  UInt8 reserve[64];         // the rest of a read unit the last call took
};
extern GetControlRecord gGetControlRec;
void ClearGetControlRec();

// ---- Handlers (the command task's table)
// 111: sends the control code with its parameters and returns the camera's.
SInt32 QLUSBReleaseControl(MyCommandPtr cmd_Ptr);
// 112: the next part of a captured image, in blocks.
SInt32 QLUSBTransferReleasedData(MyCommandPtr cmd_Ptr);
// 116: the next part of a viewfinder frame, in blocks.
SInt32 QLUSBTransferViewFinderData(MyCommandPtr cmd_Ptr);
// 148 and 149: a customize item from and to the camera, in blocks; without
// function-map entry 36 (read) or 37 (write) errCode is kQLUSBNotSupported and
// nothing is sent.
SInt32 QLUSBGetCustomizeData(MyCommandPtr cmd_Ptr);
SInt32 QLUSBSetCustomizeData(MyCommandPtr cmd_Ptr);

// ---- One block
// Up to *size bytes of an inward transfer into data: the transfer in progress
// goes on when it is of the same kind, image or item and *offset is not 0;
// otherwise a new one starts after the old stream is dropped. The camera sends
// the data from its start, so a new transfer that the caller wants from a
// later *offset skips to it. *outFile (or *length) receives the total; *size
// (*lengthAtOnce) and *offset the bytes delivered.
SInt32 QLUSBSTransferReleasedData(QLUSBInterfaceHandle intf, UInt32 kind, UInt32 sequenceID, UInt8* data, SInt32* size,
                                  SInt32* outFile, SInt32* offset);
SInt32 QLUSBSTransferViewFinderData(QLUSBInterfaceHandle intf, UInt8* data, SInt32* size, SInt32* outFile,
                                    SInt32* offset);
SInt32 QLUSBSGetCustomizeData(QLUSBInterfaceHandle intf, UInt32 customaizeID, UInt32* lengthAtOnce, UInt32* length,
                              UInt8* data, UInt32* offset);
// Writes *bufSize bytes of the item at *offset; *bufSize receives the bytes
// the camera took and *offset moves past them. The camera's status (its
// refusal of the announcement included); kQLUSBBadRequest when it claims to
// have taken other than the whole block.
SInt32 QLUSBSSetCustomizeData(QLUSBInterfaceHandle intf, UInt32 customizeID, UInt32 fileSize, UInt32* offset,
                              UInt32* bufSize, UInt8* data);

// Whether the open camera has function information with entry `index`
// supported.
bool CameraSupportsFunction(UInt16 index);

// Converts the customize item's header at the start of `item` (its first
// `bytes` bytes) between host order and the wire's little-endian order: the
// header's words, and the entries' when all of them lie within `bytes`.
// `dataCountIsHost` says in which order the entry count is found.
void ConvertCustomizeHeader(UInt8* item, UInt32 bytes, bool dataCountIsHost);

}  // namespace camlink
