/*
 * Forwards each DslExpR240 call of the fwcamdrvp link to its slot of the dsbaseAPI table that
 * DriverBundles fills, adding the link's camera object where the slot takes one.
 * DslExpR240_GetDslrAPITable must run first so the table pointer is set. DslExpR240_OpenPort hands
 * the driver the object's address, and that is the only place it can be set apart from
 * DslExpR240_InitialCommunicate, which clears it. Every later call passes the object by value as
 * its first argument, so the expected order is initialise, open the port, then the other calls.
 */
#include "drivers/FWCamDrvPLink.h"

#include <cstring>

#include "drivers/DriverBundles.h"
#include "drivers/SlotCall.h"

namespace camlink {
namespace {

// Null until DslExpR240_GetDslrAPITable runs; afterwards DriverBundles' static fwcamdrvp table,
// which DslrBundleUnload empties in place rather than freeing.
dsbaseAPI* gDsExpBaseAPIFuncTable_R240 = nullptr;
// Cleared only by the initialise call: a closed camera's object stays.
dsCamObj gDSCamObjR240 = nullptr;

// Slots 0 to 2 take no camera object; every other slot takes it first.
template <typename Fn, typename... Args>
dsERRORCODE r240ForwardPlain(Fn dsbaseAPI::*slot, Args... args) {
  // The slot receives exactly the given arguments; kDsNotOffered is what callSlot is given for an
  // empty slot.
  return callSlot(gDsExpBaseAPIFuncTable_R240, slot, kDsNotOffered, args...);
}
template <typename Fn, typename... Args>
dsERRORCODE r240Forward(Fn dsbaseAPI::*slot, Args... args) {
  // Reads gDSCamObjR240 at each call, so after a new OpenPort the later calls pass the new object;
  // a null object is passed on as it is.
  return r240ForwardPlain(slot, gDSCamObjR240, args...);
}

}  // namespace

// Repeated calls return the same address; the slots are empty when the bundle's library did not
// load.
dsbaseAPI* DslExpR240_GetDslrAPITable() {
  gDsExpBaseAPIFuncTable_R240 = GetDslrTableR240Ptr();
  return gDsExpBaseAPIFuncTable_R240;
}
// Null before the first OpenPort and after each InitialCommunicate.
dsCamObj DslExpR240_GetCamObj() { return gDSCamObjR240; }

dsERRORCODE DslExpR240_InitialCommunicate() {
  // Cleared before the driver starts, so calls made before the next OpenPort pass null and not an
  // object from an earlier session.
  gDSCamObjR240 = nullptr;
  return r240ForwardPlain(&dsbaseAPI::initialCommunicate);
}

dsERRORCODE DslExpR240_TerminateCommunication() { return r240ForwardPlain(&dsbaseAPI::terminateCommunication); }

dsERRORCODE DslExpR240_GetPluggedDeviceList(UInt32* pNumOfDevice, dsPORTDescrip* deviceList) {
  // Called without an object, so it works before any port is open; the fwcamdrv link's
  // GetPluggedDeviceList asks it for the second part of the joined list.
  return r240ForwardPlain(&dsbaseAPI::getPluggedDeviceList, pNumOfDevice, deviceList);
}
dsERRORCODE DslExpR240_OpenPort(const dsPORTDescrip* portData) {
  // The driver gets the object's address rather than its value, which lets it store the opened
  // camera's object there; the plain path is used because no object exists yet.
  return r240ForwardPlain(&dsbaseAPI::dslrOpenPort, &gDSCamObjR240, portData);
}
dsERRORCODE DslExpR240_ClosePort() { return r240Forward(&dsbaseAPI::dslrClosePort); }
dsERRORCODE DslExpR240_OpenCameraComm(UInt16 debugFlag, dslNotificationCB notifyCB, UInt32 notifyContextH) {
  // debugFlag is widened to UInt32 before forwarding, as in the fwcamdrv link.
  return r240Forward(&dsbaseAPI::openCameraComm, UInt32{debugFlag}, notifyCB, notifyContextH);
}
dsERRORCODE DslExpR240_CloseCameraComm() { return r240Forward(&dsbaseAPI::closeCameraComm); }
dsERRORCODE DslExpR240_GetOpenCameraPort(tPORT_DESCRIPTOR* port) {
  return r240Forward(&dsbaseAPI::getOpenCameraPort, port);
}
dsERRORCODE DslExpR240_GetCameraPort(UInt16 ValueSelector, UInt32 hWndParent, UInt32 modelID, tPORT_DESCRIPTOR* port) {
  return r240Forward(&dsbaseAPI::getCameraPort, UInt32{ValueSelector}, hWndParent, modelID, port);
}
dsERRORCODE DslExpR240_GetModelDescrip(dsMODEL_DESCRIPTOR* desc) { return r240Forward(&dsbaseAPI::getModelDescrip, desc); }
dsERRORCODE DslExpR240_GetVols(dsVOLUME_DATA* VolInfoDataPtr, UInt16* NumOfVolInfo_Ptr, UInt16* sizeOfTotal) {
  // As in the fwcamdrv link, the third argument is only zeroed and never forwarded to the driver.
  if (sizeOfTotal) *sizeOfTotal = 0;
  return r240Forward(&dsbaseAPI::getVols, VolInfoDataPtr, NumOfVolInfo_Ptr);
}
dsERRORCODE DslExpR240_GetDirs(const dsDIR_SUBTREE* dirSubtrees, UInt32* pFileLength) {
  return r240Forward(&dsbaseAPI::getDir, dirSubtrees, pFileLength);
}
dsERRORCODE DslExpR240_GetFile(const char* filePath, UInt32* pFileLength) {
  return r240Forward(&dsbaseAPI::getFile, filePath, pFileLength);
}
dsERRORCODE DslExpR240_DeleteFiles(const char* path) { return r240Forward(&dsbaseAPI::deleteFiles, path); }
dsERRORCODE DslExpR240_DeleteVolPictures(const char* volName, dslProgressCB progress, UInt32 contextH) {
  return r240Forward(&dsbaseAPI::deleteVolPictures, volName, progress, contextH);
}
dsERRORCODE DslExpR240_ShowSettingsUI(UInt32 connH, UInt32 hWndParent) {
  return r240Forward(&dsbaseAPI::showSettingsUI, connH, hWndParent);
}
dsERRORCODE DslExpR240_ReadSetting(UInt32 tag, void* SettingDataPtr) {
  return r240Forward(&dsbaseAPI::readSetting, tag, SettingDataPtr);
}
dsERRORCODE DslExpR240_WriteSetting(UInt32 tag, const void* SettingDataPtr) {
  return r240Forward(&dsbaseAPI::writeSetting, tag, SettingDataPtr);
}
dsERRORCODE DslExpR240_SetNotificationCB(dslNotificationCB notifyCB, UInt32 notifyContextH) {
  return r240Forward(&dsbaseAPI::setNotificationCB, notifyCB, notifyContextH);
}
dsERRORCODE DslExpR240_FormatVol(const char* volName, dslProgressCB progress) {
  return r240Forward(&dsbaseAPI::formatVol, volName, progress);
}
dsERRORCODE DslExpR240_CreateDir(const char* dirPath) { return r240Forward(&dsbaseAPI::createDir, dirPath); }
dsERRORCODE DslExpR240_RemoveDir(const char* dirPath) { return r240Forward(&dsbaseAPI::removeDir, dirPath); }
dsERRORCODE DslExpR240_PutFile(const char* filePath, UInt32 dataLength, UInt32 offset, const void* pData) {
  return r240Forward(&dsbaseAPI::putFile, filePath, dataLength, offset, pData);
}
dsERRORCODE DslExpR240_SetFileAttribs(const char* filePath, UInt16 attribs) {
  return r240Forward(&dsbaseAPI::setFileAttribs, filePath, UInt32{attribs});
}
dsERRORCODE DslExpR240_SetFileTimes(const char* filePath, UInt32 fileTime) {
  return r240Forward(&dsbaseAPI::setFileTimes, filePath, fileTime);
}
dsERRORCODE DslExpR240_ReadData(void* pBuffer, UInt32 length) {
  // The port, data, message, reset and test calls of this link go to the table's dslr slots.
  return r240Forward(&dsbaseAPI::dslrReadData, pBuffer, length);
}
dsERRORCODE DslExpR240_WriteData(const void* pBuffer, UInt32 length, void* pInBuffer, UInt32 inLength) {
  return r240Forward(&dsbaseAPI::dslrWriteData, pBuffer, length, pInBuffer, inLength);
}
dsERRORCODE DslExpR240_GetParsingHeader(const char* filePath, UInt32* pFileLength) {
  // Spelled out because this slot has its own answer when empty, kDsParsingHeaderNotOffered; the
  // camera object still goes first.
  return callSlot(gDsExpBaseAPIFuncTable_R240, &dsbaseAPI::getParsingHeader, kDsParsingHeaderNotOffered, gDSCamObjR240,
                  filePath, pFileLength);
}
dsERRORCODE DslExpR240_ReleaseControlEx(UInt32 dwControlCode, UInt32 dwSizeOfParam, void* byControlParamPtr,
                                        UInt32 dwSizeOfRetParams, void* byRetParamsPtr) {
  return r240Forward(&dsbaseAPI::releaseControlEx, dwControlCode, dwSizeOfParam, byControlParamPtr, dwSizeOfRetParams,
                 byRetParamsPtr);
}
dsERRORCODE DslExpR240_ReleaseControlGetReleasedData(UInt32 kindOfImage, UInt32 sequenceID, UInt32* pDataLength) {
  return r240Forward(&dsbaseAPI::releaseControlGetReleaseData, kindOfImage, sequenceID, pDataLength);
}
dsERRORCODE DslExpR240_ReleaseControlGetViewFinderData(UInt32* pDataLength) {
  return r240Forward(&dsbaseAPI::releaseControlGetViewFinderData, pDataLength);
}
dsERRORCODE DslExpR240_MessageTxRx(const void* pSendData, UInt32 sizeofSendData, void* pReturnData,
                                   UInt32 sizeofReturnData) {
  return r240Forward(&dsbaseAPI::dslrMessageTxRx, pSendData, sizeofSendData, pReturnData, sizeofReturnData);
}
dsERRORCODE DslExpR240_MessageTx(const void* pSendData, UInt32 sizeofSendData, UInt32* pSizeOfReturnData) {
  return r240Forward(&dsbaseAPI::dslrMessageTx, pSendData, sizeofSendData, pSizeOfReturnData);
}
// type is widened to UInt32 like the other 16-bit arguments.
dsERRORCODE DslExpR240_ResetTransfer(UInt16 type) { return r240Forward(&dsbaseAPI::dslrResetTransfer, UInt32{type}); }
dsERRORCODE DslExpR240_GetRemoteAPIVersion(UInt32* pRemoteAPIVersion) {
  return r240Forward(&dsbaseAPI::getRemoteAPIVersion, pRemoteAPIVersion);
}
dsERRORCODE DslExpR240_SetDevelopParamSetting(UInt32 size, void* pDevelopParams) {
  return r240Forward(&dsbaseAPI::setDevelopParamSetting, size, pDevelopParams);
}
dsERRORCODE DslExpR240_GetDevelopParamSetting(UInt32 size, void* pDevelopParams) {
  return r240Forward(&dsbaseAPI::getDevelopParamSetting, size, pDevelopParams);
}
dsERRORCODE DslExpR240_SetUILock(UInt32 lockType) { return r240Forward(&dsbaseAPI::setUILock, lockType); }
dsERRORCODE DslExpR240_ResetUILock(UInt32 lockType) { return r240Forward(&dsbaseAPI::resetUILock, lockType); }
dsERRORCODE DslExpR240_CreateDCFDir(const char* DcfDirNamePtr, char* DCFStrPtr) {
  return r240Forward(&dsbaseAPI::createDCFDir, DcfDirNamePtr, DCFStrPtr);
}
dsERRORCODE DslExpR240_SetGammaLookupTable(UInt32 size, void* pGammaLookupTable) {
  return r240Forward(&dsbaseAPI::setGammaLookupTable, size, pGammaLookupTable);
}
dsERRORCODE DslExpR240_GetGammaLookupTable(UInt32 size, void* pGammaLookupTable) {
  return r240Forward(&dsbaseAPI::getGammaLookupTable, size, pGammaLookupTable);
}
dsERRORCODE DslExpR240_SetDirectWhiteBalanceSetting(UInt32 kelvin) {
  return r240Forward(&dsbaseAPI::setDirectWhiteBalanceSetting, kelvin);
}
dsERRORCODE DslExpR240_GetDirectWhiteBalanceSetting(UInt32* pKelvin) {
  return r240Forward(&dsbaseAPI::getDirectWhiteBalanceSetting, pKelvin);
}
dsERRORCODE DslExpR240_SetWhiteBalanceParameters(UInt32 size, void* pWhiteBalanceParams) {
  return r240Forward(&dsbaseAPI::setWhiteBalanceParameters, size, pWhiteBalanceParams);
}
dsERRORCODE DslExpR240_GetWhiteBalanceParameters(UInt32 size, void* pWhiteBalanceParams) {
  return r240Forward(&dsbaseAPI::getWhiteBalanceParameters, size, pWhiteBalanceParams);
}
dsERRORCODE DslExpR240_SetCustomFunctionSetting(UInt32 size, void* pCustomFunction) {
  return r240Forward(&dsbaseAPI::setCustomFunctionSetting, size, pCustomFunction);
}
dsERRORCODE DslExpR240_GetCustomFunctionSetting(UInt32 size, void* pCustomFunction) {
  return r240Forward(&dsbaseAPI::getCustomFunctionSetting, size, pCustomFunction);
}
dsERRORCODE DslExpR240_SetPersonalFunctionSetting(UInt32 size, void* pPersonalFunction) {
  return r240Forward(&dsbaseAPI::setPersonalFunctionSetting, size, pPersonalFunction);
}
dsERRORCODE DslExpR240_GetPersonalFunctionSetting(UInt32 size, void* pPersonalFunction) {
  return r240Forward(&dsbaseAPI::getPersonalFunctionSetting, size, pPersonalFunction);
}
dsERRORCODE DslExpR240_SetIPTCTagSetting(UInt32 size, void* pIPTCTag) {
  return r240Forward(&dsbaseAPI::setIPTCTagSetting, size, pIPTCTag);
}
dsERRORCODE DslExpR240_GetIPTCTagSetting(UInt32 size, void* pIPTCTag) {
  return r240Forward(&dsbaseAPI::getIPTCTagSetting, size, pIPTCTag);
}
dsERRORCODE DslExpR240_1394TestFunction(UInt32 tag, void* pOutBuffer, UInt32 outLength, const void* pInBuffer,
                                        UInt32 inLength) {
  return r240Forward(&dsbaseAPI::dslrTestFunction, tag, pOutBuffer, outLength, pInBuffer, inLength);
}
dsERRORCODE DslExpR240_CameraIdle(UInt32 type) {
  // The table is read once, and answerIdle is given the camera object as well as the readSetting
  // slot, since every slot of this table past the first three takes the object first.
  const dsbaseAPI* table = gDsExpBaseAPIFuncTable_R240;
  return answerIdle(r240Forward(&dsbaseAPI::cameraIdle, type), table ? table->readSetting : nullptr, gDSCamObjR240);
}
dsERRORCODE DslExpR240_ShutDownCloseCameraComm(UInt32 connH) {
  // connH is passed after the camera object; the object itself is not cleared here.
  return r240Forward(&dsbaseAPI::shutDownCloseCameraComm, connH);
}

// The last six slots forward like the rest: the object first, then the size and the buffer.
dsERRORCODE DslExpR240_SetUserColorMatrix(UInt32 dwSize, void* vUserColorMatrixPtr) {
  return r240Forward(&dsbaseAPI::setUserColorMatrix, dwSize, vUserColorMatrixPtr);
}
dsERRORCODE DslExpR240_GetUserColorMatrix(UInt32 dwSize, void* vUserColorMatrixPtr) {
  return r240Forward(&dsbaseAPI::getUserColorMatrix, dwSize, vUserColorMatrixPtr);
}
dsERRORCODE DslExpR240_SetJpegQuality(UInt32 dwSize, void* vJpegQualityPtr) {
  return r240Forward(&dsbaseAPI::setJpegQuality, dwSize, vJpegQualityPtr);
}
dsERRORCODE DslExpR240_GetJpegQuality(UInt32 dwSize, void* vJpegQualityPtr) {
  return r240Forward(&dsbaseAPI::getJpegQuality, dwSize, vJpegQualityPtr);
}
dsERRORCODE DslExpR240_SetWhiteBalanceShift(UInt32 dwSize, void* vWBCompPtr) {
  return r240Forward(&dsbaseAPI::setWhiteBalanceShift, dwSize, vWBCompPtr);
}
dsERRORCODE DslExpR240_GetWhiteBalanceShift(UInt32 dwSize, void* vWBCompPtr) {
  return r240Forward(&dsbaseAPI::getWhiteBalanceShift, dwSize, vWBCompPtr);
}

}  // namespace camlink
