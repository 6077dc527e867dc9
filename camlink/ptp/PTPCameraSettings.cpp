/*
 * Implements the settings calls for a PTP camera by reading and writing vendor device properties
 * through the property functions. FillSettingsEntries installs each call as an entry point. The
 * query reads the owner name, then the model name, then the firmware version, and stops at the
 * first failure. The battery word combines two properties, and the file-name prefix calls never
 * reach the camera.
 */
#include "ptp/PTPCameraSettings.h"

#include <algorithm>
#include <cstring>

#include "ptp/PTPDeviceProps.h"
#include "ptp/PTPEngine.h"
#include "ptp/PTPEntries.h"
#include "ptp/PTPMappedStatus.h"
#include "ptp/PTPOperations.h"

namespace camlink {
namespace {

// Room for the owner-name read; a longer reply is cut to this many bytes.
constexpr UInt32 kOwnerNameReadBytes = 256;
constexpr UInt32 kBatteryKindShift = 28;
constexpr UInt32 kBatteryKindLast = 5;

// The low bits of the battery word for a battery status.
UInt32 BatteryLevelBits(UInt32 status) {
  switch (status) {
    case 1:
      return 6;
    case 2:
      return 3;
    case 3:
      return 2;
    default:
      return 0;
  }
}

// Copies at most capacity - 1 characters of `text` and a terminating zero.
void CopyCut(char* out, size_t capacity, const char* text, size_t length) {
  // capacity must be at least 1. A longer text is cut: capacity 32 with length 40 copies 31
  // characters and the zero.
  size_t kept = std::min(length, capacity - 1);
  std::memcpy(out, text, kept);
  out[kept] = 0;
}

}  // namespace

SInt32 APIQueryPTP(PTPDataBlock* ptpBlockPtr, QLQueryInfo* outInfo, UInt32 capacity) {
  // A record smaller than QLQueryInfo is rejected before anything is written.
  if (!outInfo || capacity < sizeof(QLQueryInfo)) return kPTPTransportError;
  // Zeroing first means any field not reached because of a later failure reads as 0.
  std::memset(outInfo, 0, sizeof(QLQueryInfo));

  UInt8 owner[kOwnerNameReadBytes] = {};
  PTPDevicePropValueBlock block{};
  block.DataType = kPTPTypeAUINT8;
  block.Value.DevicePropertyValue_AUInt8 = {kOwnerNameReadBytes, owner};
  // The type is preset so the read fills the local buffer as bytes. A reply of any other type
  // counts as a failure.
  if (GetDevicePropValueProcess(ptpBlockPtr, &block, kPropOwnerName) != 0 || block.DataType != kPTPTypeAUINT8) {
    return kPTPBadArgument;
  }
  // itemNum is clamped to the buffer, so strnlen cannot scan past it even if the reply claims more
  // bytes.
  UInt32 ownerBytes = std::min(block.Value.DevicePropertyValue_AUInt8.itemNum, kOwnerNameReadBytes);
  // The owner name may run past the record; QueryOwnerNameBytes derives its room from capacity.
  CopyCut(outInfo->ownerName, QueryOwnerNameBytes(capacity), reinterpret_cast<const char*>(owner),
          strnlen(reinterpret_cast<const char*>(owner), ownerBytes));

  block = PTPDevicePropValueBlock{};
  block.DataType = kPTPTypeSTR;
  // No buffer is supplied, because a string reply is held inside the value block itself.
  if (GetDevicePropValueProcess(ptpBlockPtr, &block, kPropModelName) != 0 || block.DataType != kPTPTypeSTR) {
    return kPTPTransportError;
  }
  const char* model = block.Value.DevicePropertyValue_STR;
  CopyCut(outInfo->modelName, sizeof outInfo->modelName, model,
          strnlen(model, sizeof block.Value.DevicePropertyValue_STR));

  // This value comes from the context, not from a camera read.
  outInfo->remoteAPIVersion = ptpBlockPtr->RemoteAPIVer;

  UInt32 firmware = 0;
  UInt16 type = 0;
  if (ReadNumericProp(ptpBlockPtr, kPropFirmwareVersion, &firmware, &type) != 0 || type != kPTPTypeUINT32) {
    return kPTPTransportError;
  }
  outInfo->firmwareVersion = firmware;
  return 0;
}

SInt32 APISetOwnerNamePTP(PTPDataBlock* ptpBlockPtr, const char* cName) {
  if (!cName) return kPTPBadArgument;
  PTPDevicePropValueBlock block{};
  block.DataType = kPTPTypeAUINT8;
  // The terminating zero is sent too.
  block.Value.DevicePropertyValue_AUInt8 = {UInt32(std::strlen(cName) + 1),
                                            reinterpret_cast<UInt8*>(const_cast<char*>(cName))};
  return SetDevicePropValueProcess(ptpBlockPtr, &block, kPropOwnerName);
}

SInt32 APIGetBuzzerSettingPTP(PTPDataBlock* ptpBlockPtr, UInt32* OnOff) {
  if (!OnOff) return kPTPBadArgument;
  return ReadNumericProp(ptpBlockPtr, kPropBuzzer, OnOff);
}

SInt32 APISetBuzzerSettingPTP(PTPDataBlock* ptpBlockPtr, UInt32 OnOff) {
  // Sent as a UINT8 property, so only the low byte goes out: 0x101 sends 1.
  return WriteNumericProp(ptpBlockPtr, kPropBuzzer, kPTPTypeUINT8, OnOff & 0xFF);
}

SInt32 APIGetCameraTimePTP(PTPDataBlock* ptpBlockPtr, QLTimeInfo* outInfo) {
  if (!outInfo) return kPTPTransportError;
  UInt32 seconds = 0;
  UInt16 type = 0;
  if (ReadNumericProp(ptpBlockPtr, kPropCameraTime, &seconds, &type) != 0 || type != kPTPTypeUINT32) {
    return kPTPTransportError;
  }
  *outInfo = QLTimeInfo{seconds, 0, 0};
  return 0;
}

SInt32 APISetCameraTimePTP(PTPDataBlock* ptpBlockPtr, const QLTimeInfo* inInfo) {
  if (!inInfo) return kPTPTransportError;
  return WriteNumericProp(ptpBlockPtr, kPropCameraTime, kPTPTypeUINT32, inInfo->cameraTime);
}

SInt32 APIGetCurrentBatteryStatusPTP(PTPDataBlock* ptpBlockPtr, UInt32* status) {
  if (!status) return kPTPBadArgument;
  UInt32 level = 0, kind = 0;
  UInt16 levelType = 0, kindType = 0;
  if (ReadNumericProp(ptpBlockPtr, kPropBatteryStatus, &level, &levelType) != 0 || levelType != kPTPTypeUINT32 ||
      ReadNumericProp(ptpBlockPtr, kPropBatteryKind, &kind, &kindType) != 0 || kindType != kPTPTypeUINT16) {
    return kPTPTransportError;
  }
  // For example, kind 2 with status 1 gives 2 << 28 = 0x20000000, plus 6 = 0x20000006. A kind of 0
  // or above 5 leaves only the level bits.
  UInt32 word = kind >= 1 && kind <= kBatteryKindLast ? kind << kBatteryKindShift : 0;
  *status = word + BatteryLevelBits(level);
  return 0;
}

SInt32 APIGetFileNamePrefixPTP(PTPDataBlock*, void* outInfo) {
  if (!outInfo) return kPTPBadArgument;
  // Zeros kFileNamePrefixBytes bytes without using the context.
  std::memset(outInfo, 0, kFileNamePrefixBytes);
  return 0;
}

// Fails only for a null record.
SInt32 APISetFileNamePrefixPTP(PTPDataBlock*, const void* inInfo) { return inInfo ? 0 : kPTPBadArgument; }

SInt32 APIExitPlayBackModePTP(PTPDataBlock* ptpBlockPtr) {
  if (!ptpBlockPtr) return kPTPBadArgument;
  // The operation's status passes through MappedStatus before it reaches the caller.
  return MappedStatus(TerminatePlayBackMode(ptpBlockPtr));
}

SInt32 APIKeepDeviceOnPTP(PTPDataBlock* ptpBlockPtr) {
  if (!ptpBlockPtr) return kPTPBadArgument;
  return MappedStatus(KeepDeviceOn(ptpBlockPtr));
}

// Each lambda passes its arguments on to OnPTPContext together with the matching body above.
void FillSettingsEntries(PTPEntryPoints& entries) {
  entries.PTP_Query = [](QLQueryInfo* outInfo, UInt32 capacity) {
    return OnPTPContext(APIQueryPTP, outInfo, capacity);
  };
  entries.PTP_GetCameraTime = [](QLTimeInfo* outInfo) { return OnPTPContext(APIGetCameraTimePTP, outInfo); };
  entries.PTP_SetCameraTime = [](const QLTimeInfo* inInfo) { return OnPTPContext(APISetCameraTimePTP, inInfo); };
  entries.PTP_SetOwnerName = [](const char* name) { return OnPTPContext(APISetOwnerNamePTP, name); };
  entries.PTP_GetFileNamePrefix = [](void* outInfo) { return OnPTPContext(APIGetFileNamePrefixPTP, outInfo); };
  entries.PTP_SetFileNamePrefix = [](const void* inInfo) { return OnPTPContext(APISetFileNamePrefixPTP, inInfo); };
  entries.PTP_GetBuzzerSetting = [](UInt32* OnOff) { return OnPTPContext(APIGetBuzzerSettingPTP, OnOff); };
  entries.PTP_SetBuzzerSetting = [](UInt32 OnOff) { return OnPTPContext(APISetBuzzerSettingPTP, OnOff); };
  entries.PTP_GetCurrentBatteryStatus = [](UInt32* status) {
    return OnPTPContext(APIGetCurrentBatteryStatusPTP, status);
  };
  entries.PTP_ExitPlayBackMode = [] { return OnPTPContext(APIExitPlayBackModePTP); };
}

}  // namespace camlink
