/*
 * Forwards each DslxExp call to the usbcamdrv table and keeps three pieces of state shared by
 * these calls: the camera object, the driver's last listed ports and the descriptor chosen from
 * them. The camera object goes in front of the arguments except in the initialise, terminate and
 * listing calls and in open port, which passes the object's address instead. The driver fills the
 * object through that address, and initialise, terminate, close port and the explicit clear set it
 * back to NULL. Each listing replaces the port list as a whole, so any array handed out earlier is
 * freed at that point.
 */
#include "drivers/USBCamDrvLink.h"

#include <cstring>

#include "MacErrors.h"
#include "drivers/DriverBundles.h"
#include "drivers/PortListing.h"
#include "drivers/SlotCall.h"

namespace camlink {
namespace {

// Written by the driver through its address in open port; each forward reads it anew, so a call
// made after close port passes NULL.
dsCamObj gDSCamObj = nullptr;
// Owned by the link: its array comes from askDriverForPorts and is freed by the next listing or by
// DisposeUSBDsPortlist.
PortList gUSBDsPortlist;
// Set by copying, either from a caller's descriptor or from a list entry, so it stays valid after
// the list is freed.
dsPORTDescrip gSerectUSBPORTDesc;

// Slots 0 to 2 take no camera object; every other slot takes it first.
template <typename Fn, typename... Args>
dsERRORCODE usbForwardPlain(Fn dsbaseAPI::*slot, Args... args) {
  // An empty slot answers kDsNotOffered and a missing table kDsNoTable, and in both cases the
  // driver is not called.
  return callSlot(GetDslxUSBTablePtr(), slot, kDsNotOffered, args...);
}
template <typename Fn, typename... Args>
dsERRORCODE usbForward(Fn dsbaseAPI::*slot, Args... args) {
  // The camera object is read when the call is made, so its current value, possibly NULL, is what
  // goes first.
  return usbForwardPlain(slot, gDSCamObj, args...);
}

}  // namespace

dsbaseAPI* DslxExpGetDslrUSBAPITable() { return GetDslxUSBTablePtr(); }
dsCamObj DslxExpGetCamObj() { return gDSCamObj; }
// Only the link's copy is cleared; the driver is not told.
void DslxExpClearCamObj() { gDSCamObj = nullptr; }

dsERRORCODE DslxExpInitialCommunicate() {
  // Cleared before the driver is called, so even a failed or tableless initialise leaves no
  // earlier object behind.
  gDSCamObj = nullptr;
  return usbForwardPlain(&dsbaseAPI::initialCommunicate);
}

dsERRORCODE DslxExpTerminateCommunication() {
  // Without a table the object is left as it was; with a table it is cleared whatever the driver
  // answers.
  if (!GetDslxUSBTablePtr()) return kDsNoTable;
  dsERRORCODE status = usbForwardPlain(&dsbaseAPI::terminateCommunication);
  gDSCamObj = nullptr;
  return status;
}

dsERRORCODE DslxExpGetPluggedDeviceList(UInt32* pNumOfDevice, dsPORTDescrip* deviceList) {
  return usbForwardPlain(&dsbaseAPI::getPluggedDeviceList, pNumOfDevice, deviceList);
}
dsERRORCODE DslxExpOpenPort(const dsPORTDescrip* portData) {
  // The driver gets the address of the link's camera object so it can store the object it opens
  // there; no object is passed in front.
  return usbForwardPlain(&dsbaseAPI::dslrOpenPort, &gDSCamObj, portData);
}
dsERRORCODE DslxExpClosePort() {
  // Cleared after the driver call even when that call fails or there is no table, so later
  // forwards pass NULL.
  dsERRORCODE status = usbForward(&dsbaseAPI::dslrClosePort);
  gDSCamObj = nullptr;
  return status;
}
dsERRORCODE DslxExpOpenCameraComm(UInt16 debugFlag, dslNotificationCB notifyCB, UInt32 notifyContextH) {
  // UInt32{...} widens the 16-bit argument, as it does in the port, attribute and reset
  // forwarders; the braces forbid any narrowing.
  return usbForward(&dsbaseAPI::openCameraComm, UInt32{debugFlag}, notifyCB, notifyContextH);
}
dsERRORCODE DslxExpCloseCameraComm() { return usbForward(&dsbaseAPI::closeCameraComm); }
dsERRORCODE DslxExpGetOpenCameraPort(tPORT_DESCRIPTOR* port) { return usbForward(&dsbaseAPI::getOpenCameraPort, port); }
dsERRORCODE DslxExpGetCameraPort(UInt16 ValueSelector, UInt32 hWndParent, UInt32 modelID, tPORT_DESCRIPTOR* port) {
  return usbForward(&dsbaseAPI::getCameraPort, UInt32{ValueSelector}, hWndParent, modelID, port);
}
dsERRORCODE DslxExpGetModelDescrip(dsMODEL_DESCRIPTOR* desc) { return usbForward(&dsbaseAPI::getModelDescrip, desc); }
dsERRORCODE DslxExpGetVols(dsVOLUME_DATA* VolInfoDataPtr, UInt16* NumOfVolInfo_Ptr, UInt16* sizeOfTotal) {
  // Zeroed even when the driver is never reached; the driver never sees this pointer.
  if (sizeOfTotal) *sizeOfTotal = 0;
  return usbForward(&dsbaseAPI::getVols, VolInfoDataPtr, NumOfVolInfo_Ptr);
}
dsERRORCODE DslxExpGetDirs(const dsDIR_SUBTREE* dirSubtrees, UInt32* pFileLength) {
  return usbForward(&dsbaseAPI::getDir, dirSubtrees, pFileLength);
}
dsERRORCODE DslxExpGetFile(const char* filePath, UInt32* pFileLength) {
  return usbForward(&dsbaseAPI::getFile, filePath, pFileLength);
}
dsERRORCODE DslxExpDeleteFiles(const char* path) { return usbForward(&dsbaseAPI::deleteFiles, path); }
dsERRORCODE DslxExpDeleteVolPictures(const char* volName, dslProgressCB progress, UInt32 contextH) {
  return usbForward(&dsbaseAPI::deleteVolPictures, volName, progress, contextH);
}
dsERRORCODE DslxExpShowSettingsUI(UInt32 connH, UInt32 hWndParent) {
  return usbForward(&dsbaseAPI::showSettingsUI, connH, hWndParent);
}
dsERRORCODE DslxExpReadSetting(UInt32 tag, void* SettingDataPtr) {
  return usbForward(&dsbaseAPI::readSetting, tag, SettingDataPtr);
}
dsERRORCODE DslxExpWriteSetting(UInt32 tag, const void* SettingDataPtr) {
  return usbForward(&dsbaseAPI::writeSetting, tag, SettingDataPtr);
}
dsERRORCODE DslxExpSetNotificationCB(dslNotificationCB notifyCB, UInt32 notifyContextH) {
  return usbForward(&dsbaseAPI::setNotificationCB, notifyCB, notifyContextH);
}
dsERRORCODE DslxExpFormatVol(const char* volName, dslProgressCB progress) {
  return usbForward(&dsbaseAPI::formatVol, volName, progress);
}
dsERRORCODE DslxExpCreateDir(const char* dirPath) { return usbForward(&dsbaseAPI::createDir, dirPath); }
dsERRORCODE DslxExpRemoveDir(const char* dirPath) { return usbForward(&dsbaseAPI::removeDir, dirPath); }
dsERRORCODE DslxExpPutFile(const char* filePath, UInt32 dataLength, UInt32 offset, const void* pData) {
  return usbForward(&dsbaseAPI::putFile, filePath, dataLength, offset, pData);
}
dsERRORCODE DslxExpSetFileAttribs(const char* filePath, UInt16 attribs) {
  return usbForward(&dsbaseAPI::setFileAttribs, filePath, UInt32{attribs});
}
dsERRORCODE DslxExpSetFileTimes(const char* filePath, UInt32 fileTime) {
  return usbForward(&dsbaseAPI::setFileTimes, filePath, fileTime);
}
dsERRORCODE DslxExpReadData(void* pBuffer, UInt32 length) { return usbForward(&dsbaseAPI::dslrReadData, pBuffer, length); }
dsERRORCODE DslxExpWriteData(const void* pBuffer, UInt32 length, void* pInBuffer, UInt32 inLength) {
  return usbForward(&dsbaseAPI::dslrWriteData, pBuffer, length, pInBuffer, inLength);
}
dsERRORCODE DslxExpGetParsingHeader(const char* filePath, UInt32* pFileLength) {
  // Calls callSlot directly rather than usbForward so that an empty slot answers
  // kDsParsingHeaderNotOffered instead of kDsNotOffered; the camera object still goes first.
  return callSlot(GetDslxUSBTablePtr(), &dsbaseAPI::getParsingHeader, kDsParsingHeaderNotOffered, gDSCamObj, filePath,
                  pFileLength);
}
dsERRORCODE DslxExpReleaseControlEx(UInt32 dwControlCode, UInt32 dwSizeOfParam, void* byControlParamPtr,
                                    UInt32 dwSizeOfRetParams, void* byRetParamsPtr) {
  return usbForward(&dsbaseAPI::releaseControlEx, dwControlCode, dwSizeOfParam, byControlParamPtr, dwSizeOfRetParams,
                 byRetParamsPtr);
}
dsERRORCODE DslxExpReleaseControlGetReleasedData(UInt32 kindOfImage, UInt32 sequenceID, UInt32* pDataLength) {
  return usbForward(&dsbaseAPI::releaseControlGetReleaseData, kindOfImage, sequenceID, pDataLength);
}
dsERRORCODE DslxExpReleaseControlGetViewFinderData(UInt32* pDataLength) {
  return usbForward(&dsbaseAPI::releaseControlGetViewFinderData, pDataLength);
}
dsERRORCODE DslxExpMessageTxRx(const void* pSendData, UInt32 sizeofSendData, void* pReturnData,
                               UInt32 sizeofReturnData) {
  return usbForward(&dsbaseAPI::dslrMessageTxRx, pSendData, sizeofSendData, pReturnData, sizeofReturnData);
}
dsERRORCODE DslxExpMessageTx(const void* pSendData, UInt32 sizeofSendData, UInt32* pSizeOfReturnData) {
  return usbForward(&dsbaseAPI::dslrMessageTx, pSendData, sizeofSendData, pSizeOfReturnData);
}
dsERRORCODE DslxExpResetTransfer(UInt16 type) { return usbForward(&dsbaseAPI::dslrResetTransfer, UInt32{type}); }
dsERRORCODE DslxExpGetRemoteAPIVersion(UInt32* pRemoteAPIVersion) {
  return usbForward(&dsbaseAPI::getRemoteAPIVersion, pRemoteAPIVersion);
}
dsERRORCODE DslxExpSetDevelopParamSetting(UInt32 size, void* pDevelopParams) {
  return usbForward(&dsbaseAPI::setDevelopParamSetting, size, pDevelopParams);
}
dsERRORCODE DslxExpGetDevelopParamSetting(UInt32 size, void* pDevelopParams) {
  return usbForward(&dsbaseAPI::getDevelopParamSetting, size, pDevelopParams);
}
dsERRORCODE DslxExpSetUILock(UInt32 lockType) { return usbForward(&dsbaseAPI::setUILock, lockType); }
dsERRORCODE DslxExpResetUILock(UInt32 lockType) { return usbForward(&dsbaseAPI::resetUILock, lockType); }
dsERRORCODE DslxExpCreateDCFDir(const char* DcfDirNamePtr, char* DCFStrPtr) {
  return usbForward(&dsbaseAPI::createDCFDir, DcfDirNamePtr, DCFStrPtr);
}
dsERRORCODE DslxExpSetGammaLookupTable(UInt32 size, void* pGammaLookupTable) {
  return usbForward(&dsbaseAPI::setGammaLookupTable, size, pGammaLookupTable);
}
dsERRORCODE DslxExpGetGammaLookupTable(UInt32 size, void* pGammaLookupTable) {
  return usbForward(&dsbaseAPI::getGammaLookupTable, size, pGammaLookupTable);
}
dsERRORCODE DslxExpSetDirectWhiteBalanceSetting(UInt32 kelvin) {
  return usbForward(&dsbaseAPI::setDirectWhiteBalanceSetting, kelvin);
}
dsERRORCODE DslxExpGetDirectWhiteBalanceSetting(UInt32* pKelvin) {
  return usbForward(&dsbaseAPI::getDirectWhiteBalanceSetting, pKelvin);
}
dsERRORCODE DslxExpSetWhiteBalanceParameters(UInt32 size, void* pWhiteBalanceParams) {
  return usbForward(&dsbaseAPI::setWhiteBalanceParameters, size, pWhiteBalanceParams);
}
dsERRORCODE DslxExpGetWhiteBalanceParameters(UInt32 size, void* pWhiteBalanceParams) {
  return usbForward(&dsbaseAPI::getWhiteBalanceParameters, size, pWhiteBalanceParams);
}
dsERRORCODE DslxExpSetCustomFunctionSetting(UInt32 size, void* pCustomFunction) {
  return usbForward(&dsbaseAPI::setCustomFunctionSetting, size, pCustomFunction);
}
dsERRORCODE DslxExpGetCustomFunctionSetting(UInt32 size, void* pCustomFunction) {
  return usbForward(&dsbaseAPI::getCustomFunctionSetting, size, pCustomFunction);
}
dsERRORCODE DslxExpSetPersonalFunctionSetting(UInt32 size, void* pPersonalFunction) {
  return usbForward(&dsbaseAPI::setPersonalFunctionSetting, size, pPersonalFunction);
}
dsERRORCODE DslxExpGetPersonalFunctionSetting(UInt32 size, void* pPersonalFunction) {
  return usbForward(&dsbaseAPI::getPersonalFunctionSetting, size, pPersonalFunction);
}
dsERRORCODE DslxExpSetIPTCTagSetting(UInt32 size, void* pIPTCTag) {
  return usbForward(&dsbaseAPI::setIPTCTagSetting, size, pIPTCTag);
}
dsERRORCODE DslxExpGetIPTCTagSetting(UInt32 size, void* pIPTCTag) {
  return usbForward(&dsbaseAPI::getIPTCTagSetting, size, pIPTCTag);
}
dsERRORCODE DslxExpUSBTestFunction(UInt32 tag, void* pOutBuffer, UInt32 outLength, const void* pInBuffer,
                                   UInt32 inLength) {
  return usbForward(&dsbaseAPI::dslrTestFunction, tag, pOutBuffer, outLength, pInBuffer, inLength);
}
dsERRORCODE DslxExpCameraIdle(UInt32 type) {
  // The table is looked up only to hand answerIdle the readSetting slot; without a table the idle
  // forward answers kDsNoTable and no battery read follows.
  const dsbaseAPI* table = GetDslxUSBTablePtr();
  // The battery read gets the same camera object, and a successful idle status passes through
  // unchanged.
  return answerIdle(usbForward(&dsbaseAPI::cameraIdle, type), table ? table->readSetting : nullptr, gDSCamObj);
}
dsERRORCODE DslxExpShutDownCloseCameraComm(UInt32 connH) { return usbForward(&dsbaseAPI::shutDownCloseCameraComm, connH); }

SInt32 GetUSBPluggedDeviceList(UInt32* pNumOfDevice, dsPORTDescrip** deviceList) {
  // The new array is allocated before the old list is freed, so both exist while the driver fills
  // the new one.
  DriverListing listing = askDriverForPorts(&DslxExpGetPluggedDeviceList);
  // Every listing replaces the previous list, also one that finds nothing.
  disposePortList(gUSBDsPortlist);
  // The status of the last driver call made: the count query's, or the fill call's when an array
  // was allocated.
  SInt32 status = static_cast<SInt32>(listing.status);
  // The link takes the array even when the fill call failed, and its count is the clamped one.
  if (listing.allocated) {
    gUSBDsPortlist = listing.list;
  } else if (listing.list.count != 0) {
    status = memFullErr;  // a count with no array to hold it
  }
  // The outputs always describe the link's list, so after a failed, empty or unallocated query
  // they are 0 and NULL.
  if (pNumOfDevice) *pNumOfDevice = gUSBDsPortlist.count;
  // The pointer stays owned by the link; callers must not use it after the next listing or
  // DisposeUSBDsPortlist.
  if (deviceList) *deviceList = gUSBDsPortlist.entries;
  return status;
}

UInt32 GetUSBDsPortCount() { return gUSBDsPortlist.count; }
void DisposeUSBDsPortlist() { disposePortList(gUSBDsPortlist); }
void InitUSBPortDesc() { gSerectUSBPORTDesc = dsPORTDescrip{}; }
void SetSerectUSBPORTDesc(const dsPORTDescrip* desc) {
  // A NULL descriptor leaves the chosen one unchanged.
  if (desc) std::memcpy(&gSerectUSBPORTDesc, desc, sizeof gSerectUSBPORTDesc);
}
// Returns the link's own storage, so writing through the pointer changes the chosen descriptor.
dsPORTDescrip* GetSerectUSBPORTDesc() { return &gSerectUSBPORTDesc; }
// A negative or out-of-range item, or an empty list, leaves the chosen descriptor unchanged; item
// 1 copies entries[0].
void SetSelectUSBPORTDescByItem(SInt16 val) { selectPortItem(gUSBDsPortlist, val, gSerectUSBPORTDesc); }

}  // namespace camlink
