// Wire constants of the emulated PTP camera: containers, operations,
// responses, events, the still-image class requests, data types, object
// formats and the vendor properties it knows. All wire values are
// little-endian.
#pragma once

#include <cstddef>
#include <cstdint>

namespace sim::ptp {

// Endpoints of the camera's one interface, in descriptor order (the host's
// pipes 1, 2 and 3), and the interface's class triple (still image).
constexpr std::uint8_t kBulkInEndpoint = 0x81;
constexpr std::uint8_t kBulkOutEndpoint = 0x02;
constexpr std::uint8_t kInterruptInEndpoint = 0x83;
constexpr std::uint8_t kStillImageClass = 0x06;
constexpr std::uint8_t kStillImageSubClass = 0x01;
constexpr std::uint8_t kStillImageProtocol = 0x01;

// Container header: length u32, type u16, code u16, transaction ID u32.
constexpr std::size_t kContainerHeaderBytes = 12;
constexpr std::size_t kMaxCommandParams = 5;
enum ContainerType : std::uint16_t {
  kCommandContainer = 1,
  kDataContainer = 2,
  kResponseContainer = 3,
  kEventContainer = 4,
};

// Class requests (bmRequestType 0x21 out, 0xA1 in, wIndex the interface).
constexpr std::uint8_t kClassRequestOut = 0x21;
constexpr std::uint8_t kClassRequestIn = 0xA1;
constexpr std::uint8_t kRequestCancel = 0x64;
constexpr std::uint8_t kRequestDeviceReset = 0x66;
constexpr std::uint8_t kRequestGetDeviceStatus = 0x67;
constexpr std::uint16_t kCancelCode = 0x4001;

// Standard operations.
enum StandardOperation : std::uint16_t {
  kOpGetDeviceInfo = 0x1001,
  kOpOpenSession = 0x1002,
  kOpCloseSession = 0x1003,
  kOpGetStorageIDs = 0x1004,
  kOpGetStorageInfo = 0x1005,
  kOpGetNumObjects = 0x1006,
  kOpGetObjectHandles = 0x1007,
  kOpGetObjectInfo = 0x1008,
  kOpGetObject = 0x1009,
  kOpGetThumb = 0x100A,
  kOpDeleteObject = 0x100B,
  kOpSendObjectInfo = 0x100C,
  kOpSendObject = 0x100D,
  kOpInitiateCapture = 0x100E,
  kOpFormatStore = 0x100F,
  kOpSetObjectProtection = 0x1012,
  kOpGetDevicePropDesc = 0x1014,
  kOpGetDevicePropValue = 0x1015,
  kOpSetDevicePropValue = 0x1016,
  kOpResetDevicePropValue = 0x1017,
  kOpGetPartialObject = 0x101B,
};

// The maker's vendor operations.
enum VendorOperation : std::uint16_t {
  kOpGetPartialObjectInfo = 0x9001,
  kOpSetObjectArchive = 0x9002,
  kOpKeepDeviceOn = 0x9003,
  kOpGetObjectHandleByName = 0x9006,
  kOpInitiateReleaseControl = 0x9008,
  kOpTerminateReleaseControl = 0x9009,
  kOpTerminatePlaybackMode = 0x900A,
  kOpInitiateViewFinder = 0x900B,
  kOpTerminateViewFinder = 0x900C,
  kOpDoAeAfAwb = 0x900D,
  kOpGetCustomizeSpec = 0x900E,
  kOpGetCustomizeItemInfo = 0x900F,
  kOpGetCustomizeData = 0x9010,
  kOpSetCustomizeData = 0x9011,
  kOpGetCaptureStatus = 0x9012,
  kOpGetEvent = 0x9013,
  kOpFocusLock = 0x9014,
  kOpFocusUnlock = 0x9015,
  kOpAskAboutPcEvf = 0x9018,
  kOpSendPartialObject = 0x9019,
  kOpCapture = 0x901A,
  kOpGetPartialObjectEx = 0x901B,
  kOpSetObjectTime = 0x901C,
  kOpGetViewFinderData = 0x901D,
  kOpGetObjectAttributes = 0x901E,
  kOpChangeUsbProtocol = 0x901F,
  kOpGetChangedReleaseParamsList = 0x9020,
  kOpGetObjectInfoEx = 0x9021,
  kOpInitiateDirectTransfer = 0x9022,
  kOpTerminateDirectTransfer = 0x9023,
};

enum ResponseCode : std::uint16_t {
  kRspOk = 0x2001,
  kRspGeneralError = 0x2002,
  kRspSessionNotOpen = 0x2003,
  kRspInvalidTransactionId = 0x2004,
  kRspOperationNotSupported = 0x2005,
  kRspParameterNotSupported = 0x2006,
  kRspIncompleteTransfer = 0x2007,
  kRspInvalidStorageId = 0x2008,
  kRspInvalidObjectHandle = 0x2009,
  kRspDevicePropNotSupported = 0x200A,
  kRspInvalidObjectFormat = 0x200B,
  kRspStoreFull = 0x200C,
  kRspObjectWriteProtected = 0x200D,
  kRspStoreReadOnly = 0x200E,
  kRspAccessDenied = 0x200F,
  kRspNoThumbnail = 0x2010,
  kRspNoValidObjectInfo = 0x2015,
  kRspInvalidParentObject = 0x201A,
  kRspInvalidDevicePropFormat = 0x201B,
  kRspInvalidDevicePropValue = 0x201C,
  kRspInvalidParameter = 0x201D,
  kRspSessionAlreadyOpen = 0x201E,
  kRspTransactionCancelled = 0x201F,
  kRspDeviceBusy = 0x2019,
  // The maker's vendor responses.
  kRspCoverClosed = 0xA006,
  kRspNoRelease = 0xA007,
  kRspDeviceIsHot = 0xA008,
};

enum EventCode : std::uint16_t {
  kEventObjectAdded = 0x4002,
  kEventStoreRemoved = 0x4005,
  kEventCaptureComplete = 0x400D,
  kEventShutDownWarning = 0xC001,
  kEventReleaseRefused = 0xC005,
  kEventFullViewObject = 0xC008,
  kEventThumbnailObject = 0xC009,
  kEventBattery = 0xC00A,
  kEventDeviceInfoChanged = 0xC00C,
  kEventReleaseParamsChanged = 0xC00E,
};

enum DataType : std::uint16_t {
  kTypeInt8 = 0x0001,
  kTypeUInt8 = 0x0002,
  kTypeInt16 = 0x0003,
  kTypeUInt16 = 0x0004,
  kTypeInt32 = 0x0005,
  kTypeUInt32 = 0x0006,
  kTypeArrayInt8 = 0x4001,
  kTypeArrayUInt8 = 0x4002,
  kTypeArrayInt32 = 0x4005,
  kTypeArrayUInt32 = 0x4006,
  kTypeString = 0xFFFF,
};

enum FormFlag : std::uint8_t { kFormNone = 0, kFormRange = 1, kFormEnumeration = 2 };

enum ObjectFormat : std::uint16_t {
  kFormatUndefined = 0x3000,
  kFormatAssociation = 0x3001,
  kFormatText = 0x3004,
  kFormatDpof = 0x3006,
  kFormatWav = 0x3008,
  kFormatAvi = 0x300A,
  kFormatExifJpeg = 0x3801,
  kFormatRaw = 0xB101,
  kFormatFirmware = 0xBF01,
};

// Association types: a generic folder, and the ancillary data that the host
// always opens inline.
constexpr std::uint16_t kAssociationFolder = 1;
constexpr std::uint16_t kAssociationAncillary = 7;

// Attribute bits of ObjectInfoEx and of the vendor attribute word.
constexpr std::uint8_t kAttributeReadOnly = 0x01;
constexpr std::uint8_t kAttributeFolder = 0x10;
constexpr std::uint8_t kAttributeArchive = 0x20;

// Storage access capability (StorageInfo).
enum AccessCapability : std::uint16_t {
  kAccessReadWrite = 0,
  kAccessReadOnly = 1,
  kAccessReadOnlyWithDeletion = 2,
};

// Part kinds of GetPartialObjectInfo.
enum PartKind : std::uint32_t {
  kPartWhole = 0,
  kPartHeader = 1,
  kPartMovieThumbnail = 2,
  kPartRawThumbnail = 3,
};

// Vendor properties the camera's behaviour depends on.
enum VendorProperty : std::uint16_t {
  kPropBuzzer = 0xD001,
  kPropBatteryKind = 0xD002,
  kPropBatteryStatus = 0xD003,
  kPropCaptureMode = 0xD005,
  kPropCompQuality = 0xD006,
  kPropFullViewFileFormat = 0xD007,
  kPropImageSize = 0xD008,
  kPropSelfTimer = 0xD009,
  kPropTransferMode = 0xD029,
  kPropZoomPosition = 0xD02A,
  kPropImageTypes = 0xD02C,
  kPropThumbnailFrame = 0xD02D,
  kPropMaxSendBlock = 0xD02E,
  kPropMaxReceiveBlock = 0xD02F,
  kPropFirmwareVersion = 0xD031,
  kPropModelName = 0xD032,
  kPropOwnerName = 0xD033,
  kPropClock = 0xD034,
  kPropCameraOutput = 0xD036,
  kPropEZoomStartPosition = 0xD03D,
  kPropRotationSense = 0xD044,
  kPropEventEmulateMode = 0xD045,
  kPropFunctionSwitch41 = 0xD046,
  kPropFunctionSwitch40 = 0xD047,
  kPropImageDataSizes = 0xD048,
  kPropModelId = 0xD049,
  kPropNullPacket = 0xD04A,
};

// The event emulate mode in which events wait for the vendor poll.
constexpr std::uint16_t kEmulateModePolled = 7;

// Release-control properties: usable while release control is active.
constexpr bool isReleaseControlProperty(std::uint16_t code) {
  return (code >= 0xD005 && code <= 0xD021) || (code >= 0xD023 && code <= 0xD02A) || (code >= 0xD036 && code <= 0xD044);
}

}  // namespace sim::ptp
