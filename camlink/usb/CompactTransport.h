// Compact-camera transport: the lowest layer of the compact camera's USB
// protocol. It owns the three transfer buffers and the two transfer time-outs,
// sends the vendor control requests (command frames, wake-up, negotiation,
// shut-down, bulk-in reset), moves data over the bulk pipes, aborts pipes, runs
// the frame exchange that every command handler uses, and hands camera events
// to the host's notification procedure.
//
// Pipes of the camera's interface: 0 control, 1 bulk in (endpoint 0x81),
// 2 bulk out (0x02), 3 interrupt in (0x83). Every multi-byte field on the wire
// is little-endian and is encoded and decoded field by field.
//
// Threads: commands run one at a time on a command task; the wake-up and the
// shut-down run on the host's thread while no command runs. Every transfer
// started here ends at once when its pipe is aborted (AbortControl,
// AbortBulkIn, AbortBulkOut) or its task is terminated, so a command that
// overruns its time-out can be stopped.
#pragma once

#include <atomic>
#include <span>

#include "IOKit/usb/IOUSBLib.h"
#include "MacTypes.h"
#include "QllNotification.h"
#include "Threads.h"
#include "platform/ByteOrder.h"
#include "platform/usb/StandardRequestCodes.h"

namespace camlink {

// The open camera's interface, as IOKit hands it out; NULL when none.
typedef IOUSBInterfaceInterface183** QLUSBInterfaceHandle;

// ---- The transport's own failure statuses
// Any other non-zero result below is an IOReturn of the USB layer (cut to 16
// bits where the result is 16-bit) or the camera's own answer, unchanged.
// Callers and the host rely on these values.
//
// The call cannot be made as asked, and nothing was sent or read for it: a
// NULL interface or buffer of the pipe calls (WriteBulkPipe, ReadBulkPipe), a
// NULL result pointer of the data-in calls, command arguments that do not fit
// gBlukOutBuf, a reply that would not fit gBlukInBuf, a data-in piece with
// nothing left or no room for one read unit.
constexpr SInt32 kQLUSBBadRequest = -1;
// A request or transfer failed or brought the wrong thing: a NULL interface
// or buffer of the requests and sequences, a bulk transfer that failed, timed
// out or was aborted, an answer or reply shorter or longer than its layout.
constexpr SInt32 kQLUSBTransferFailed = -3;
// The camera refused to wake up ('E'), or was still starting ('I') when the
// wake-up's deadline passed.
constexpr SInt32 kQLUSBWakeUpRefused = -15;

// ---- Buffers, sizes and time-outs
constexpr UInt32 kBlukInBufBytes = 66048;
constexpr UInt32 kBlukOutBufBytes = 131584;
constexpr UInt32 kInterraptBufBytes = 96000;
// Largest single bulk-in read; reads are whole multiples of kBulkReadUnitBytes
// (tools/RemoteAPITools.h).
constexpr UInt32 kMaxBulkReadBytes = 65536;

constexpr UInt32 kStartBlukTimoutTicks = 3720;
constexpr UInt32 kStartCntrolTimoutSeconds = 600;
// Bulk time-outs below one second of ticks would compute 0 ms, i.e. no limit.
constexpr UInt32 kMinBulkNoDataTimeoutMs = 1000;

constexpr UInt8 kControlPipe = 0;
constexpr UInt8 kBulkInPipe = 1;
constexpr UInt8 kBulkOutPipe = 2;
constexpr UInt8 kInterruptPipe = 3;

// Transfer buffers (allocated by InitUSBCommunication, NULL before and after).
extern std::atomic<UInt8*> gBlukInBuf;     // kBlukInBufBytes: every bulk-in read lands here
extern std::atomic<UInt8*> gBlukOutBuf;    // kBlukOutBufBytes: every outgoing frame is built here
extern std::atomic<UInt8*> gInterraptBuf;  // kInterraptBufBytes: interrupt records and PTP events
// Ticks: a bulk transfer waits at most (gBlukTimout / 60) * 1000 ms without data.
extern std::atomic<UInt32> gBlukTimout;
// Seconds: a control request waits at most gCntrolTimout * 1000 ms without data.
extern std::atomic<UInt32> gCntrolTimout;
// When true, the notification check answers the camera's power-off warning
// with a keep-alive itself instead of telling the host.
extern std::atomic<Boolean> gAllwaysConnect;
// Set when a bulk-in read failed, bulk in was aborted, or a reply filled all
// the read asked for: the camera may still send, or already hold, bytes that
// were not taken, so the next command resets and drains bulk in before it
// starts.
extern std::atomic<bool> gBulkInNeedsReset;

// ---- Frame header, 64 bytes at the start of every frame and every reply
constexpr UInt32 kFrameHeaderBytes = 64;
constexpr UInt16 kCategoryNegotiation = 0x0000;
constexpr UInt16 kCategoryCommand = 0x0201;          // command with a reply
constexpr UInt16 kCategoryDataIn = 0x0202;           // command with a data-in phase
constexpr UInt16 kCategoryDataOutAnnounce = 0x0203;  // announces a data-out phase
constexpr UInt16 kCategoryDataOut = 0x0403;          // the data-out transfer itself

#pragma pack(push, 2)
struct QLUSB_HEADER {
  UInt32 TotalLength;  // bytes of payload (and data) after the header
  UInt16 Category;
  UInt32 Parameter;  // see the categories; the data count of a 0x0202 reply
  UInt32 LReserve;
  UInt16 WReserve;
  UInt8 BReserve[48];
};
#pragma pack(pop)
static_assert(sizeof(QLUSB_HEADER) == kFrameHeaderBytes);

// Little-endian codec of the header, field by field.
void EncodeQLUSBHeader(const QLUSB_HEADER& header, platform::LittleEndianWriter& out);
QLUSB_HEADER DecodeQLUSBHeader(platform::LittleEndianReader& in);

// ---- Command and reply messages, at byte 64 of a frame
constexpr UInt32 kCommandHeadBytes = 16;  // address, messageID, messageSize, refConst
constexpr UInt32 kReplyHeadBytes = 20;    // address, messageID, messageSize, echoBackConst, errCode
constexpr UInt32 kMessageAddress = 2;
// Arguments of a command start here in gBlukOutBuf.
constexpr UInt32 kCommandArgsOffset = kFrameHeaderBytes + kCommandHeadBytes;
// Largest argument area of a frame built in gBlukOutBuf.
constexpr UInt32 kMaxCommandArgBytes = kBlukOutBufBytes - kCommandArgsOffset;
// Reply lengths a command asks for (frame header included) when its result is
// the status alone, or one or two u32 words after it.
constexpr UInt32 kReadStatusOnly = kFrameHeaderBytes + kReplyHeadBytes;
constexpr UInt32 kReadOneWord = kReadStatusOnly + sizeof(UInt32);
constexpr UInt32 kReadTwoWords = kReadOneWord + sizeof(UInt32);

// ---- Connection set-up records
constexpr UInt32 kDeviceIDReplyBytes = 88;     // header and six words
constexpr UInt32 kNegotiationFrameBytes = 80;  // header and four words
constexpr UInt32 kNegotiationDataBytes = 80;
constexpr UInt32 kNegotiationAnswerBytes = 68;  // header and the result word
constexpr UInt32 kNegotiationPayloadBytes = 16;
constexpr UInt32 kWakeUpDeadlineTicks = 360;

// The six words of the device-ID reply (at its byte 64), host order once
// decoded; the last four are the negotiation payload.
struct DeviceIDRec {
  UInt32 RemoteAPIVersion;
  UInt32 DeviceProductID;
  UInt32 MaxSizeOfControlOutMsg;
  UInt32 MaxSizeOfBlukOutMsg;
  UInt32 MaxSizeOfControlInMsg;
  UInt32 MaxSizeOfBlukInMsg;
};
typedef DeviceIDRec* DeviceIDPtr;
static_assert(sizeof(DeviceIDRec) == 24);

// ---- Notifications
// The host's registration: the procedure (NULL when none) and its reference
// value, always read and replaced as one pair, since reflex drivers raise
// events from threads of their own.
struct NotifyRegistration {
  qllNotificationCB_X* proc;
  UInt32 refCon;
};
NotifyRegistration GetNotifyRegistration();

// ---- Set-up
// Clears the notification registration, sets the start time-outs, forgets
// any data-in stream and allocates the three buffers (zero-filled); 0, or
// memFullErr when any allocation failed (the others stay allocated).
SInt16 InitUSBCommunication();
void FreeUSBCommunication();
UInt8* GetUSBReadBuf();
UInt8* GetUSBWriteBuf();
UInt8* GetUSBInterraptBuf();
void SetBlukTimout(UInt32 ticks);
void SetCntrolTimout(UInt32 seconds);
void SetAllwaysConnect(Boolean on);
Boolean GetAllwaysConnect();
// The no-data time-outs in ms that transfers use now.
UInt32 BulkNoDataTimeoutMs();
UInt32 ControlNoDataTimeoutMs();

// ---- Vendor control requests on pipe 0
// A 16-bit result is the IOReturn cut to 16 bits and sign-extended; every
// request answers kQLUSBTransferFailed for a NULL interface or buffer, or a
// short answer.
// A command frame of cmndLength bytes, tried up to 5 times; the last IOReturn.
IOReturn RemoteAPI(QLUSBInterfaceHandle intf, void* writeBuffer, UInt32 cmndLength);
IOReturn RemoteAPICmd(QLUSBInterfaceHandle intf, void* writeBuffer, UInt32 cmndLength);
SInt16 QLUSBSetNegotiationData(QLUSBInterfaceHandle intf, void* setBuffer, UInt16 length);
// Asks the camera to drop the bulk-in data it still holds.
SInt16 QLUSBResetBulkInData(QLUSBInterfaceHandle intf, void* buf, UInt16 len);
// The 88-byte device-ID reply into buf (at least 88 bytes).
SInt16 QLUSBGetDeviceIDData(QLUSBInterfaceHandle intf, void* buf);
// The camera's 80-byte negotiation data into buf (at least 80 bytes).
SInt16 QLUSBGetNegotiationData(QLUSBInterfaceHandle intf, void* buf);
// The one-byte wake-up answer into *buf.
SInt16 QLUSBWakeUp(QLUSBInterfaceHandle intf, UInt8* buf);
SInt16 QLUSBShutDown(QLUSBInterfaceHandle intf);
// The whole IOReturn behind a 16-bit status of the requests above (a
// stalled pipe, kIOUSBPipeStalled, rather than 0x404F): when the last of them
// failed and was cut to `status`, that failure; else `status` unchanged.
SInt32 QLUSBWholeControlStatus(SInt32 status);

// ---- Pipe requests and aborts
// req: platform::usb::kSetFeatureRequest or kClearFeatureRequest, sent as
// SET_FEATURE or CLEAR_FEATURE(ENDPOINT_HALT) to the endpoint of pipeNum.
IOReturn PipeReq(QLUSBInterfaceHandle intf, UInt8 pipeNum, UInt8 req);
// Sets and clears the halt of bulk out, then of bulk in; the last status.
IOReturn InitPipe(QLUSBInterfaceHandle intf);
// End every transfer of the pipe at once; nothing for NULL. An abort of bulk
// in also makes the next command reset and drain bulk in first.
void AbortControl(QLUSBInterfaceHandle intf);
void AbortBulkIn(QLUSBInterfaceHandle intf);
void AbortBulkOut(QLUSBInterfaceHandle intf);

// ---- Bulk transfers
// kQLUSBBadRequest for a NULL interface or buffer; otherwise the IOReturn.
IOReturn WriteBulkPipe(QLUSBInterfaceHandle intf, UInt8 pipeRef, void* buffer_ptr, UInt32 buffer_size,
                       UInt32 noDataTimeout, UInt32 completionTimeout);
// Clears *buffer_size bytes of the buffer, reads, and stores the count read.
IOReturn ReadBulkPipe(QLUSBInterfaceHandle intf, UInt8 pipeRef, void* buffer_ptr, UInt32* buffer_size,
                      UInt32 noDataTimeout, UInt32 completionTimeout);
// Sends buffer_size bytes from the start of gBlukOutBuf (buffer_ptr is not
// used) with the bulk time-out; 0 or kQLUSBTransferFailed.
SInt32 WriteBulkOut(QLUSBInterfaceHandle intf, void* buffer_ptr, UInt32 buffer_size);
// Reads at most *buffer_size bytes into buffer_ptr with the bulk time-out and
// stores the count; 0 or kQLUSBTransferFailed. A failure makes the next
// command reset and drain bulk in first.
SInt32 ReadBulkIn(QLUSBInterfaceHandle intf, void* buffer_ptr, UInt32* buffer_size);
SInt32 BulkOut(QLUSBInterfaceHandle intf, void* buffer_ptr, UInt32 buffer_size);
SInt32 BulkIn(QLUSBInterfaceHandle intf, void* buffer_ptr, UInt32* buffer_size);

// ---- Sequences
// Wakes the camera and negotiates; deviceID (at least 88 bytes) receives the
// device-ID reply, its first six words in host order after a negotiation.
// 0 when the camera is awake; kQLUSBWakeUpRefused when it refuses;
// kQLUSBTransferFailed for a short answer.
SInt32 QLUSBWakeUpProcess(QLUSBInterfaceHandle intf, void* deviceID);
SInt32 QLUSBShutDownProcess(QLUSBInterfaceHandle intf);

// ---- The frame exchange of every command handler
// A handler writes its arguments with QLUSBCommandArgs, then runs one of the
// exchanges. Every exchange first resets and drains bulk in when an earlier
// transfer failed or was aborted, or an earlier reply filled its read
// (gBulkInNeedsReset), so that a late or hidden reply never answers this
// command. Results: 0; the IOReturn of a failed request; kQLUSBTransferFailed
// for a failed, short or oversized read; kQLUSBBadRequest for arguments that
// do not fit gBlukOutBuf or reads that do not fit gBlukInBuf.

// A writer over the argument area of gBlukOutBuf (behind header and head).
platform::LittleEndianWriter QLUSBCommandArgs();

// What a reply says after its 20-byte head.
struct QLUSBReply {
  UInt32 errCode;                  // the camera's status, 0 success
  std::span<const UInt8> results;  // exactly the result bytes asked for, in gBlukInBuf
  // What arrived behind the results, no more than the reply's header
  // announces: the variable part of a reply whose length its results state.
  std::span<const UInt8> following;
};

// Sends a command frame of `category` (0x0201 or 0x0202) by the vendor
// request: header, head and the argBytes of arguments that lie at
// kCommandArgsOffset.
SInt32 QLUSBSendCommand(QLUSBInterfaceHandle intf, UInt16 category, UInt32 messageID, UInt32 refConst, UInt32 argBytes);
// Reads a reply that carries resultBytes of results after errCode. readBytes
// is the length the command asks for; the read is rounded up to a multiple of
// 64 and to the whole reply. The reply counts only when all of its head and
// results arrived and no more than its header announces. A reply that fills
// the whole read may have more behind it on bulk in (the rest of a longer
// reply, or another reply sent in the same transfer): the next command
// drains it first.
SInt32 QLUSBReadReply(QLUSBInterfaceHandle intf, UInt32 readBytes, UInt32 resultBytes, QLUSBReply* reply);
// Category 0x0201: QLUSBSendCommand, then QLUSBReadReply.
SInt32 QLUSBCommandExchange(QLUSBInterfaceHandle intf, UInt32 messageID, UInt32 refConst, UInt32 argBytes,
                            UInt32 readBytes, UInt32 resultBytes, QLUSBReply* reply);

// Category 0x0202: sends the command and reads the 64-byte reply header;
// *dataBytes receives its data count as the camera states it (the caller
// bounds every read by it and by its own buffer).
SInt32 QLUSBDataInStart(QLUSBInterfaceHandle intf, UInt32 messageID, UInt32 refConst, UInt32 argBytes,
                        UInt32* dataBytes);
// One piece of the data of a 0x0202 command, copied into dst: all that
// remains when it fits dst and one read, else the largest multiple of 64
// that does (a read is always a multiple of 64, and bytes read beyond dst
// would be lost). *copied receives the count and *remaining drops by it.
// kQLUSBBadRequest when nothing remains or dst cannot take 64 bytes of a
// longer stream; kQLUSBTransferFailed when the camera sends fewer bytes than
// the piece (none at all included) or, at the end of the stream, more.
SInt32 QLUSBDataInPiece(QLUSBInterfaceHandle intf, std::span<UInt8> dst, UInt32* remaining, UInt32* copied);
// Up to dst.size() bytes of a 0x0202 command's data for a handler that takes
// the stream over several calls: the `*carried` bytes at the start of reserve
// first, then pieces from bulk in. Short of the end of the stream a read takes
// whole read units, so a last piece of less than one is read into reserve
// (which holds at least kBulkReadUnitBytes) and what dst cannot take of it is
// left there, counted in *carried, for the next call. *delivered receives the
// bytes put in dst; it stops early only when the stream ends or a piece fails.
SInt32 QLUSBDataInDeliver(QLUSBInterfaceHandle intf, std::span<UInt8> dst, UInt32* remaining, std::span<UInt8> reserve,
                          UInt32* carried, UInt32* delivered);
// Drops the next `count` bytes of the stream, taken as QLUSBDataInDeliver
// takes them, through scratch (a caller's buffer that receives them in
// turn); *dropped receives the bytes dropped, fewer only when the stream
// ends or a piece fails.
SInt32 QLUSBDataInSkip(QLUSBInterfaceHandle intf, UInt32 count, std::span<UInt8> scratch, UInt32* remaining,
                       std::span<UInt8> reserve, UInt32* carried, UInt32* dropped);

// ---- The data-in stream in progress
// The data of a 0x0202 command waits on bulk in until it is read, and a
// handler may take it over several calls. Each stream gets an identity when
// its header has been read; a handler continues a stream only while it is
// still the one in progress. A new command frame (of any command) ends the
// stream and first drops what the camera still owes of it: by the bulk-in
// reset when the camera can cancel a read, else by reading it out. A
// wake-up, a shut-down, a failed or refused read and an abort of bulk in end
// the stream too.

// Whether the open camera can cancel a read: the can-cancel bit of the
// interface version in its device ID, taken at every wake-up.
extern std::atomic<bool> gBulkInCanCancel;
// The can-cancel bit of that version word (the camera query's remote-API
// version carries the same word).
constexpr UInt32 kDeviceIDVersionCanCancelRead = 0x00100000;
// The identity of the stream in progress (never 0); 0 when there is none.
UInt32 QLUSBDataInStream();
// Ends the stream in progress without touching the camera: no handler
// continues it, and what the camera still owes is dropped before the next
// command frame.
void QLUSBAbandonDataIn();
// Sends the bulk-in reset request (64 zero bytes from gBlukInBuf) and ends
// the stream in progress; a camera that cannot cancel a read still has its
// rest read out before the next frame. The request's status.
SInt16 QLUSBStopDataIn(QLUSBInterfaceHandle intf);

// Category 0x0203: announces a data-out frame of argBytes arguments and
// dataBytes of data (the data lies behind the arguments in gBlukOutBuf),
// sends it on bulk out once the camera agrees, and reads its reply as
// QLUSBReadReply does (92 bytes asked). A camera that refuses the
// announcement ends the exchange with its non-zero answer as the result.
constexpr UInt32 kDataOutReplyReadBytes = 92;
constexpr UInt32 kDataOutSendDelayTicks = 5;
SInt32 QLUSBDataOutExchange(QLUSBInterfaceHandle intf, UInt32 messageID, UInt32 refConst, UInt32 argBytes,
                            UInt32 dataBytes, UInt32 resultBytes, QLUSBReply* reply);

// ---- Notifications
void QLUSBSetNotifyCB(qllNotificationCB_X* proc, UInt32 refCon);
// Removes the registration only when proc is the registered procedure.
void NBKIT_QLUSBSetUnregisterNotifyCB(qllNotificationCB_X* proc, UInt32 refCon);
// Calls the registered procedure on this thread with {id, eventData,
// dataSize, refCon}; its status, or 0 when none is registered.
SInt32 QLUSBCallNotification(UInt32 id, void* eventData, UInt32 dataSize);

}  // namespace camlink
