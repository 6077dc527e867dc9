// Handlers of the compact camera's file commands: downloads (whole files or
// their header part), uploads, sizes, attributes and times, folders,
// deletion, folder listings, drive names and space, and reads through a file
// handle.
//
// Each handler runs on the command task with the record its posting function
// filled. The host's arguments are checked before anything is sent: a NULL
// argument, a path of more than kMaxPathChars characters, a path list that
// does not end within kMaxPathBytes or a buffer too small for what the
// command writes gives kQLUSBBadRequest. A handler returns 0 when its
// exchanges happened, with the camera's status in errCode; otherwise the
// transport's failure (kQLUSBTransferFailed for data shorter, longer or
// other than announced), which the command task stores in errCode. An
// upload returns the camera's status too.
//
// Downloads, listings and handle reads deliver a data stream over several
// calls; gGetFileRec keeps the one in progress between calls.
#pragma once

#include "MacTypes.h"
#include "usb/CompactCommand.h"
#include "usb/CompactTransport.h"

namespace camlink {

// Message IDs of the file commands.
constexpr UInt32 kMsgGetFile = 0x11000001;
constexpr UInt32 kMsgPutFile = 0x11000003;
constexpr UInt32 kMsgGetFileSize = 0x11000004;
constexpr UInt32 kMsgCreateDirectory = 0x11000005;
constexpr UInt32 kMsgRemoveDirectory = 0x11000006;
constexpr UInt32 kMsgGetDriveFreeSpace = 0x11000009;
constexpr UInt32 kMsgGetLogicalDriveString = 0x1100000A;
constexpr UInt32 kMsgCollectDirEntries = 0x1100000B;
constexpr UInt32 kMsgDeleteFiles = 0x1100000D;
constexpr UInt32 kMsgSetFileAttributes = 0x1100000E;
constexpr UInt32 kMsgSetFileTimes = 0x1100000F;
constexpr UInt32 kMsgOpenFile = 0x11000012;
constexpr UInt32 kMsgCloseFile = 0x11000013;
constexpr UInt32 kMsgSeekFile = 0x11000014;
constexpr UInt32 kMsgReadFile = 0x11000015;

// Paths: at most kMaxPathChars characters and the terminator; a path list
// takes at most kMaxPathBytes with its two final zero bytes.
constexpr UInt32 kMaxPathBytes = 1024;
constexpr UInt32 kMaxPathChars = kMaxPathBytes - 1;

// fileOrHeader of a download.
constexpr UInt32 kGetWholeFile = 0;
constexpr UInt32 kGetFileHeader = 1;

// A read through a handle goes in blocks of this size.
constexpr UInt32 kReadFileBlockBytes = 5120;
// An upload block may take this many ticks more than other transfers.
constexpr UInt32 kPutFileExtraTimeoutTicks = 30;

// Listing entries (deDIRECTORY_ENTRY): attributes s16, size u32, timeStamp
// u32, then the name, at most kEntryNameMaxBytes with its terminator. An
// entry cut at the end of a page is carried to the next one, so a page must
// have room for the longest entry and one read unit.
constexpr UInt32 kEntryHeadBytes = 10;
constexpr UInt32 kEntryNameMaxBytes = 256;
constexpr UInt32 kEntryMaxBytes = kEntryHeadBytes + kEntryNameMaxBytes;
constexpr UInt32 kMinListingPageBytes = kEntryMaxBytes + 64;
// Listings read at most this many bytes at once and wait this long (ticks)
// for each read; afterwards the bulk time-out is kAfterListingBlukTimoutTicks.
constexpr UInt32 kListingReadBytes = 768;
constexpr UInt32 kListingBlukTimoutTicks = 18000;
constexpr UInt32 kAfterListingBlukTimoutTicks = 1200;

// What the transfer record holds.
enum FileTransferKind : UInt32 {
  kTransferNone = 0,
  kTransferFile,        // a download of a whole file
  kTransferFileHeader,  // a download of a file's header part
  kTransferListing,
  kTransferHandleRead,
};

// The stream in progress of a download, listing or handle read. It counts
// only while its stream is still the transport's stream in progress
// (QLUSBDataInStream): a wake-up, a shut-down, an abort, a failure and any
// other command's frame end that stream, and so the record.
struct GetFileRecord {
  FileTransferKind kind;
  UInt32 code;                    // message ID of the command that started it
  char name[kMaxPathBytes];       // the path of a download or listing
  UInt8 depth;                    // of a listing
  UInt32 fileHandle;              // of a handle read
  UInt32 stream;                  // the transport's identity of the stream
  UInt32 totalSize;               // bytes the camera announced
  UInt32 readSIze;                // bytes delivered so far (a listing: taken from the stream)
  UInt32 rest;                    // bytes still on bulk in
  UInt32 temp;                    // bytes carried in reserve to the next call
  UInt8 reserve[kEntryMaxBytes];  // a cut listing entry, or the rest of a read unit
};
extern GetFileRecord gGetFileRec;
void ClearGetFileRec();
// Whether the record holds a stream of this kind and command that the
// transport still has in progress.
bool FileStreamGoesOn(FileTransferKind kind, UInt32 code);
// Clears the record, sends the data-in command whose arguments `args` wrote
// (dropping the old stream first) and makes its stream the record's, with
// the total the camera announces.
SInt32 StartFileStream(QLUSBInterfaceHandle intf, FileTransferKind kind, UInt32 code,
                       const platform::LittleEndianWriter& args);

// 0 (nothing fits) for NULL or a path longer than kMaxPathChars; else the
// bytes it takes with its terminator.
UInt32 PathBytes(const char* path);
// 0 for NULL or a list whose two final zero bytes do not lie within
// kMaxPathBytes; else its bytes with both.
UInt32 PathListBytes(const char* list);

// Result word `index` (0 the first after errCode) of a reply.
UInt32 ResultWord(const QLUSBReply& reply, UInt32 index);

// ---- Handlers (the command task's table)
// 114: capacity and free space of a drive; both 0 when the camera refuses.
SInt32 QLUSBGetDriveFreeSpace(MyCommandPtr cmd_Ptr);
// 115: the drive names into the block's buffer, as a list ending with two
// zero bytes, cut at a name boundary to its capacity (at least 2).
SInt32 QLUSBGetLogicalDriveString(MyCommandPtr cmd_Ptr);
// 123: asks the camera to drop the download in progress (the bulk-in reset)
// and forgets it.
SInt32 QLUSBGetFileStop(MyCommandPtr cmd_Ptr);
// 124: the next part of a download (see QLUSBSGetFile) in blocks.
SInt32 QLUSBGetFile(MyCommandPtr cmd_Ptr);
// 125: an upload in blocks; the camera's status.
SInt32 QLUSBPutFile(MyCommandPtr cmd_Ptr);
SInt32 QLUSBGetFileSize(MyCommandPtr cmd_Ptr);
SInt32 QLUSBSetFileAttributes(MyCommandPtr cmd_Ptr);
SInt32 QLUSBSetFileTimes(MyCommandPtr cmd_Ptr);
SInt32 QLUSBCreateDirectory(MyCommandPtr cmd_Ptr);
SInt32 QLUSBRemoveDirectory(MyCommandPtr cmd_Ptr);
SInt32 QLUSBDeleteFiles(MyCommandPtr cmd_Ptr);
// 132: the next page of a folder's listing: whole entries only, at most
// *size bytes (at least kMinListingPageBytes), *last 1 with the final page.
SInt32 QLUSBCollectDirEntries(MyCommandPtr cmd_Ptr);
// 133: kQLUSBNotSupported in errCode, nothing sent.
SInt32 QLUSBStopCollectDirEntries(MyCommandPtr cmd_Ptr);
SInt32 QLUSBOpenFile(MyCommandPtr cmd_Ptr);
SInt32 QLUSBCloseFile(MyCommandPtr cmd_Ptr);
SInt32 QLUSBSeekFile(MyCommandPtr cmd_Ptr);
// 137: a read through a handle in blocks of kReadFileBlockBytes.
SInt32 QLUSBReadFile(MyCommandPtr cmd_Ptr);

// ---- One block
// Up to *size bytes of a download into data: the transfer in progress goes
// on when it is of this kind and path and *offset (not 0) is what it has
// delivered; otherwise a new download starts after the old stream is dropped.
// The camera streams the file from its start, so a new download that the
// caller wants from a later *offset skips to it. *outFile receives the total;
// *size and *offset the bytes delivered.
SInt32 QLUSBSGetFile(QLUSBInterfaceHandle intf, const char* fileName, UInt8* data, SInt32* size, SInt32* outFile,
                     SInt32* offset, UInt32 fileOrHeader);
// Writes *size bytes at `offset`; *size receives the bytes the camera took.
// The camera's status; kQLUSBBadRequest when it claims to have taken none of
// a block or more than it was sent.
SInt32 QLSUSBPutFile(QLUSBInterfaceHandle intf, const char* fileName, const UInt8* data, UInt32 mode, UInt32 offset,
                     SInt32* size);
// Up to *sizeAtOnce bytes read through fileHandle: the read in progress goes
// on when it is of this handle and *offset is not 0; otherwise the camera is
// asked for *length bytes from the handle's position, and *length receives
// what it announces.
SInt32 QLUSBSReadFile(QLUSBInterfaceHandle intf, UInt32 fileHandle, UInt8* data, UInt32* sizeAtOnce, UInt32* length,
                      UInt32* offset);

}  // namespace camlink
