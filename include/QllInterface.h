// The qll interface: the functions camlink's bundle exports for the host
// application, which binds them by name. Every function runs on the host's
// thread, one call at a time; the host's notification procedure may also be
// called on a reflex driver's thread. Statuses are the public codes of
// QLErrors.h, a driver's own status, or a Resource Manager error.
//
// Order of use: qllInitialCommunicate once; the FireWire models allowed;
// a port (device list or port choice); qllOpenCameraComm, which writes the
// connection handle; operations with the handle and qllCameraIdle
// periodically; qllCloseCameraComm; qllTerminateCommunication.
#pragma once

#include "MacTypes.h"
#include "ModelDescrip.h"
#include "QLErrors.h"
#include "QlPortDescrip.h"
#include "QllNotification.h"
#include "QllStream.h"
#include "Threads.h"

namespace camlink {

// The develop parameters of compact cameras.
struct qlDevelopParams {
  UInt32 index;  // the parameter set
  UInt32 bValid;
  SInt32 enhance;
  SInt32 noiseLevel;
  SInt32 colorLevel;
  SInt32 contrast;
  SInt32 reserved[5];
};
static_assert(sizeof(qlDevelopParams) == 44);

// The buffer qllPutFileReq writes the camera's path into holds this many bytes.
constexpr UInt32 kQllReturnedPathBytes = 1024;

}  // namespace camlink

extern "C" {

using camlink::qlDevelopParams;
using camlink::qlError;
using camlink::qllNotificationCB_X;
using camlink::qllStream;
using camlink::qlModelDescrip;
using camlink::qlPortDescrip;

// ---- Start-up, shut-down, idle, version
qlError qllInitialCommunicate();
qlError qllTerminateCommunication();
qlError qllCameraIdle(UInt32 connH);
qlError qlGestalt(UInt32 selector, SInt32* response);

// ---- Ports and device lists
qlError qllGetPluggedDeviceList(qlPortDescrip* portList, SInt16* outCount);
qlError qllGetCameraPort(UInt16 selector, UInt32 hWndParent, UInt32 modelID, qlPortDescrip* port);
void qllGetPortProductID(qlPortDescrip inPort, UInt16* outProductID);
qlError qllGetOpenCameraPort(UInt32 connH, qlPortDescrip* port);
// modelNameList: modelCount 36-byte length-prefixed names, or NULL for every model.
void qllSetFWConnectModelList(UInt16 modelCount, const void* modelNameList);

// ---- Open, close, notifications
qlError qllOpenCameraComm(qlPortDescrip* port, qllNotificationCB_X* notifyCB, UInt32 notifyContextH, UInt32* connH);
qlError qllCloseCameraComm(UInt32 connH);
qlError qllShutDownCloseCameraComm(UInt32 connH);
qlError qllFWOpenPort(UInt32 connH);
qlError qllFWClosePort(UInt32 connH);
qlError qllSetNotificationCB(UInt32 connH, qllNotificationCB_X* notifyCB, UInt32 notifyContextH);
qlError qllGetModelDescrip(UInt32 connH, qlModelDescrip* desc);

// ---- File transfers
qlError qllGetFile(UInt32 connH, const char* filePath, qllStream* streamData);
qlError qllGetJpegParsingHeader(UInt32 connH, const char* filePath, qllStream* streamData);
qlError qllPutFile(UInt32 connH, const char* filePath, qllStream* streamData);
qlError qllPutFileEx(UInt32 connH, const char* filePath, UInt32 mode, SInt32 offset,
                     qllStream* streamToReadFileDataFrom);
// retFilePath: NULL, or kQllReturnedPathBytes bytes for the camera's path.
qlError qllPutFileReq(UInt32 connH, const char* filePath, qllStream* streamData, char* retFilePath);
qlError qllOpenFile(UInt32 connH, const char* filePath, UInt32* pFileHandle);
qlError qllReadFile(UInt32 connH, UInt32 fileHandle, UInt32 readSize, qllStream* streamToReceiveFileData);
qlError qllSeekFile(UInt32 connH, UInt32 fileHandle, UInt32 offset, UInt32 from);
qlError qllCloseFile(UInt32 connH, UInt32 fileHandle);

// ---- Settings
qlError qllReadSetting(UInt32 connH, UInt32 tag, void* settingData);
qlError qllWriteSetting(UInt32 connH, UInt32 tag, void* settingData);
qlError qllGetRemoteAPIVersion(UInt32 connH, UInt32* pRemoteAPIVersion);
qlError qllGetCameraBodyID(UInt32 connH, UInt32* pbodyID);
qlError qllGetCameraFunctionInfo(UInt32 connH, void* info);
qlError qllGetFunctionMapNum(UInt32 connH, UInt32* pMapNum);
qlError qllSetUILock(UInt32 connH, UInt32 lockType);
qlError qllResetUILock(UInt32 connH);
qlError qllSetDevelopParamSetting(UInt32 connH, qlDevelopParams* pDevelopParams);
qlError qllGetDevelopParamSetting(UInt32 connH, qlDevelopParams* pDevelopParams);
qlError qllShowSettingsUI(UInt32 connH, UInt32 hWndParent);
qlError qllSetDevelopParamSettingFor210(UInt32 connH, UInt32 size, void* record);
qlError qllGetDevelopParamSettingFor210(UInt32 connH, UInt32 size, void* record);
qlError qllSetGammaLookupTable(UInt32 connH, UInt32 size, void* record);
qlError qllGetGammaLookupTable(UInt32 connH, UInt32 size, void* record);
qlError qllSetWhiteBalanceParameters(UInt32 connH, UInt32 size, void* record);
qlError qllGetWhiteBalanceParameters(UInt32 connH, UInt32 size, void* record);
qlError qllSetCustomFunctionSetting(UInt32 connH, UInt32 size, void* record);
qlError qllGetCustomFunctionSetting(UInt32 connH, UInt32 size, void* record);
qlError qllSetPersonalFunctionSetting(UInt32 connH, UInt32 size, void* record);
qlError qllGetPersonalFunctionSetting(UInt32 connH, UInt32 size, void* record);
qlError qllSetIPTCTagSetting(UInt32 connH, UInt32 size, void* record);
qlError qllGetIPTCTagSetting(UInt32 connH, UInt32 size, void* record);
qlError qllSetDirectWhiteBalanceSetting(UInt32 connH, UInt32 kelvin);
qlError qllGetDirectWhiteBalanceSetting(UInt32 connH, UInt32* pKelvin);

// ---- Volumes and folders
qlError qllGetVols(UInt32 connH, qllStream* streamData);
qlError qllGetDirs(UInt32 connH, const void* dirSubtrees, qllStream* streamData);
qlError qllFormatVol(UInt32 connH, const char* volName, ThreadEntryUPP progress, UInt32 contextH);
qlError qllDeleteVolPictures(UInt32 connH, const char* volName, ThreadEntryUPP progress, UInt32 contextH);
qlError qllCreateDir(UInt32 connH, const char* dirPath);
qlError qllCreateDCFDir(UInt32 connH, const char* dirPath, char* DCFStr);
qlError qllRemoveDir(UInt32 connH, const char* dirPath);
qlError qllDeleteFiles(UInt32 connH, const char* path);
qlError qllSetFileAttribs(UInt32 connH, const char* filePath, UInt16 attribs);
qlError qllSetFileTimes(UInt32 connH, const char* filePath, UInt32 time);

// ---- Release control and customize data
qlError qllReleaseControlEx(UInt32 connH, UInt32 controlCode, UInt32 sizeOfParam, void* pControlParam,
                            UInt32 sizeOfRetParams, void* pRetParams);
qlError qllReleaseControlGetReleasedData(UInt32 connH, UInt32 kindOfImage, UInt32 sequenceID,
                                         qllStream* streamToReceiveFileData);
qlError qllReleaseControlGetViewFinderData(UInt32 connH, qllStream* streamToReceiveFileData);
qlError qllGetCameraCustomizeSpec(UInt32 connH, qllStream* streamToReceiveCustomizeSpec);
qlError qllGetCustomizeData(UInt32 connH, UInt32 customizeID, qllStream* streamToReceiveCustomizeData);
qlError qllSetCustomizeData(UInt32 connH, UInt32 customizeID, qllStream* streamToSendCustomizeData);

// ---- The newer SDK's family
qlError qllNBKIT_GetCameraPort(UInt16 selector, UInt32 hWndParent, UInt32 PortType, UInt32 ModelID,
                               qlPortDescrip* port);
qlError qllNBKIT_OpenCameraComm(UInt32* connH, qlPortDescrip* port);
qlError qllNBKIT_SetUnregisterNotificationCB(UInt32 connH, qllNotificationCB_X* notifyCB, UInt32 notifyContextH);
// *portList: a list of *outCount entries and one zeroed entry more, which the
// caller releases with DisposePtr.
qlError qllNBKIT_GetDeviceList(qlPortDescrip** portList, SInt16* outCount);
qlError qllNBKIT_GetEntryDeviceList(qlPortDescrip** portList, SInt16* outCount);
qlError qllNBKIT_GetCustomizeSpec(UInt32 connH, void* customSpec);
void NBKIT_ConnectAllOK();
qlError qllSetUserColorMatrix(UInt32 connH, UInt32 dwSize, void* vUserColorMatrixPtr);
qlError qllGetUserColorMatrix(UInt32 connH, UInt32 dwSize, void* vUserColorMatrixPtr);
qlError qllSetJpegQuality(UInt32 connH, UInt32 dwSize, void* record);
qlError qllGetJpegQuality(UInt32 connH, UInt32 dwSize, void* record);
qlError qllSetWhiteBalanceShift(UInt32 connH, UInt32 dwSize, void* vWBCompPtr);
qlError qllGetWhiteBalanceShift(UInt32 connH, UInt32 dwSize, void* vWBCompPtr);

}  // extern "C"
