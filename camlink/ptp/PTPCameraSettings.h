// The camera's settings as the remote-API layer asks for them, so that a PTP
// camera answers like a compact one: the query, the owner name, the buzzer,
// the clock, the battery status word, the file-name prefix (which a PTP
// camera does not have) and leaving play-back. Each body works on the
// context it is given through the camera's vendor properties or a vendor
// operation.
//
// Statuses: those of the property functions (ptp/PTPDeviceProps.h), passed
// on in full; -2 from the readers for a failed read or a value of another
// type, as noted.
#pragma once

#include "MacTypes.h"
#include "remote/APIRecords.h"

namespace camlink {

struct PTPDataBlock;

// Vendor properties of the settings.
constexpr UInt16 kPropBuzzer = 0xD001;           // UINT8
constexpr UInt16 kPropBatteryKind = 0xD002;      // UINT16
constexpr UInt16 kPropBatteryStatus = 0xD003;    // UINT32
constexpr UInt16 kPropFirmwareVersion = 0xD031;  // UINT32
constexpr UInt16 kPropModelName = 0xD032;        // STR
constexpr UInt16 kPropOwnerName = 0xD033;        // AUINT8
constexpr UInt16 kPropCameraTime = 0xD034;       // UINT32, camera seconds

// Fills the query record of `capacity` bytes (the owner name runs on past
// the record): -2 without a record; -1 when the owner name cannot be read,
// -2 when the model name or the firmware version cannot; the fields filled
// before a failure stay.
SInt32 APIQueryPTP(PTPDataBlock* ptpBlockPtr, QLQueryInfo* outInfo, UInt32 capacity);
SInt32 APISetOwnerNamePTP(PTPDataBlock* ptpBlockPtr, const char* cName);
SInt32 APIGetBuzzerSettingPTP(PTPDataBlock* ptpBlockPtr, UInt32* OnOff);
SInt32 APISetBuzzerSettingPTP(PTPDataBlock* ptpBlockPtr, UInt32 OnOff);
// -2 for a missing record or a failed read, the record then untouched.
SInt32 APIGetCameraTimePTP(PTPDataBlock* ptpBlockPtr, QLTimeInfo* outInfo);
// Sends the time; the zone fields are not sent.
SInt32 APISetCameraTimePTP(PTPDataBlock* ptpBlockPtr, const QLTimeInfo* inInfo);
// The battery word: the kind (1 to 5) in bits 28 to 31, the level in the low
// bits. -2, the word untouched, when either property cannot be read.
SInt32 APIGetCurrentBatteryStatusPTP(PTPDataBlock* ptpBlockPtr, UInt32* status);
// A PTP camera has no file-name prefix: the getter hands back zero bytes, the
// setter takes the record and does nothing; nothing is sent.
SInt32 APIGetFileNamePrefixPTP(PTPDataBlock* ptpBlockPtr, void* outInfo);
SInt32 APISetFileNamePrefixPTP(PTPDataBlock* ptpBlockPtr, const void* inInfo);
SInt32 APIExitPlayBackModePTP(PTPDataBlock* ptpBlockPtr);
SInt32 APIKeepDeviceOnPTP(PTPDataBlock* ptpBlockPtr);

}  // namespace camlink
