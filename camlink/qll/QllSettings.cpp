// Settings: the tagged read and write, the direct queries, the lock of the
// camera's controls, the compact cameras' develop parameters, the settings
// window and the size-and-record settings the reflex drivers pass through.
#include <cstring>

#include "QllInterface.h"
#include "dialogs/CallerStreams.h"
#include "caminfo/CameraInfoWindow.h"
#include "dialogs/SupportBuffers.h"
#include "lib/DialogIdle.h"
#include "lib/ErrorConversion.h"
#include "qll/QllCall.h"
#include "qll/QllSettings.h"
#include "qll/ReflexRoutes.h"
#include "remote/APIRecords.h"
#include "remote/RemoteAPI.h"

namespace camlink {
namespace {

// Compact-camera tags; reflex drivers receive the host's tag unchanged.
enum SettingTag : UInt32 {
  kTagBuzzer = 1,
  kTagOwnerName = 2,
  kTagDateTime = 3,
  kTagFileNamePrefix = 4,
  kTagFirmwareVersion = 5,
  kTagBatteryStatus = 6,
  kTagRemoteAPIVersion = 7,
  kTagBodyID = 8,
  kTagFunctionInfo = 9,
};
// Reflex cameras always get lock type 15, whatever lockType the host passed.
constexpr UInt32 kReflexLockType = 15;
// The function map count is 4 for every camera kind.
constexpr UInt32 kFunctionMapNum = 4;
// Reflex drivers read function info under tag 25 instead of 9.
constexpr UInt32 kReflexTagFunctionInfo = 25;
// The owner name is copied as at most 255 characters plus a terminator, so the caller's data must
// hold 256 bytes.
constexpr std::size_t kOwnerNameMaxChars = 255;

// Turns an API status into a qlError, with 0 meaning kQLNoErr.
qlError Converted(SInt32 status) { return status != 0 ? ConvertAPIError(status) : kQLNoErr; }

// The camera's query reply in the transfer buffer; a failure zeroes the
// first word of the caller's data.
qlError QueryInto(QLQueryInfo** query, void* settingData) {
  // The reply stays in the shared transfer buffer and *query points into it.
  auto* buffer = reinterpret_cast<UInt8*>(GetTransBuffer());
  if (buffer == nullptr) return kQLResourcesUnavailable;
  *query = reinterpret_cast<QLQueryInfo*>(buffer);
  SInt32 status = APIQuery(*query, kTransBufferBytes);
  if (status != 0) {
    // On failure the first 4 bytes of settingData are zeroed, so the caller's data must hold at
    // least a UInt32.
    std::memset(settingData, 0, sizeof(UInt32));
    return ConvertAPIError(status);
  }
  return kQLNoErr;
}

qlError ReadAPISetting(UInt32 connH, UInt32 tag, void* data) {
  QLQueryInfo* query = nullptr;
  switch (tag) {
    case kTagBuzzer:
      return Converted(APIGetBuzzerSetting(static_cast<UInt32*>(data)));
    case kTagOwnerName: {
      if (qlError status = QueryInto(&query, data)) return status;
      // strnlen is bounded by the reply's owner-name room, so an unterminated name is still
      // measured safely before the 255 cap.
      std::size_t length = strnlen(query->ownerName, QueryOwnerNameBytes(kTransBufferBytes) - 1);
      if (length > kOwnerNameMaxChars) length = kOwnerNameMaxChars;
      std::memcpy(data, query->ownerName, length);
      static_cast<char*>(data)[length] = '\0';
      return kQLNoErr;
    }
    case kTagDateTime: {
      auto* time = static_cast<QLTimeInfo*>(data);
      // The time is converted even when the read failed; the status is returned afterwards.
      SInt32 status = APIGetCameraTime(time);
      ReadSettingChangeDateTimeDEToToolBox(time);
      return Converted(status);
    }
    case kTagFileNamePrefix:
      return Converted(APIGetFileNamePrefix(data));
    case kTagFirmwareVersion:
      if (qlError status = QueryInto(&query, data)) return status;
      MakeFirmVersionString(query->firmwareVersion, static_cast<char*>(data));
      return kQLNoErr;
    case kTagBatteryStatus:
      return Converted(APIGetCurrentBatteryStatus(static_cast<UInt32*>(data)));
    case kTagRemoteAPIVersion:
      // These tags go back through the exported queries, which run their own WithCamera.
      return qllGetRemoteAPIVersion(connH, static_cast<UInt32*>(data));
    case kTagBodyID:
      return qllGetCameraBodyID(connH, static_cast<UInt32*>(data));
    case kTagFunctionInfo:
      return qllGetCameraFunctionInfo(connH, data);
    default:
      return kQLNotSupported;
  }
}

qlError WriteAPISetting(UInt32 tag, void* data) {
  switch (tag) {
    case kTagBuzzer:
      // The buzzer value is read as a UInt32 from the caller's data.
      return Converted(APISetBuzzerSetting(*static_cast<UInt32*>(data)));
    case kTagOwnerName:
      return Converted(APISetOwnerName(static_cast<const char*>(data)));
    case kTagDateTime: {
      auto* time = static_cast<QLTimeInfo*>(data);
      WriteSettingChangeToolBoxToDateTimeDE(time);
      return Converted(APISetCameraTime(time));
    }
    case kTagFileNamePrefix:
      return Converted(APISetFileNamePrefix(data));
    default:
      return kQLNotSupported;
  }
}

}  // namespace

// onlyKind 0 accepts any reflex kind; non-reflex cameras and other kinds return kQLNoErr without
// touching the record.
qlError PassSizedSetting(UInt32 connH, SizedSetting which, UInt32 size, void* record, SInt16 onlyKind) {
  return WithCamera(connH, [&](SInt16 kind) -> qlError {
    const ReflexLink* link = ReflexLinkFor(kind);
    // The kind test comes before the null check, so a compact camera with a null record still gets
    // kQLNoErr.
    if (link == nullptr || (onlyKind != 0 && kind != onlyKind)) return kQLNoErr;
    if (record == nullptr) return kQLBadArgument;
    auto operation = link->sizedSetting[int(which)];
    // A driver with no operation in this slot answers kQLNotSupported.
    return operation != nullptr ? operation(size, record) : kQLNotSupported;
  });
}

}  // namespace camlink

using namespace camlink;

extern "C" {

qlError qllReadSetting(UInt32 connH, UInt32 tag, void* settingData) {
  return WithCamera(connH, [&](SInt16 kind) -> qlError {
    if (const ReflexLink* link = ReflexLinkFor(kind)) {
      // A reflex camera with null data returns kQLNoErr without calling the driver; a compact one
      // gets kQLBadArgument.
      return settingData != nullptr ? link->readSetting(tag, settingData) : kQLNoErr;
    }
    if (settingData == nullptr) return kQLBadArgument;
    return ReadAPISetting(connH, tag, settingData);
  });
}

qlError qllWriteSetting(UInt32 connH, UInt32 tag, void* settingData) {
  return WithCamera(connH, [&](SInt16 kind) -> qlError {
    if (const ReflexLink* link = ReflexLinkFor(kind)) {
      return settingData != nullptr ? link->writeSetting(tag, settingData) : kQLNoErr;
    }
    if (settingData == nullptr) return kQLBadArgument;
    return WriteAPISetting(tag, settingData);
  });
}

qlError qllGetRemoteAPIVersion(UInt32 connH, UInt32* pRemoteAPIVersion) {
  return WithCamera(connH, [&](SInt16 kind) -> qlError {
    if (pRemoteAPIVersion == nullptr) return kQLBadArgument;
    if (const ReflexLink* link = ReflexLinkFor(kind)) return link->getRemoteAPIVersion(pRemoteAPIVersion);
    QLQueryInfo* query = nullptr;
    // A failed query zeroes *pRemoteAPIVersion.
    if (qlError status = QueryInto(&query, pRemoteAPIVersion)) return status;
    *pRemoteAPIVersion = query->remoteAPIVersion;
    return kQLNoErr;
  });
}

qlError qllGetCameraBodyID(UInt32 connH, UInt32* pbodyID) {
  return WithCamera(connH, [&](SInt16 kind) -> qlError {
    if (pbodyID == nullptr) return kQLBadArgument;
    // A reflex body ID is read through qllReadSetting with tag 8, which hands that tag to the
    // driver's readSetting.
    if (IsReflexKind(kind)) return qllReadSetting(connH, kTagBodyID, pbodyID);
    return Converted(APIGetCameraBodyID(pbodyID));
  });
}

qlError qllGetCameraFunctionInfo(UInt32 connH, void* info) {
  return WithCamera(connH, [&](SInt16 kind) -> qlError {
    if (info == nullptr) return kQLBadArgument;
    if (const ReflexLink* link = ReflexLinkFor(kind)) return link->readSetting(kReflexTagFunctionInfo, info);
    return Converted(APIGetCameraFunctionInfo(static_cast<FUNCTION_INFO*>(info)));
  });
}

qlError qllGetFunctionMapNum(UInt32 connH, UInt32* pMapNum) {
  return WithCamera(connH, [&](SInt16) -> qlError {
    if (pMapNum == nullptr) return kQLBadArgument;
    *pMapNum = kFunctionMapNum;
    return kQLNoErr;
  });
}

qlError qllSetUILock(UInt32 connH, UInt32 lockType) {
  return WithCamera(connH, [&](SInt16 kind) -> qlError {
    // The host's lockType is not used for reflex cameras.
    if (const ReflexLink* link = ReflexLinkFor(kind)) return link->setUILock(kReflexLockType);
    return Converted(APISetUILock(lockType));
  });
}

qlError qllResetUILock(UInt32 connH) {
  return WithCamera(connH, [&](SInt16 kind) -> qlError {
    if (const ReflexLink* link = ReflexLinkFor(kind)) return link->resetUILock(kReflexLockType);
    return Converted(APIResetUILock());
  });
}

// Every camera kind goes through the API calls here; reflex drivers' develop parameters use the
// For210 functions below.
qlError qllSetDevelopParamSetting(UInt32 connH, qlDevelopParams* p) {
  return WithCamera(connH, [&](SInt16) -> qlError {
    if (p == nullptr) return kQLBadArgument;
    return Converted(
        APISetDevelopParamSetting(p->index, p->bValid, p->enhance, p->noiseLevel, p->colorLevel, p->contrast));
  });
}

qlError qllGetDevelopParamSetting(UInt32 connH, qlDevelopParams* p) {
  return WithCamera(connH, [&](SInt16) -> qlError {
    if (p == nullptr) return kQLBadArgument;
    return Converted(
        APIGetDevelopParamSetting(p->index, &p->bValid, &p->enhance, &p->noiseLevel, &p->colorLevel, &p->contrast));
  });
}

qlError qllShowSettingsUI(UInt32 connH, UInt32 /*hWndParent*/) {
  return WithCamera(connH, [&](SInt16 kind) -> qlError {
    if (const ReflexLink* link = ReflexLinkFor(kind)) return link->showSettingsUI(connH, 0);
    // The settings window's false result gives 1.
    return DoCameraInfoWindowFromNib() ? kQLNoErr : 1;
  });
}

// Each generated function passes 0 as onlyKind, so any reflex kind is served.
#define CAMLINK_SIZED_SETTING(function, which)                            \
  qlError function(UInt32 connH, UInt32 size, void* record) {             \
    return PassSizedSetting(connH, SizedSetting::which, size, record, 0); \
  }
CAMLINK_SIZED_SETTING(qllSetDevelopParamSettingFor210, kSetDevelopParam)
CAMLINK_SIZED_SETTING(qllGetDevelopParamSettingFor210, kGetDevelopParam)
CAMLINK_SIZED_SETTING(qllSetGammaLookupTable, kSetGammaLookupTable)
CAMLINK_SIZED_SETTING(qllGetGammaLookupTable, kGetGammaLookupTable)
CAMLINK_SIZED_SETTING(qllSetWhiteBalanceParameters, kSetWhiteBalanceParameters)
CAMLINK_SIZED_SETTING(qllGetWhiteBalanceParameters, kGetWhiteBalanceParameters)
CAMLINK_SIZED_SETTING(qllSetCustomFunctionSetting, kSetCustomFunction)
CAMLINK_SIZED_SETTING(qllGetCustomFunctionSetting, kGetCustomFunction)
CAMLINK_SIZED_SETTING(qllSetPersonalFunctionSetting, kSetPersonalFunction)
CAMLINK_SIZED_SETTING(qllGetPersonalFunctionSetting, kGetPersonalFunction)
CAMLINK_SIZED_SETTING(qllSetIPTCTagSetting, kSetIPTCTag)
CAMLINK_SIZED_SETTING(qllGetIPTCTagSetting, kGetIPTCTag)
#undef CAMLINK_SIZED_SETTING

qlError qllSetDirectWhiteBalanceSetting(UInt32 connH, UInt32 kelvin) {
  return WithCamera(connH, [&](SInt16 kind) -> qlError {
    const ReflexLink* link = ReflexLinkFor(kind);
    // Non-reflex cameras return kQLNoErr and nothing is sent.
    return link != nullptr ? link->setDirectWhiteBalance(kelvin) : kQLNoErr;
  });
}

qlError qllGetDirectWhiteBalanceSetting(UInt32 connH, UInt32* pKelvin) {
  return WithCamera(connH, [&](SInt16 kind) -> qlError {
    const ReflexLink* link = ReflexLinkFor(kind);
    // For non-reflex cameras *pKelvin is not written, yet kQLNoErr is returned; a reflex camera
    // with a null pointer gets kQLBadArgument.
    if (link == nullptr) return kQLNoErr;
    return pKelvin != nullptr ? link->getDirectWhiteBalance(pKelvin) : kQLBadArgument;
  });
}

}  // extern "C"
