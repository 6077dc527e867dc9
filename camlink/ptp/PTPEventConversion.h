// The camera's PTP events as the host knows them: each event code becomes the
// host event code of the compact-camera protocol with its data words, and the
// function-support record's event map is built from the same codes. Pure
// tables; the poll and the capture bookkeeping are in PTPEvents.h.
#pragma once

#include "MacTypes.h"

namespace camlink {

// PTP event codes the link interprets.
constexpr UInt16 kPTPEventStoreRemoved = 0x4005;
constexpr UInt16 kPTPEventCaptureComplete = 0x400D;
constexpr UInt16 kPTPEventVendorC001 = 0xC001;
constexpr UInt16 kPTPEventReleaseRefused = 0xC005;
constexpr UInt16 kPTPEventVendorC006 = 0xC006;
constexpr UInt16 kPTPEventVendorC007 = 0xC007;
constexpr UInt16 kPTPEventFullViewObject = 0xC008;
constexpr UInt16 kPTPEventThumbnailObject = 0xC009;
constexpr UInt16 kPTPEventBattery = 0xC00A;
constexpr UInt16 kPTPEventVendorC00B = 0xC00B;
constexpr UInt16 kPTPEventDeviceInfoChanged = 0xC00C;
constexpr UInt16 kPTPEventRotation = 0xC00D;
constexpr UInt16 kPTPEventReleaseParamsChanged = 0xC00E;

// Host event codes.
constexpr UInt32 kQLEventReleaseStatus = 10;
constexpr UInt32 kQLEventThumbnailReady = 8;
constexpr UInt32 kQLEventFullViewReady = 12;
constexpr UInt32 kQLEventPlusJpegReady = 16;
constexpr UInt32 kQLEventCardRemoved = 14;
constexpr UInt32 kQLEventBatteryStatus = 0x20001;
constexpr UInt32 kQLEventC001 = 0x4000D;
// What PTPEventCodeToQLEventCode answers for an event the host never sees.
constexpr UInt32 kQLNoHostEvent = 0xFFFFFFFF;

// Words of host event 10 (kQLEventReleaseStatus).
constexpr UInt32 kReleaseWordRefused = 10;
constexpr UInt32 kReleaseWordDeviceInfoChanged = 27;
constexpr UInt32 kReleaseWordCaptureStart = 28;
constexpr UInt32 kReleaseWordCaptureComplete = 29;
constexpr UInt32 kReleaseWordC00B = 30;
constexpr UInt32 kReleaseWordRotation = 31;
constexpr UInt32 kReleaseWordC006 = 32;
constexpr UInt32 kReleaseWordC007 = 33;

// The most data words a host event carries, and the most parameters any
// conversion reads.
constexpr UInt32 kPTPEventDataWords = 2;

// The event parameters the conversion of `ptpCode` reads: a container must
// carry at least these.
UInt32 PTPEventParamsRead(UInt16 ptpCode);

// Converts one event. `parameter` holds the event's first
// PTPEventParamsRead(ptpCode) parameters in host order and receives the host
// event's data words; *dataLength receives the data's length in bytes. The
// host event code, or kQLNoHostEvent.
UInt32 PTPEventCodeToQLEventCode(UInt16 ptpCode, UInt32 parameter[kPTPEventDataWords], UInt32* dataLength);

// The battery status word of a battery kind (1 to 5, top four bits) and level.
UInt32 PTPBatteryWord(UInt32 kind, UInt32 level);

// The function-support record's event map: 0 with the map index and value of
// ptpCode, or -2 for a code without one. *subCode is set to 0 first.
SInt32 PTPEventCodeToQLEventMapIdx(UInt16 ptpCode, UInt32* eventMapIdx, UInt32* subCode);

}  // namespace camlink
