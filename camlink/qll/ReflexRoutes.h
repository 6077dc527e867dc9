// The routing table's reflex rows: for each port kind that a driver link
// serves (5 fwcamdrv, 6 usbcamdrv, 7 fwcamdrvp) the link's operation for every
// qll function, so that a qll function routes a reflex camera with one lookup
// and one call. The links' statuses are returned unchanged.
#pragma once

#include <vector>

#include "MacTypes.h"
#include "QLErrors.h"
#include "DriverTables.h"

namespace camlink {

struct ReflexLink {
  SInt16 kind;
  dsERRORCODE (*cameraIdle)(UInt32 type);
  dsERRORCODE (*openPort)(const dsPORTDescrip* port);
  dsERRORCODE (*closePort)();
  dsERRORCODE (*openCameraComm)(UInt16 debugFlag, dslNotificationCB notifyCB, UInt32 notifyContextH);
  dsERRORCODE (*closeCameraComm)();
  // Only fwcamdrv and fwcamdrvp have a shut-down step (NULL for usbcamdrv).
  dsERRORCODE (*shutDownCloseCameraComm)(UInt32 connH);
  dsERRORCODE (*setNotificationCB)(dslNotificationCB notifyCB, UInt32 notifyContextH);
  dsERRORCODE (*getModelDescrip)(dsMODEL_DESCRIPTOR* desc);
  dsERRORCODE (*getVols)(dsVOLUME_DATA* volumes, UInt16* count, UInt16* sizeOfTotal);
  dsERRORCODE (*getDirs)(const dsDIR_SUBTREE* dirSubtrees, UInt32* length);
  dsERRORCODE (*getFile)(const char* path, UInt32* length);
  dsERRORCODE (*getParsingHeader)(const char* path, UInt32* length);
  dsERRORCODE (*readData)(void* buffer, UInt32 length);
  dsERRORCODE (*resetTransfer)(UInt16 type);
  dsERRORCODE (*putFile)(const char* path, UInt32 length, UInt32 offset, const void* data);
  dsERRORCODE (*deleteFiles)(const char* paths);
  dsERRORCODE (*deleteVolPictures)(const char* volName, dslProgressCB progress, UInt32 contextH);
  dsERRORCODE (*formatVol)(const char* volName, dslProgressCB progress);
  dsERRORCODE (*createDir)(const char* path);
  dsERRORCODE (*removeDir)(const char* path);
  dsERRORCODE (*createDCFDir)(const char* path, char* answer);
  dsERRORCODE (*setFileAttribs)(const char* paths, UInt16 attribs);
  dsERRORCODE (*setFileTimes)(const char* paths, UInt32 time);
  dsERRORCODE (*readSetting)(UInt32 tag, void* data);
  dsERRORCODE (*writeSetting)(UInt32 tag, const void* data);
  dsERRORCODE (*getRemoteAPIVersion)(UInt32* version);
  dsERRORCODE (*setUILock)(UInt32 lockType);
  dsERRORCODE (*resetUILock)(UInt32 lockType);
  dsERRORCODE (*showSettingsUI)(UInt32 connH, UInt32 hWndParent);
  dsERRORCODE (*releaseControlEx)(UInt32 code, UInt32 paramSize, void* param, UInt32 retSize, void* ret);
  dsERRORCODE (*releaseControlGetReleasedData)(UInt32 kindOfImage, UInt32 sequenceID, UInt32* length);
  dsERRORCODE (*releaseControlGetViewFinderData)(UInt32* length);
  dsERRORCODE (*setDirectWhiteBalance)(UInt32 kelvin);
  dsERRORCODE (*getDirectWhiteBalance)(UInt32* kelvin);
  // The size-and-record settings, indexed by SizedSetting; NULL where the
  // link has none (the last six are fwcamdrv's alone).
  dsERRORCODE (*sizedSetting[18])(UInt32 size, void* record);
};

// The size-and-record settings the drivers pass through.
enum class SizedSetting {
  kSetDevelopParam,
  kGetDevelopParam,
  kSetGammaLookupTable,
  kGetGammaLookupTable,
  kSetWhiteBalanceParameters,
  kGetWhiteBalanceParameters,
  kSetCustomFunction,
  kGetCustomFunction,
  kSetPersonalFunction,
  kGetPersonalFunction,
  kSetIPTCTag,
  kGetIPTCTag,
  kSetUserColorMatrix,
  kGetUserColorMatrix,
  kSetJpegQuality,
  kGetJpegQuality,
  kSetWhiteBalanceShift,
  kGetWhiteBalanceShift,
};

// The row of `kind`, or NULL for a kind the API layer serves.
const ReflexLink* ReflexLinkFor(SInt16 kind);

// ---- Start and stop of the three drivers
void ClearReflexPortDescriptors();
void LoadReflexDrivers();
// fwcamdrv's start status is replaced by fwcamdrvp's; usbcamdrv starts only
// when that is 0. The status of the last driver started.
SInt32 StartReflexDrivers();
// Stops all three; fwcamdrvp's status.
qlError StopReflexDrivers();
void UnloadReflexDrivers();
void DisposeReflexPortLists();

// ---- Device lists
// The joined list of both FireWire drivers and the usbcamdrv list; empty when
// a driver's list fails.
std::vector<dsPORTDescrip> PluggedFireWirePorts();
std::vector<dsPORTDescrip> PluggedReflexUSBPorts();

}  // namespace camlink
