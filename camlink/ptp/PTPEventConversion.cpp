/*
 * Pure conversion of PTP event codes into host events. PTPEventParamsRead gives how many
 * parameters each conversion reads. PTPEventCodeToQLEventCode rewrites the parameter words in
 * place into the host's data words and sets their byte length. PTPEventCodeToQLEventMapIdx looks
 * codes up in a fixed table for the support record's event map. The helpers fold a refusal reason,
 * a rotation code, or a battery kind and level into single words.
 */
#include "ptp/PTPEventConversion.h"

namespace camlink {
namespace {

// Vendor response codes that the release-refused event carries.
constexpr UInt16 kRspCodeCoverClosed_Vorel = 0xA006;
constexpr UInt16 kRspCodeNoRelease_Vorel = 0xA007;

constexpr UInt32 kNoRotation = 0xFFFFFFFF;
constexpr UInt32 kHostNoRotation = 0xFFFF;
constexpr UInt32 kMaxRotationCode = 3;

constexpr UInt32 kBatteryKindShift = 28;
constexpr UInt32 kMaxBatteryKind = 5;

// Only the low 16 bits are compared: no release gives 1, cover closed gives 2, and any other code
// gives 0.
UInt32 RefusalDetail(UInt32 firstParam) {
  switch (UInt16(firstParam)) {
    case kRspCodeNoRelease_Vorel:
      return 1;
    case kRspCodeCoverClosed_Vorel:
      return 2;
    default:
      return 0;
  }
}

// Codes 0 to 3 pass through, 0xFFFFFFFF becomes 0xFFFF, and any other value, such as 7, becomes 0.
UInt32 RotationCode(UInt32 firstParam) {
  if (firstParam <= kMaxRotationCode) return firstParam;
  return firstParam == kNoRotation ? kHostNoRotation : 0;
}

// Both word helpers answer the release-status event, so every event routed through them reaches
// the host as event 10.
UInt32 OneWord(UInt32 parameter[], UInt32* dataLength, UInt32 word) {
  parameter[0] = word;
  *dataLength = sizeof(UInt32);
  return kQLEventReleaseStatus;
}

UInt32 TwoWords(UInt32 parameter[], UInt32* dataLength, UInt32 word, UInt32 detail) {
  parameter[0] = word;
  parameter[1] = detail;
  *dataLength = 2 * sizeof(UInt32);
  return kQLEventReleaseStatus;
}

struct EventMapRow {
  UInt16 ptpCode;
  UInt32 index;
  UInt32 value;
};

// Codes absent from this table, such as capture complete, get -2 from the lookup.
constexpr EventMapRow kEventMap[] = {
    {kPTPEventStoreRemoved, 5, 0},   {kPTPEventVendorC001, 3, 0},         {kPTPEventReleaseRefused, 10, 0x20},
    {kPTPEventFullViewObject, 9, 2}, {kPTPEventThumbnailObject, 9, 1},    {kPTPEventBattery, 4, 0},
    {kPTPEventVendorC00B, 10, 0x40}, {kPTPEventDeviceInfoChanged, 10, 1}, {kPTPEventRotation, 10, 0},
};

}  // namespace

// These counts must match what the conversion reads: one word for refusal, rotation and the two
// object events, and two for battery (kind, then level).
UInt32 PTPEventParamsRead(UInt16 ptpCode) {
  switch (ptpCode) {
    case kPTPEventReleaseRefused:
    case kPTPEventFullViewObject:
    case kPTPEventThumbnailObject:
    case kPTPEventRotation:
      return 1;
    case kPTPEventBattery:
      return 2;
    default:
      return 0;
  }
}

UInt32 PTPBatteryWord(UInt32 kind, UInt32 level) {
  // A kind outside 1 to 5 sets no top bits, and a level other than 1 to 3 adds nothing. For
  // example, kind 2 with level 1 gives 0x20000000 + 6 = 0x20000006.
  UInt32 word = (kind >= 1 && kind <= kMaxBatteryKind) ? kind << kBatteryKindShift : 0;
  switch (level) {
    case 1:
      return word + 6;
    case 2:
      return word + 3;
    case 3:
      return word + 2;
    default:
      return word;
  }
}

UInt32 PTPEventCodeToQLEventCode(UInt16 ptpCode, UInt32 parameter[kPTPEventDataWords], UInt32* dataLength) {
  switch (ptpCode) {
    case kPTPEventStoreRemoved:
      parameter[0] = 0;
      *dataLength = sizeof(UInt32);
      return kQLEventCardRemoved;
    case kPTPEventCaptureComplete:
      return OneWord(parameter, dataLength, kReleaseWordCaptureComplete);
    case kPTPEventVendorC001:
      *dataLength = 0;
      return kQLEventC001;
    case kPTPEventReleaseRefused:
      // RefusalDetail reads parameter[0] before TwoWords overwrites it, because arguments are
      // evaluated before the call.
      return TwoWords(parameter, dataLength, kReleaseWordRefused, RefusalDetail(parameter[0]));
    case kPTPEventVendorC006:
      return OneWord(parameter, dataLength, kReleaseWordC006);
    case kPTPEventVendorC007:
      return OneWord(parameter, dataLength, kReleaseWordC007);
    case kPTPEventBattery:
      // Reads both kind and level before the first word is replaced; the second word is left as it
      // was and falls outside the 4-byte length.
      parameter[0] = PTPBatteryWord(parameter[0], parameter[1]);
      *dataLength = sizeof(UInt32);
      return kQLEventBatteryStatus;
    case kPTPEventVendorC00B:
      return OneWord(parameter, dataLength, kReleaseWordC00B);
    case kPTPEventDeviceInfoChanged:
    case kPTPEventReleaseParamsChanged:
      return OneWord(parameter, dataLength, kReleaseWordDeviceInfoChanged);
    case kPTPEventRotation:
      return TwoWords(parameter, dataLength, kReleaseWordRotation, RotationCode(parameter[0]));
    default:
      return kQLNoHostEvent;
  }
}

// The first matching row wins; a NULL output pointer is skipped.
SInt32 PTPEventCodeToQLEventMapIdx(UInt16 ptpCode, UInt32* eventMapIdx, UInt32* subCode) {
  if (subCode) *subCode = 0;
  for (const EventMapRow& row : kEventMap) {
    if (row.ptpCode != ptpCode) continue;
    if (eventMapIdx) *eventMapIdx = row.index;
    if (subCode) *subCode = row.value;
    return 0;
  }
  return -2;
}

}  // namespace camlink
