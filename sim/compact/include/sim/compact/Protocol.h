// The compact camera's USB protocol as the camera sees it: endpoints, vendor
// control requests, frame layout, message codes and the camera's status words.
// Every multi-byte field on this wire is little-endian.
#pragma once

#include <cstddef>
#include <cstdint>

namespace sim::compact {

// Endpoints of the camera's one interface, in the order of its descriptor
// (the host addresses them as pipes 1, 2 and 3).
constexpr std::uint8_t kBulkInEndpoint = 0x81;
constexpr std::uint8_t kBulkOutEndpoint = 0x02;
constexpr std::uint8_t kInterruptInEndpoint = 0x83;
constexpr std::uint16_t kBulkMaxPacketBytes = 64;
constexpr std::uint16_t kInterruptMaxPacketBytes = 64;
constexpr std::uint8_t kInterruptIntervalMilliseconds = 16;

// Vendor control requests: bmRequestType, bRequest and wValue.
constexpr std::uint8_t kRequestTypeVendorOut = 0x40;
constexpr std::uint8_t kRequestTypeVendorIn = 0xC0;
constexpr std::uint8_t kRequestRemoteApi = 0x04;
constexpr std::uint8_t kRequestPower = 0x0C;
// wValue of kRequestRemoteApi.
constexpr std::uint16_t kValueDeviceId = 0x01;          // IN: the device-ID reply
constexpr std::uint16_t kValueNegotiationData = 0x04;   // IN: the camera's message sizes
constexpr std::uint16_t kValueResetBulkIn = 0x05;       // OUT: drop pending bulk-in data
constexpr std::uint16_t kValueCommandFrame = 0x10;      // OUT: a command frame
constexpr std::uint16_t kValueNegotiationFrame = 0x11;  // OUT: the host's message sizes
// wValue of kRequestPower.
constexpr std::uint16_t kValueWakeUp = 0x55;    // IN, one byte: a wake-up answer
constexpr std::uint16_t kValueShutDown = 0x66;  // no data stage

// Wake-up answers.
constexpr std::uint8_t kWakeUpAwake = 'A';         // awake, no negotiation wanted
constexpr std::uint8_t kWakeUpNegotiate = 'C';     // awake, send the negotiation frame
constexpr std::uint8_t kWakeUpRefused = 'E';       // will not connect
constexpr std::uint8_t kWakeUpInitialising = 'I';  // still starting: ask again

// Frame layout. Every frame and every reply starts with a 64-byte header:
// TotalLength u32 at 0, Category u16 at 4, Parameter u32 at 6, then zeros.
constexpr std::size_t kFrameHeaderBytes = 64;
constexpr std::size_t kHeaderTotalLengthOffset = 0;
constexpr std::size_t kHeaderParameterOffset = 6;
// A command message starts with address, messageID, messageSize, refConst.
constexpr std::size_t kMessageHeadBytes = 16;
// A reply message: address, messageID, messageSize, echoBackConst, errCode.
constexpr std::size_t kReplyHeadBytes = 20;
constexpr std::size_t kReplyMessageSizeOffset = 8;
constexpr std::uint32_t kMessageAddress = 2;

// Header categories.
constexpr std::uint16_t kCategoryNegotiation = 0x0000;
constexpr std::uint16_t kCategoryCommand = 0x0201;       // command with a plain reply
constexpr std::uint16_t kCategoryDataIn = 0x0202;        // command answered by a data stream
constexpr std::uint16_t kCategoryAnnouncement = 0x0203;  // announces a data-out frame
constexpr std::uint16_t kCategoryDataOut = 0x0403;       // the data-out frame, on bulk out

// Fixed-size records of the connection set-up.
constexpr std::size_t kDeviceIdReplyBytes = 88;     // header and six words
constexpr std::size_t kNegotiationFrameBytes = 80;  // header and four words
constexpr std::size_t kNegotiationPayloadBytes = 16;

// Interrupt records: address, messageID, messageSize (meaningful bytes, these
// 12 included), then the event's data; sent as one 64-byte transfer.
constexpr std::size_t kInterruptRecordBytes = 64;
constexpr std::size_t kInterruptRecordHeadBytes = 12;

// Control-command message IDs.
constexpr std::uint32_t kMessageQuery = 0x12000001;
constexpr std::uint32_t kMessageGetCameraTime = 0x12000003;
constexpr std::uint32_t kMessageSetCameraTime = 0x12000004;
constexpr std::uint32_t kMessageSetOwnerName = 0x12000005;
constexpr std::uint32_t kMessageGetFileNamePrefix = 0x12000006;
constexpr std::uint32_t kMessageSetFileNamePrefix = 0x12000007;
constexpr std::uint32_t kMessageGetBuzzer = 0x12000008;
constexpr std::uint32_t kMessageSetBuzzer = 0x12000009;
constexpr std::uint32_t kMessageGetBatteryStatus = 0x1200000A;
constexpr std::uint32_t kMessageFormatDisk = 0x12000011;
constexpr std::uint32_t kMessageSetDevelopParam = 0x12000019;
constexpr std::uint32_t kMessageGetDevelopParam = 0x1200001A;
constexpr std::uint32_t kMessageSetUiLock = 0x1200001B;
constexpr std::uint32_t kMessageResetUiLock = 0x1200001C;
constexpr std::uint32_t kMessageGetBodyId = 0x1200001D;
constexpr std::uint32_t kMessageGetFunctionInfo = 0x1200001F;
constexpr std::uint32_t kMessageExitPlayback = 0x12000020;
// refConst of a battery request that is a keep-alive.
constexpr std::uint32_t kRefConstKeepAlive = 0x12000002;

// File-command message IDs. Downloads, drive names, listings and handle
// reads answer with a data stream (category 0x0202); the upload comes as a
// data-out frame (0x0403) after its announcement.
constexpr std::uint32_t kMessageGetFile = 0x11000001;
constexpr std::uint32_t kMessagePutFile = 0x11000003;
constexpr std::uint32_t kMessageGetFileSize = 0x11000004;
constexpr std::uint32_t kMessageCreateDirectory = 0x11000005;
constexpr std::uint32_t kMessageRemoveDirectory = 0x11000006;
constexpr std::uint32_t kMessageGetDriveFreeSpace = 0x11000009;
constexpr std::uint32_t kMessageGetDriveNames = 0x1100000A;
constexpr std::uint32_t kMessageListDirectory = 0x1100000B;
constexpr std::uint32_t kMessageDeleteFiles = 0x1100000D;
constexpr std::uint32_t kMessageSetFileAttributes = 0x1100000E;
constexpr std::uint32_t kMessageSetFileTimes = 0x1100000F;
constexpr std::uint32_t kMessageOpenFile = 0x11000012;
constexpr std::uint32_t kMessageCloseFile = 0x11000013;
constexpr std::uint32_t kMessageSeekFile = 0x11000014;
constexpr std::uint32_t kMessageReadFile = 0x11000015;

// Bits of the remote-interface version word (query reply and device ID).
constexpr std::uint32_t kVersionHasFunctionInfo = 0x80000000;
constexpr std::uint32_t kVersionHasBodyId = 0x00400000;
constexpr std::uint32_t kVersionCanCancelFileRead = 0x00100000;
constexpr std::uint32_t kVersionHasDevelopParams = 0x00080000;
constexpr std::uint32_t kVersionCanFormat = 0x00040000;

// The camera's status words (errCode of a reply; also the refusal of a
// data-out announcement and the result of the negotiation).
constexpr std::uint32_t kStatusOk = 0;
constexpr std::uint32_t kStatusNotSupported = 0x02000007;
constexpr std::uint32_t kStatusObjectRefused = 0x02000020;  // a name taken, a folder not empty
constexpr std::uint32_t kStatusFileNotFound = 0x02000022;
constexpr std::uint32_t kStatusCardFull = 0x0200002A;
constexpr std::uint32_t kStatusParentFolderUnknown = 0x02000040;
constexpr std::uint32_t kStatusWriteProtected = 0x02000044;  // the card, or a read-only file
constexpr std::uint32_t kStatusBusy = 0x02000081;            // no file handle left
constexpr std::uint32_t kStatusBadParameter = 0x02000086;
constexpr std::uint32_t kStatusCardNotAvailable = 0x02000087;

// Limits of the camera's fields.
constexpr std::size_t kOwnerNameMaxChars = 31;
constexpr std::size_t kModelNameFieldBytes = 32;
constexpr std::size_t kOwnerNameFieldBytes = 36;  // what the query reply has room for
constexpr std::size_t kFileNamePrefixBytes = 12;
constexpr std::size_t kVolumeLabelFieldBytes = 32;
constexpr std::size_t kPathMaxChars = 63;       // drive names of the format command
constexpr std::size_t kFilePathMaxChars = 255;  // paths of the file commands
constexpr int kDevelopParamSetCount = 3;        // sets 1 to 3
constexpr std::uint32_t kFormatDoneProgressPercent = 100;

// File attributes: bits of a listing entry's attribute word.
constexpr std::uint16_t kAttributeReadOnly = 0x01;
constexpr std::uint16_t kAttributeDirectory = 0x10;
// Path separator on the camera, and what ends a drive's name ("A:\").
constexpr char kPathSeparator = '\\';

}  // namespace sim::compact
