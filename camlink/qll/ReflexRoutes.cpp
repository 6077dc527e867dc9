/*
 * Builds one routing row per driver link by pasting each driver's prefix onto every operation
 * name, and maps port kinds 5 to 7 to those rows. It also wraps the drivers' load, start, stop,
 * unload and device-list calls so that the rest of qll names no driver directly. Each driver must
 * export every name the macro forms for its prefix. The start and stop wrappers each return the
 * status of one chosen driver and drop the others.
 */
#include "qll/ReflexRoutes.h"

#include "drivers/DriverBundles.h"
#include "drivers/FWCamDrvLink.h"
#include "drivers/FWCamDrvPLink.h"
#include "drivers/USBCamDrvLink.h"

namespace camlink {
namespace {

// The rows name every operation of the routing table; a field left NULL is an
// operation the qll interface does not route to that link.
#define CAMLINK_REFLEX_ROW(kindValue, P, shutDown, extra)                                                         \
  ReflexLink {                                                                                                    \
    .kind = kindValue, .cameraIdle = P##CameraIdle, .openPort = P##OpenPort, .closePort = P##ClosePort,           \
    .openCameraComm = P##OpenCameraComm, .closeCameraComm = P##CloseCameraComm, .shutDownCloseCameraComm = shutDown, \
    .setNotificationCB = P##SetNotificationCB, .getModelDescrip = P##GetModelDescrip, .getVols = P##GetVols,      \
    .getDirs = P##GetDirs, .getFile = P##GetFile, .getParsingHeader = P##GetParsingHeader,                        \
    .readData = P##ReadData, .resetTransfer = P##ResetTransfer, .putFile = P##PutFile,                            \
    .deleteFiles = P##DeleteFiles, .deleteVolPictures = P##DeleteVolPictures, .formatVol = P##FormatVol,          \
    .createDir = P##CreateDir, .removeDir = P##RemoveDir, .createDCFDir = P##CreateDCFDir,                        \
    .setFileAttribs = P##SetFileAttribs, .setFileTimes = P##SetFileTimes, .readSetting = P##ReadSetting,          \
    .writeSetting = P##WriteSetting, .getRemoteAPIVersion = P##GetRemoteAPIVersion, .setUILock = P##SetUILock,    \
    .resetUILock = P##ResetUILock, .showSettingsUI = P##ShowSettingsUI, .releaseControlEx = P##ReleaseControlEx,  \
    .releaseControlGetReleasedData = P##ReleaseControlGetReleasedData,                                            \
    .releaseControlGetViewFinderData = P##ReleaseControlGetViewFinderData,                                        \
    .setDirectWhiteBalance = P##SetDirectWhiteBalanceSetting,                                                     \
    .getDirectWhiteBalance = P##GetDirectWhiteBalanceSetting, .sizedSetting = {                                   \
      P##SetDevelopParamSetting, P##GetDevelopParamSetting, P##SetGammaLookupTable, P##GetGammaLookupTable,       \
      P##SetWhiteBalanceParameters, P##GetWhiteBalanceParameters, P##SetCustomFunctionSetting,                    \
      P##GetCustomFunctionSetting, P##SetPersonalFunctionSetting, P##GetPersonalFunctionSetting,                  \
      P##SetIPTCTagSetting, P##GetIPTCTagSetting, extra                                                           \
    }                                                                                                             \
  }

// Colour matrix, JPEG quality and white-balance shift: fwcamdrv's alone.
#define CAMLINK_FWCAMDRV_ONLY                                                                              \
  DslExpSetUserColorMatrix, DslExpGetUserColorMatrix, DslExpSetJpegQuality, DslExpGetJpegQuality, \
      DslExpSetWhiteBalanceShift, DslExpGetWhiteBalanceShift

// The only row with the six extra sized settings, which fill sizedSetting slots 12 to 17.
const ReflexLink kFWCamDrv = CAMLINK_REFLEX_ROW(5, DslExp, DslExpShutDownCloseCameraComm, CAMLINK_FWCAMDRV_ONLY);
// The trailing nullptr fills slot 12, and aggregate initialisation leaves slots 13 to 17 NULL.
// There is no shut-down step either.
const ReflexLink kUSBCamDrv = CAMLINK_REFLEX_ROW(6, DslxExp, nullptr, nullptr);
// Has a shut-down step like fwcamdrv, but the same NULL extra slots as usbcamdrv.
const ReflexLink kFWCamDrvP =
    CAMLINK_REFLEX_ROW(7, DslExpR240_, DslExpR240_ShutDownCloseCameraComm, nullptr);

#undef CAMLINK_FWCAMDRV_ONLY
#undef CAMLINK_REFLEX_ROW

// A failed call or a NULL list yields an empty vector. Otherwise `count` elements are copied, so
// callers keep no pointer into the driver's list.
std::vector<dsPORTDescrip> CopyList(SInt32 status, UInt32 count, const dsPORTDescrip* list) {
  if (status != 0 || list == nullptr) return {};
  return std::vector<dsPORTDescrip>(list, list + count);
}

}  // namespace

// Any kind other than 5, 6 or 7 returns NULL, which sends the caller to the API layer.
const ReflexLink* ReflexLinkFor(SInt16 kind) {
  switch (kind) {
    case 5:
      return &kFWCamDrv;
    case 6:
      return &kUSBCamDrv;
    case 7:
      return &kFWCamDrvP;
    default:
      return nullptr;
  }
}

void ClearReflexPortDescriptors() {
  InitFWPortDesc();
  InitUSBPortDesc();
}

void LoadReflexDrivers() {
  DslrBundleLoad();
  DslxUSBBundleLoad();
}

SInt32 StartReflexDrivers() {
  SInt32 status = 0;
  // Each FireWire driver is started only when its API table exists. If neither table exists,
  // status stays 0 and only usbcamdrv starts.
  if (DslExpGetDslrAPITable() != nullptr) status = SInt32(DslExpInitialCommunicate());
  if (DslExpR240_GetDslrAPITable() != nullptr) status = SInt32(DslExpR240_InitialCommunicate());
  if (status == 0) status = SInt32(DslxExpInitialCommunicate());
  return status;
}

qlError StopReflexDrivers() {
  // All three are stopped whatever each one answers. The statuses of fwcamdrv and usbcamdrv are
  // discarded.
  DslExpTerminateCommunication();
  qlError status = DslExpR240_TerminateCommunication();
  DslxExpTerminateCommunication();
  return status;
}

void UnloadReflexDrivers() {
  DslrBundleUnload();
  DslxUSBBundleUnload();
}

void DisposeReflexPortLists() {
  DisposeDsPortlist();
  DisposeUSBDsPortlist();
}

std::vector<dsPORTDescrip> PluggedFireWirePorts() {
  // The count and pointer start at 0 and NULL, so a call that sets neither yields an empty list.
  UInt32 count = 0;
  dsPORTDescrip* list = nullptr;
  SInt32 status = GetPluggedDeviceList(&count, &list);
  return CopyList(status, count, list);
}

std::vector<dsPORTDescrip> PluggedReflexUSBPorts() {
  UInt32 count = 0;
  dsPORTDescrip* list = nullptr;
  SInt32 status = GetUSBPluggedDeviceList(&count, &list);
  return CopyList(status, count, list);
}

}  // namespace camlink
