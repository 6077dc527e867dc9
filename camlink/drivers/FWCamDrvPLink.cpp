#include "drivers/FWCamDrvPLink.h"

#include <cstring>

#include "drivers/DriverBundles.h"
#include "drivers/SlotCall.h"

namespace camlink {
namespace {

dsbaseAPI* gDsExpBaseAPIFuncTable_R240 = nullptr;
// Cleared only by the initialise call: a closed camera's object stays.
dsCamObj gDSCamObjR240 = nullptr;

// Slots 0 to 2 take no camera object; every other slot takes it first.
template <typename Fn, typename... Args>
dsERRORCODE forwardPlain(Fn dsbaseAPI::*slot, Args... args) {
  return callSlot(gDsExpBaseAPIFuncTable_R240, slot, kDsNotOffered, args...);
}
template <typename Fn, typename... Args>
dsERRORCODE forward(Fn dsbaseAPI::*slot, Args... args) {
  return forwardPlain(slot, gDSCamObjR240, args...);
}

}  // namespace

dsbaseAPI* DslExpR240_GetDslrAPITable() {
  gDsExpBaseAPIFuncTable_R240 = GetDslrTableR240Ptr();
  return gDsExpBaseAPIFuncTable_R240;
}
dsCamObj DslExpR240_GetCamObj() { return gDSCamObjR240; }

dsERRORCODE DslExpR240_InitialCommunicate() {
  gDSCamObjR240 = nullptr;
  return forwardPlain(&dsbaseAPI::initialCommunicate);
}

dsERRORCODE DslExpR240_TerminateCommunication() { return forwardPlain(&dsbaseAPI::terminateCommunication); }

dsERRORCODE DslExpR240_GetPluggedDeviceList(UInt32* pNumOfDevice, dsPORTDescrip* deviceList) {
  return forwardPlain(&dsbaseAPI::getPluggedDeviceList, pNumOfDevice, deviceList);
}
dsERRORCODE DslExpR240_OpenPort(const dsPORTDescrip* portData) {
  return forwardPlain(&dsbaseAPI::dslrOpenPort, &gDSCamObjR240, portData);
}
dsERRORCODE DslExpR240_ClosePort() { return forward(&dsbaseAPI::dslrClosePort); }
dsERRORCODE DslExpR240_OpenCameraComm(UInt16 debugFlag, dslNotificationCB notifyCB, UInt32 notifyContextH) {
  return forward(&dsbaseAPI::openCameraComm, UInt32{debugFlag}, notifyCB, notifyContextH);
}
dsERRORCODE DslExpR240_CloseCameraComm() { return forward(&dsbaseAPI::closeCameraComm); }
dsERRORCODE DslExpR240_GetOpenCameraPort(tPORT_DESCRIPTOR* port) {
  return forward(&dsbaseAPI::getOpenCameraPort, port);
}
dsERRORCODE DslExpR240_GetCameraPort(UInt16 ValueSelector, UInt32 hWndParent, UInt32 modelID, tPORT_DESCRIPTOR* port) {
  return forward(&dsbaseAPI::getCameraPort, UInt32{ValueSelector}, hWndParent, modelID, port);
}
dsERRORCODE DslExpR240_GetModelDescrip(dsMODEL_DESCRIPTOR* desc) { return forward(&dsbaseAPI::getModelDescrip, desc); }
dsERRORCODE DslExpR240_GetVols(dsVOLUME_DATA* VolInfoDataPtr, UInt16* NumOfVolInfo_Ptr, UInt16* sizeOfTotal) {
  if (sizeOfTotal) *sizeOfTotal = 0;
  return forward(&dsbaseAPI::getVols, VolInfoDataPtr, NumOfVolInfo_Ptr);
}
dsERRORCODE DslExpR240_GetDirs(const dsDIR_SUBTREE* dirSubtrees, UInt32* pFileLength) {
  return forward(&dsbaseAPI::getDir, dirSubtrees, pFileLength);
}
dsERRORCODE DslExpR240_GetFile(const char* filePath, UInt32* pFileLength) {
  return forward(&dsbaseAPI::getFile, filePath, pFileLength);
}
dsERRORCODE DslExpR240_DeleteFiles(const char* path) { return forward(&dsbaseAPI::deleteFiles, path); }
dsERRORCODE DslExpR240_DeleteVolPictures(const char* volName, dslProgressCB progress, UInt32 contextH) {
  return forward(&dsbaseAPI::deleteVolPictures, volName, progress, contextH);
}
dsERRORCODE DslExpR240_ShowSettingsUI(UInt32 connH, UInt32 hWndParent) {
  return forward(&dsbaseAPI::showSettingsUI, connH, hWndParent);
}
dsERRORCODE DslExpR240_ReadSetting(UInt32 tag, void* SettingDataPtr) {
  return forward(&dsbaseAPI::readSetting, tag, SettingDataPtr);
}
dsERRORCODE DslExpR240_WriteSetting(UInt32 tag, const void* SettingDataPtr) {
  return forward(&dsbaseAPI::writeSetting, tag, SettingDataPtr);
}
dsERRORCODE DslExpR240_SetNotificationCB(dslNotificationCB notifyCB, UInt32 notifyContextH) {
  return forward(&dsbaseAPI::setNotificationCB, notifyCB, notifyContextH);
}
dsERRORCODE DslExpR240_FormatVol(const char* volName, dslProgressCB progress) {
  return forward(&dsbaseAPI::formatVol, volName, progress);
}
dsERRORCODE DslExpR240_CreateDir(const char* dirPath) { return forward(&dsbaseAPI::createDir, dirPath); }
dsERRORCODE DslExpR240_RemoveDir(const char* dirPath) { return forward(&dsbaseAPI::removeDir, dirPath); }
dsERRORCODE DslExpR240_PutFile(const char* filePath, UInt32 dataLength, UInt32 offset, const void* pData) {
  return forward(&dsbaseAPI::putFile, filePath, dataLength, offset, pData);
}
dsERRORCODE DslExpR240_SetFileAttribs(const char* filePath, UInt16 attribs) {
  return forward(&dsbaseAPI::setFileAttribs, filePath, UInt32{attribs});
}
dsERRORCODE DslExpR240_SetFileTimes(const char* filePath, UInt32 fileTime) {
  return forward(&dsbaseAPI::setFileTimes, filePath, fileTime);
}
dsERRORCODE DslExpR240_ReadData(void* pBuffer, UInt32 length) {
  return forward(&dsbaseAPI::dslrReadData, pBuffer, length);
}
dsERRORCODE DslExpR240_WriteData(const void* pBuffer, UInt32 length, void* pInBuffer, UInt32 inLength) {
  return forward(&dsbaseAPI::dslrWriteData, pBuffer, length, pInBuffer, inLength);
}
dsERRORCODE DslExpR240_GetParsingHeader(const char* filePath, UInt32* pFileLength) {
  return callSlot(gDsExpBaseAPIFuncTable_R240, &dsbaseAPI::getParsingHeader, kDsParsingHeaderNotOffered, gDSCamObjR240,
                  filePath, pFileLength);
}
dsERRORCODE DslExpR240_ReleaseControlEx(UInt32 dwControlCode, UInt32 dwSizeOfParam, void* byControlParamPtr,
                                        UInt32 dwSizeOfRetParams, void* byRetParamsPtr) {
  return forward(&dsbaseAPI::releaseControlEx, dwControlCode, dwSizeOfParam, byControlParamPtr, dwSizeOfRetParams,
                 byRetParamsPtr);
}
dsERRORCODE DslExpR240_ReleaseControlGetReleasedData(UInt32 kindOfImage, UInt32 sequenceID, UInt32* pDataLength) {
  return forward(&dsbaseAPI::releaseControlGetReleaseData, kindOfImage, sequenceID, pDataLength);
}
dsERRORCODE DslExpR240_ReleaseControlGetViewFinderData(UInt32* pDataLength) {
  return forward(&dsbaseAPI::releaseControlGetViewFinderData, pDataLength);
}
dsERRORCODE DslExpR240_MessageTxRx(const void* pSendData, UInt32 sizeofSendData, void* pReturnData,
                                   UInt32 sizeofReturnData) {
  return forward(&dsbaseAPI::dslrMessageTxRx, pSendData, sizeofSendData, pReturnData, sizeofReturnData);
}
dsERRORCODE DslExpR240_MessageTx(const void* pSendData, UInt32 sizeofSendData, UInt32* pSizeOfReturnData) {
  return forward(&dsbaseAPI::dslrMessageTx, pSendData, sizeofSendData, pSizeOfReturnData);
}
dsERRORCODE DslExpR240_ResetTransfer(UInt16 type) { return forward(&dsbaseAPI::dslrResetTransfer, UInt32{type}); }
dsERRORCODE DslExpR240_GetRemoteAPIVersion(UInt32* pRemoteAPIVersion) {
  return forward(&dsbaseAPI::getRemoteAPIVersion, pRemoteAPIVersion);
}
dsERRORCODE DslExpR240_SetDevelopParamSetting(UInt32 size, void* pDevelopParams) {
  return forward(&dsbaseAPI::setDevelopParamSetting, size, pDevelopParams);
}
dsERRORCODE DslExpR240_GetDevelopParamSetting(UInt32 size, void* pDevelopParams) {
  return forward(&dsbaseAPI::getDevelopParamSetting, size, pDevelopParams);
}
dsERRORCODE DslExpR240_SetUILock(UInt32 lockType) { return forward(&dsbaseAPI::setUILock, lockType); }
dsERRORCODE DslExpR240_ResetUILock(UInt32 lockType) { return forward(&dsbaseAPI::resetUILock, lockType); }
dsERRORCODE DslExpR240_CreateDCFDir(const char* DcfDirNamePtr, char* DCFStrPtr) {
  return forward(&dsbaseAPI::createDCFDir, DcfDirNamePtr, DCFStrPtr);
}
dsERRORCODE DslExpR240_SetGammaLookupTable(UInt32 size, void* pGammaLookupTable) {
  return forward(&dsbaseAPI::setGammaLookupTable, size, pGammaLookupTable);
}
dsERRORCODE DslExpR240_GetGammaLookupTable(UInt32 size, void* pGammaLookupTable) {
  return forward(&dsbaseAPI::getGammaLookupTable, size, pGammaLookupTable);
}
dsERRORCODE DslExpR240_SetDirectWhiteBalanceSetting(UInt32 kelvin) {
  return forward(&dsbaseAPI::setDirectWhiteBalanceSetting, kelvin);
}
dsERRORCODE DslExpR240_GetDirectWhiteBalanceSetting(UInt32* pKelvin) {
  return forward(&dsbaseAPI::getDirectWhiteBalanceSetting, pKelvin);
}
dsERRORCODE DslExpR240_SetWhiteBalanceParameters(UInt32 size, void* pWhiteBalanceParams) {
  return forward(&dsbaseAPI::setWhiteBalanceParameters, size, pWhiteBalanceParams);
}
dsERRORCODE DslExpR240_GetWhiteBalanceParameters(UInt32 size, void* pWhiteBalanceParams) {
  return forward(&dsbaseAPI::getWhiteBalanceParameters, size, pWhiteBalanceParams);
}
dsERRORCODE DslExpR240_SetCustomFunctionSetting(UInt32 size, void* pCustomFunction) {
  return forward(&dsbaseAPI::setCustomFunctionSetting, size, pCustomFunction);
}
dsERRORCODE DslExpR240_GetCustomFunctionSetting(UInt32 size, void* pCustomFunction) {
  return forward(&dsbaseAPI::getCustomFunctionSetting, size, pCustomFunction);
}
dsERRORCODE DslExpR240_SetPersonalFunctionSetting(UInt32 size, void* pPersonalFunction) {
  return forward(&dsbaseAPI::setPersonalFunctionSetting, size, pPersonalFunction);
}
dsERRORCODE DslExpR240_GetPersonalFunctionSetting(UInt32 size, void* pPersonalFunction) {
  return forward(&dsbaseAPI::getPersonalFunctionSetting, size, pPersonalFunction);
}
dsERRORCODE DslExpR240_SetIPTCTagSetting(UInt32 size, void* pIPTCTag) {
  return forward(&dsbaseAPI::setIPTCTagSetting, size, pIPTCTag);
}
dsERRORCODE DslExpR240_GetIPTCTagSetting(UInt32 size, void* pIPTCTag) {
  return forward(&dsbaseAPI::getIPTCTagSetting, size, pIPTCTag);
}
dsERRORCODE DslExpR240_1394TestFunction(UInt32 tag, void* pOutBuffer, UInt32 outLength, const void* pInBuffer,
                                        UInt32 inLength) {
  return forward(&dsbaseAPI::dslrTestFunction, tag, pOutBuffer, outLength, pInBuffer, inLength);
}
dsERRORCODE DslExpR240_CameraIdle(UInt32 type) {
  const dsbaseAPI* table = gDsExpBaseAPIFuncTable_R240;
  return answerIdle(forward(&dsbaseAPI::cameraIdle, type), table ? table->readSetting : nullptr, gDSCamObjR240);
}
dsERRORCODE DslExpR240_ShutDownCloseCameraComm(UInt32 connH) {
  return forward(&dsbaseAPI::shutDownCloseCameraComm, connH);
}

dsERRORCODE DslExpR240_SetUserColorMatrix(UInt32 dwSize, void* vUserColorMatrixPtr) {
  return forward(&dsbaseAPI::setUserColorMatrix, dwSize, vUserColorMatrixPtr);
}
dsERRORCODE DslExpR240_GetUserColorMatrix(UInt32 dwSize, void* vUserColorMatrixPtr) {
  return forward(&dsbaseAPI::getUserColorMatrix, dwSize, vUserColorMatrixPtr);
}
dsERRORCODE DslExpR240_SetJpegQuality(UInt32 dwSize, void* vJpegQualityPtr) {
  return forward(&dsbaseAPI::setJpegQuality, dwSize, vJpegQualityPtr);
}
dsERRORCODE DslExpR240_GetJpegQuality(UInt32 dwSize, void* vJpegQualityPtr) {
  return forward(&dsbaseAPI::getJpegQuality, dwSize, vJpegQualityPtr);
}
dsERRORCODE DslExpR240_SetWhiteBalanceShift(UInt32 dwSize, void* vWBCompPtr) {
  return forward(&dsbaseAPI::setWhiteBalanceShift, dwSize, vWBCompPtr);
}
dsERRORCODE DslExpR240_GetWhiteBalanceShift(UInt32 dwSize, void* vWBCompPtr) {
  return forward(&dsbaseAPI::getWhiteBalanceShift, dwSize, vWBCompPtr);
}

}  // namespace camlink
