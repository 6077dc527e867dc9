#include "drivers/USBCamDrvLink.h"

#include <cstring>

#include "MacErrors.h"
#include "drivers/DriverBundles.h"
#include "drivers/PortListing.h"
#include "drivers/SlotCall.h"

namespace camlink {
namespace {

dsCamObj gDSCamObj = nullptr;
PortList gUSBDsPortlist;
dsPORTDescrip gSerectUSBPORTDesc;

// Slots 0 to 2 take no camera object; every other slot takes it first.
template <typename Fn, typename... Args>
dsERRORCODE forwardPlain(Fn dsbaseAPI::*slot, Args... args) {
  return callSlot(GetDslxUSBTablePtr(), slot, kDsNotOffered, args...);
}
template <typename Fn, typename... Args>
dsERRORCODE forward(Fn dsbaseAPI::*slot, Args... args) {
  return forwardPlain(slot, gDSCamObj, args...);
}

}  // namespace

dsbaseAPI* DslxExpGetDslrUSBAPITable() { return GetDslxUSBTablePtr(); }
dsCamObj DslxExpGetCamObj() { return gDSCamObj; }
void DslxExpClearCamObj() { gDSCamObj = nullptr; }

dsERRORCODE DslxExpInitialCommunicate() {
  gDSCamObj = nullptr;
  return forwardPlain(&dsbaseAPI::initialCommunicate);
}

dsERRORCODE DslxExpTerminateCommunication() {
  if (!GetDslxUSBTablePtr()) return kDsNoTable;
  dsERRORCODE status = forwardPlain(&dsbaseAPI::terminateCommunication);
  gDSCamObj = nullptr;
  return status;
}

dsERRORCODE DslxExpGetPluggedDeviceList(UInt32* pNumOfDevice, dsPORTDescrip* deviceList) {
  return forwardPlain(&dsbaseAPI::getPluggedDeviceList, pNumOfDevice, deviceList);
}
dsERRORCODE DslxExpOpenPort(const dsPORTDescrip* portData) {
  return forwardPlain(&dsbaseAPI::dslrOpenPort, &gDSCamObj, portData);
}
dsERRORCODE DslxExpClosePort() {
  dsERRORCODE status = forward(&dsbaseAPI::dslrClosePort);
  gDSCamObj = nullptr;
  return status;
}
dsERRORCODE DslxExpOpenCameraComm(UInt16 debugFlag, dslNotificationCB notifyCB, UInt32 notifyContextH) {
  return forward(&dsbaseAPI::openCameraComm, UInt32{debugFlag}, notifyCB, notifyContextH);
}
dsERRORCODE DslxExpCloseCameraComm() { return forward(&dsbaseAPI::closeCameraComm); }
dsERRORCODE DslxExpGetOpenCameraPort(tPORT_DESCRIPTOR* port) { return forward(&dsbaseAPI::getOpenCameraPort, port); }
dsERRORCODE DslxExpGetCameraPort(UInt16 ValueSelector, UInt32 hWndParent, UInt32 modelID, tPORT_DESCRIPTOR* port) {
  return forward(&dsbaseAPI::getCameraPort, UInt32{ValueSelector}, hWndParent, modelID, port);
}
dsERRORCODE DslxExpGetModelDescrip(dsMODEL_DESCRIPTOR* desc) { return forward(&dsbaseAPI::getModelDescrip, desc); }
dsERRORCODE DslxExpGetVols(dsVOLUME_DATA* VolInfoDataPtr, UInt16* NumOfVolInfo_Ptr, UInt16* sizeOfTotal) {
  if (sizeOfTotal) *sizeOfTotal = 0;
  return forward(&dsbaseAPI::getVols, VolInfoDataPtr, NumOfVolInfo_Ptr);
}
dsERRORCODE DslxExpGetDirs(const dsDIR_SUBTREE* dirSubtrees, UInt32* pFileLength) {
  return forward(&dsbaseAPI::getDir, dirSubtrees, pFileLength);
}
dsERRORCODE DslxExpGetFile(const char* filePath, UInt32* pFileLength) {
  return forward(&dsbaseAPI::getFile, filePath, pFileLength);
}
dsERRORCODE DslxExpDeleteFiles(const char* path) { return forward(&dsbaseAPI::deleteFiles, path); }
dsERRORCODE DslxExpDeleteVolPictures(const char* volName, dslProgressCB progress, UInt32 contextH) {
  return forward(&dsbaseAPI::deleteVolPictures, volName, progress, contextH);
}
dsERRORCODE DslxExpShowSettingsUI(UInt32 connH, UInt32 hWndParent) {
  return forward(&dsbaseAPI::showSettingsUI, connH, hWndParent);
}
dsERRORCODE DslxExpReadSetting(UInt32 tag, void* SettingDataPtr) {
  return forward(&dsbaseAPI::readSetting, tag, SettingDataPtr);
}
dsERRORCODE DslxExpWriteSetting(UInt32 tag, const void* SettingDataPtr) {
  return forward(&dsbaseAPI::writeSetting, tag, SettingDataPtr);
}
dsERRORCODE DslxExpSetNotificationCB(dslNotificationCB notifyCB, UInt32 notifyContextH) {
  return forward(&dsbaseAPI::setNotificationCB, notifyCB, notifyContextH);
}
dsERRORCODE DslxExpFormatVol(const char* volName, dslProgressCB progress) {
  return forward(&dsbaseAPI::formatVol, volName, progress);
}
dsERRORCODE DslxExpCreateDir(const char* dirPath) { return forward(&dsbaseAPI::createDir, dirPath); }
dsERRORCODE DslxExpRemoveDir(const char* dirPath) { return forward(&dsbaseAPI::removeDir, dirPath); }
dsERRORCODE DslxExpPutFile(const char* filePath, UInt32 dataLength, UInt32 offset, const void* pData) {
  return forward(&dsbaseAPI::putFile, filePath, dataLength, offset, pData);
}
dsERRORCODE DslxExpSetFileAttribs(const char* filePath, UInt16 attribs) {
  return forward(&dsbaseAPI::setFileAttribs, filePath, UInt32{attribs});
}
dsERRORCODE DslxExpSetFileTimes(const char* filePath, UInt32 fileTime) {
  return forward(&dsbaseAPI::setFileTimes, filePath, fileTime);
}
dsERRORCODE DslxExpReadData(void* pBuffer, UInt32 length) { return forward(&dsbaseAPI::dslrReadData, pBuffer, length); }
dsERRORCODE DslxExpWriteData(const void* pBuffer, UInt32 length, void* pInBuffer, UInt32 inLength) {
  return forward(&dsbaseAPI::dslrWriteData, pBuffer, length, pInBuffer, inLength);
}
dsERRORCODE DslxExpGetParsingHeader(const char* filePath, UInt32* pFileLength) {
  return callSlot(GetDslxUSBTablePtr(), &dsbaseAPI::getParsingHeader, kDsParsingHeaderNotOffered, gDSCamObj, filePath,
                  pFileLength);
}
dsERRORCODE DslxExpReleaseControlEx(UInt32 dwControlCode, UInt32 dwSizeOfParam, void* byControlParamPtr,
                                    UInt32 dwSizeOfRetParams, void* byRetParamsPtr) {
  return forward(&dsbaseAPI::releaseControlEx, dwControlCode, dwSizeOfParam, byControlParamPtr, dwSizeOfRetParams,
                 byRetParamsPtr);
}
dsERRORCODE DslxExpReleaseControlGetReleasedData(UInt32 kindOfImage, UInt32 sequenceID, UInt32* pDataLength) {
  return forward(&dsbaseAPI::releaseControlGetReleaseData, kindOfImage, sequenceID, pDataLength);
}
dsERRORCODE DslxExpReleaseControlGetViewFinderData(UInt32* pDataLength) {
  return forward(&dsbaseAPI::releaseControlGetViewFinderData, pDataLength);
}
dsERRORCODE DslxExpMessageTxRx(const void* pSendData, UInt32 sizeofSendData, void* pReturnData,
                               UInt32 sizeofReturnData) {
  return forward(&dsbaseAPI::dslrMessageTxRx, pSendData, sizeofSendData, pReturnData, sizeofReturnData);
}
dsERRORCODE DslxExpMessageTx(const void* pSendData, UInt32 sizeofSendData, UInt32* pSizeOfReturnData) {
  return forward(&dsbaseAPI::dslrMessageTx, pSendData, sizeofSendData, pSizeOfReturnData);
}
dsERRORCODE DslxExpResetTransfer(UInt16 type) { return forward(&dsbaseAPI::dslrResetTransfer, UInt32{type}); }
dsERRORCODE DslxExpGetRemoteAPIVersion(UInt32* pRemoteAPIVersion) {
  return forward(&dsbaseAPI::getRemoteAPIVersion, pRemoteAPIVersion);
}
dsERRORCODE DslxExpSetDevelopParamSetting(UInt32 size, void* pDevelopParams) {
  return forward(&dsbaseAPI::setDevelopParamSetting, size, pDevelopParams);
}
dsERRORCODE DslxExpGetDevelopParamSetting(UInt32 size, void* pDevelopParams) {
  return forward(&dsbaseAPI::getDevelopParamSetting, size, pDevelopParams);
}
dsERRORCODE DslxExpSetUILock(UInt32 lockType) { return forward(&dsbaseAPI::setUILock, lockType); }
dsERRORCODE DslxExpResetUILock(UInt32 lockType) { return forward(&dsbaseAPI::resetUILock, lockType); }
dsERRORCODE DslxExpCreateDCFDir(const char* DcfDirNamePtr, char* DCFStrPtr) {
  return forward(&dsbaseAPI::createDCFDir, DcfDirNamePtr, DCFStrPtr);
}
dsERRORCODE DslxExpSetGammaLookupTable(UInt32 size, void* pGammaLookupTable) {
  return forward(&dsbaseAPI::setGammaLookupTable, size, pGammaLookupTable);
}
dsERRORCODE DslxExpGetGammaLookupTable(UInt32 size, void* pGammaLookupTable) {
  return forward(&dsbaseAPI::getGammaLookupTable, size, pGammaLookupTable);
}
dsERRORCODE DslxExpSetDirectWhiteBalanceSetting(UInt32 kelvin) {
  return forward(&dsbaseAPI::setDirectWhiteBalanceSetting, kelvin);
}
dsERRORCODE DslxExpGetDirectWhiteBalanceSetting(UInt32* pKelvin) {
  return forward(&dsbaseAPI::getDirectWhiteBalanceSetting, pKelvin);
}
dsERRORCODE DslxExpSetWhiteBalanceParameters(UInt32 size, void* pWhiteBalanceParams) {
  return forward(&dsbaseAPI::setWhiteBalanceParameters, size, pWhiteBalanceParams);
}
dsERRORCODE DslxExpGetWhiteBalanceParameters(UInt32 size, void* pWhiteBalanceParams) {
  return forward(&dsbaseAPI::getWhiteBalanceParameters, size, pWhiteBalanceParams);
}
dsERRORCODE DslxExpSetCustomFunctionSetting(UInt32 size, void* pCustomFunction) {
  return forward(&dsbaseAPI::setCustomFunctionSetting, size, pCustomFunction);
}
dsERRORCODE DslxExpGetCustomFunctionSetting(UInt32 size, void* pCustomFunction) {
  return forward(&dsbaseAPI::getCustomFunctionSetting, size, pCustomFunction);
}
dsERRORCODE DslxExpSetPersonalFunctionSetting(UInt32 size, void* pPersonalFunction) {
  return forward(&dsbaseAPI::setPersonalFunctionSetting, size, pPersonalFunction);
}
dsERRORCODE DslxExpGetPersonalFunctionSetting(UInt32 size, void* pPersonalFunction) {
  return forward(&dsbaseAPI::getPersonalFunctionSetting, size, pPersonalFunction);
}
dsERRORCODE DslxExpSetIPTCTagSetting(UInt32 size, void* pIPTCTag) {
  return forward(&dsbaseAPI::setIPTCTagSetting, size, pIPTCTag);
}
dsERRORCODE DslxExpGetIPTCTagSetting(UInt32 size, void* pIPTCTag) {
  return forward(&dsbaseAPI::getIPTCTagSetting, size, pIPTCTag);
}
dsERRORCODE DslxExpUSBTestFunction(UInt32 tag, void* pOutBuffer, UInt32 outLength, const void* pInBuffer,
                                   UInt32 inLength) {
  return forward(&dsbaseAPI::dslrTestFunction, tag, pOutBuffer, outLength, pInBuffer, inLength);
}
dsERRORCODE DslxExpCameraIdle(UInt32 type) {
  const dsbaseAPI* table = GetDslxUSBTablePtr();
  return answerIdle(forward(&dsbaseAPI::cameraIdle, type), table ? table->readSetting : nullptr, gDSCamObj);
}
dsERRORCODE DslxExpShutDownCloseCameraComm(UInt32 connH) { return forward(&dsbaseAPI::shutDownCloseCameraComm, connH); }

SInt32 GetUSBPluggedDeviceList(UInt32* pNumOfDevice, dsPORTDescrip** deviceList) {
  DriverListing listing = askDriverForPorts(&DslxExpGetPluggedDeviceList);
  // Every listing replaces the previous list, also one that finds nothing.
  disposePortList(gUSBDsPortlist);
  SInt32 status = static_cast<SInt32>(listing.status);
  if (listing.allocated) {
    gUSBDsPortlist = listing.list;
  } else if (listing.list.count != 0) {
    status = memFullErr;  // a count with no array to hold it
  }
  if (pNumOfDevice) *pNumOfDevice = gUSBDsPortlist.count;
  if (deviceList) *deviceList = gUSBDsPortlist.entries;
  return status;
}

UInt32 GetUSBDsPortCount() { return gUSBDsPortlist.count; }
void DisposeUSBDsPortlist() { disposePortList(gUSBDsPortlist); }
void InitUSBPortDesc() { gSerectUSBPORTDesc = dsPORTDescrip{}; }
void SetSerectUSBPORTDesc(const dsPORTDescrip* desc) {
  if (desc) std::memcpy(&gSerectUSBPORTDesc, desc, sizeof gSerectUSBPORTDesc);
}
dsPORTDescrip* GetSerectUSBPORTDesc() { return &gSerectUSBPORTDesc; }
void SetSelectUSBPORTDescByItem(SInt16 val) { selectPortItem(gUSBDsPortlist, val, gSerectUSBPORTDesc); }

}  // namespace camlink
