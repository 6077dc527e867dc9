/*
 * Forwards each DslExp call of the FireWire reflex link to its field of the fwcamdrv table that
 * DriverBundles fills, and keeps the camera list that joins both FireWire drivers.
 * DslExpGetDslrAPITable must run first: until then the table pointer is null, and every forwarder
 * hands callSlot that null table. The table is the static one of GetDslrTablePtr, so the pointer
 * stays valid across bundle unloads, which only empty its fields. GetPluggedDeviceList rebuilds
 * the joined list on each call, and SetSelectPORTDescByItem copies one of its entries into the
 * chosen descriptor that GetSerectPORTDesc hands out.
 */
#include "drivers/FWCamDrvLink.h"

#include <cstring>
#include <limits>

#include "drivers/DriverBundles.h"
#include "drivers/FWCamDrvPLink.h"
#include "drivers/PortListing.h"
#include "drivers/SlotCall.h"

namespace camlink {
namespace {

// Null until DslExpGetDslrAPITable runs; afterwards the address of DriverBundles' static table,
// which is not owned here, so nothing in this link frees it.
dsEXPBASEAPI_FUNCTBL* gDsExpBaseAPIFuncTable = nullptr;
// The joined list, owned by the link: each GetPluggedDeviceList and each DisposeDsPortlist
// releases it, so an entries pointer handed out earlier must not be used after either call.
PortList gDsPortlist;
// The chosen descriptor is filled by copying, so it keeps its value when the joined list is
// rebuilt or disposed.
dsPORTDescrip gSerectPORTDesc;

// Passes the arguments to the field with no camera object, giving callSlot kDsNotOffered as the
// answer for an empty field. Args are deduced from the forwarder's own arguments, so their types
// are exactly what reach callSlot.
template <typename Fn, typename... Args>
dsERRORCODE forward(Fn dsEXPBASEAPI_FUNCTBL::*field, Args... args) {
  return callSlot(gDsExpBaseAPIFuncTable, field, kDsNotOffered, args...);
}

}  // namespace

// Calling it again only re-points to the same table; the returned table can have empty fields when
// the bundle's library did not load.
dsEXPBASEAPI_FUNCTBL* DslExpGetDslrAPITable() {
  gDsExpBaseAPIFuncTable = GetDslrTablePtr();
  return gDsExpBaseAPIFuncTable;
}

dsERRORCODE DslExpInitialCommunicate() { return forward(&dsEXPBASEAPI_FUNCTBL::initialCommunicate); }
dsERRORCODE DslExpTerminateCommunication() { return forward(&dsEXPBASEAPI_FUNCTBL::terminateCommunication); }

dsERRORCODE DslExpGetPluggedDeviceList(UInt32* pNumOfDevice, dsPORTDescrip* deviceList) {
  return forward(&dsEXPBASEAPI_FUNCTBL::getPluggedDeviceList, pNumOfDevice, deviceList);
}
dsERRORCODE DslExpOpenPort(const dsPORTDescrip* portData) {
  // The port, data, message, reset and test calls of this link go to the table's r210 fields.
  return forward(&dsEXPBASEAPI_FUNCTBL::r210OpenPort, portData);
}
dsERRORCODE DslExpClosePort() { return forward(&dsEXPBASEAPI_FUNCTBL::r210ClosePort); }
dsERRORCODE DslExpOpenCameraComm(UInt16 debugFlag, dslNotificationCB notifyCB, UInt32 notifyContextH) {
  // UInt32{debugFlag} widens the 16-bit flag before forwarding; the braces reject any narrowing
  // conversion.
  return forward(&dsEXPBASEAPI_FUNCTBL::openCameraComm, UInt32{debugFlag}, notifyCB, notifyContextH);
}
dsERRORCODE DslExpCloseCameraComm() { return forward(&dsEXPBASEAPI_FUNCTBL::closeCameraComm); }
dsERRORCODE DslExpGetOpenCameraPort(tPORT_DESCRIPTOR* port) {
  return forward(&dsEXPBASEAPI_FUNCTBL::getOpenCameraPort, port);
}
dsERRORCODE DslExpGetCameraPort(UInt16 ValueSelector, UInt32 hWndParent, UInt32 modelID, tPORT_DESCRIPTOR* port) {
  return forward(&dsEXPBASEAPI_FUNCTBL::getCameraPort, UInt32{ValueSelector}, hWndParent, modelID, port);
}
dsERRORCODE DslExpGetModelDescrip(dsMODEL_DESCRIPTOR* desc) {
  return forward(&dsEXPBASEAPI_FUNCTBL::getModelDescrip, desc);
}
dsERRORCODE DslExpGetVols(dsVOLUME_DATA* VolInfoDataPtr, UInt16* NumOfVolInfo_Ptr, UInt16* sizeOfTotal) {
  if (sizeOfTotal) *sizeOfTotal = 0;
  // A null sizeOfTotal is skipped; the driver never receives this pointer, so the 0 written here
  // is the only value it ever gets.
  return forward(&dsEXPBASEAPI_FUNCTBL::getVols, VolInfoDataPtr, NumOfVolInfo_Ptr);
}
dsERRORCODE DslExpGetDirs(const dsDIR_SUBTREE* dirSubtrees, UInt32* pFileLength) {
  return forward(&dsEXPBASEAPI_FUNCTBL::getDir, dirSubtrees, pFileLength);
}
dsERRORCODE DslExpGetFile(const char* filePath, UInt32* pFileLength) {
  return forward(&dsEXPBASEAPI_FUNCTBL::getFile, filePath, pFileLength);
}
dsERRORCODE DslExpDeleteFiles(const char* path) { return forward(&dsEXPBASEAPI_FUNCTBL::deleteFiles, path); }
dsERRORCODE DslExpDeleteVolPictures(const char* volName, dslProgressCB progress, UInt32 contextH) {
  return forward(&dsEXPBASEAPI_FUNCTBL::deleteVolPictures, volName, progress, contextH);
}
dsERRORCODE DslExpShowSettingsUI(UInt32 connH, UInt32 hWndParent) {
  return forward(&dsEXPBASEAPI_FUNCTBL::showSettingsUI, connH, hWndParent);
}
dsERRORCODE DslExpReadSetting(UInt32 tag, void* SettingDataPtr) {
  return forward(&dsEXPBASEAPI_FUNCTBL::readSetting, tag, SettingDataPtr);
}
dsERRORCODE DslExpWriteSetting(UInt32 tag, const void* SettingDataPtr) {
  return forward(&dsEXPBASEAPI_FUNCTBL::writeSetting, tag, SettingDataPtr);
}
dsERRORCODE DslExpSetNotificationCB(dslNotificationCB notifyCB, UInt32 notifyContextH) {
  return forward(&dsEXPBASEAPI_FUNCTBL::setNotificationCB, notifyCB, notifyContextH);
}
dsERRORCODE DslExpFormatVol(const char* volName, dslProgressCB progress) {
  return forward(&dsEXPBASEAPI_FUNCTBL::formatVol, volName, progress);
}
dsERRORCODE DslExpCreateDir(const char* dirPath) { return forward(&dsEXPBASEAPI_FUNCTBL::createDir, dirPath); }
dsERRORCODE DslExpRemoveDir(const char* dirPath) { return forward(&dsEXPBASEAPI_FUNCTBL::removeDir, dirPath); }
dsERRORCODE DslExpPutFile(const char* filePath, UInt32 dataLength, UInt32 offset, const void* pData) {
  return forward(&dsEXPBASEAPI_FUNCTBL::putFile, filePath, dataLength, offset, pData);
}
dsERRORCODE DslExpSetFileAttribs(const char* filePath, UInt16 attribs) {
  return forward(&dsEXPBASEAPI_FUNCTBL::setFileAttribs, filePath, UInt32{attribs});
}
dsERRORCODE DslExpSetFileTimes(const char* filePath, UInt32 fileTime) {
  return forward(&dsEXPBASEAPI_FUNCTBL::setFileTimes, filePath, fileTime);
}
dsERRORCODE DslExpReadData(void* pBuffer, UInt32 length) {
  return forward(&dsEXPBASEAPI_FUNCTBL::r210ReadData, pBuffer, length);
}
dsERRORCODE DslExpWriteData(const void* pBuffer, UInt32 length, void* pInBuffer, UInt32 inLength) {
  return forward(&dsEXPBASEAPI_FUNCTBL::r210WriteData, pBuffer, length, pInBuffer, inLength);
}
dsERRORCODE DslExpGetParsingHeader(const char* filePath, UInt32* pFileLength) {
  // Spelled out instead of going through forward because this field has its own answer when empty,
  // kDsParsingHeaderNotOffered.
  return callSlot(gDsExpBaseAPIFuncTable, &dsEXPBASEAPI_FUNCTBL::getParsingHeader, kDsParsingHeaderNotOffered, filePath,
                  pFileLength);
}
dsERRORCODE DslExpReleaseControlEx(UInt32 dwControlCode, UInt32 dwSizeOfParam, void* byControlParamPtr,
                                   UInt32 dwSizeOfRetParams, void* byRetParamsPtr) {
  return forward(&dsEXPBASEAPI_FUNCTBL::releaseControlEx, dwControlCode, dwSizeOfParam, byControlParamPtr,
                 dwSizeOfRetParams, byRetParamsPtr);
}
dsERRORCODE DslExpReleaseControlGetReleasedData(UInt32 kindOfImage, UInt32 sequenceID, UInt32* pDataLength) {
  return forward(&dsEXPBASEAPI_FUNCTBL::releaseControlGetReleaseData, kindOfImage, sequenceID, pDataLength);
}
dsERRORCODE DslExpReleaseControlGetViewFinderData(UInt32* pDataLength) {
  return forward(&dsEXPBASEAPI_FUNCTBL::releaseControlGetViewFinderData, pDataLength);
}
dsERRORCODE DslExpMessageTxRx(const void* pSendData, UInt32 sizeofSendData, void* pReturnData,
                              UInt32 sizeofReturnData) {
  return forward(&dsEXPBASEAPI_FUNCTBL::r210MessageTxRx, pSendData, sizeofSendData, pReturnData, sizeofReturnData);
}
dsERRORCODE DslExpMessageTx(const void* pSendData, UInt32 sizeofSendData, UInt32* pSizeOfReturnData) {
  return forward(&dsEXPBASEAPI_FUNCTBL::r210MessageTx, pSendData, sizeofSendData, pSizeOfReturnData);
}
// type is widened to UInt32 like the other 16-bit arguments of this link.
dsERRORCODE DslExpResetTransfer(UInt16 type) { return forward(&dsEXPBASEAPI_FUNCTBL::r210ResetTransfer, UInt32{type}); }
dsERRORCODE DslExpGetRemoteAPIVersion(UInt32* pRemoteAPIVersion) {
  return forward(&dsEXPBASEAPI_FUNCTBL::getRemoteAPIVersion, pRemoteAPIVersion);
}
dsERRORCODE DslExpSetDevelopParamSetting(UInt32 size, void* pDevelopParams) {
  return forward(&dsEXPBASEAPI_FUNCTBL::setDevelopParamSetting, size, pDevelopParams);
}
dsERRORCODE DslExpGetDevelopParamSetting(UInt32 size, void* pDevelopParams) {
  return forward(&dsEXPBASEAPI_FUNCTBL::getDevelopParamSetting, size, pDevelopParams);
}
dsERRORCODE DslExpSetUILock(UInt32 lockType) { return forward(&dsEXPBASEAPI_FUNCTBL::setUILock, lockType); }
dsERRORCODE DslExpResetUILock(UInt32 lockType) { return forward(&dsEXPBASEAPI_FUNCTBL::resetUILock, lockType); }
dsERRORCODE DslExpCreateDCFDir(const char* DcfDirNamePtr, char* DCFStrPtr) {
  return forward(&dsEXPBASEAPI_FUNCTBL::createDCFDir, DcfDirNamePtr, DCFStrPtr);
}
dsERRORCODE DslExpSetGammaLookupTable(UInt32 size, void* pGammaLookupTable) {
  return forward(&dsEXPBASEAPI_FUNCTBL::setGammaLookupTable, size, pGammaLookupTable);
}
dsERRORCODE DslExpGetGammaLookupTable(UInt32 size, void* pGammaLookupTable) {
  return forward(&dsEXPBASEAPI_FUNCTBL::getGammaLookupTable, size, pGammaLookupTable);
}
dsERRORCODE DslExpSetDirectWhiteBalanceSetting(UInt32 kelvin) {
  return forward(&dsEXPBASEAPI_FUNCTBL::setDirectWhiteBalanceSetting, kelvin);
}
dsERRORCODE DslExpGetDirectWhiteBalanceSetting(UInt32* pKelvin) {
  return forward(&dsEXPBASEAPI_FUNCTBL::getDirectWhiteBalanceSetting, pKelvin);
}
dsERRORCODE DslExpSetWhiteBalanceParameters(UInt32 size, void* pWhiteBalanceParams) {
  return forward(&dsEXPBASEAPI_FUNCTBL::setWhiteBalanceParameters, size, pWhiteBalanceParams);
}
dsERRORCODE DslExpGetWhiteBalanceParameters(UInt32 size, void* pWhiteBalanceParams) {
  return forward(&dsEXPBASEAPI_FUNCTBL::getWhiteBalanceParameters, size, pWhiteBalanceParams);
}
dsERRORCODE DslExpSetCustomFunctionSetting(UInt32 size, void* pCustomFunction) {
  return forward(&dsEXPBASEAPI_FUNCTBL::setCustomFunctionSetting, size, pCustomFunction);
}
dsERRORCODE DslExpGetCustomFunctionSetting(UInt32 size, void* pCustomFunction) {
  return forward(&dsEXPBASEAPI_FUNCTBL::getCustomFunctionSetting, size, pCustomFunction);
}
dsERRORCODE DslExpSetPersonalFunctionSetting(UInt32 size, void* pPersonalFunction) {
  return forward(&dsEXPBASEAPI_FUNCTBL::setPersonalFunctionSetting, size, pPersonalFunction);
}
dsERRORCODE DslExpGetPersonalFunctionSetting(UInt32 size, void* pPersonalFunction) {
  return forward(&dsEXPBASEAPI_FUNCTBL::getPersonalFunctionSetting, size, pPersonalFunction);
}
dsERRORCODE DslExpSetIPTCTagSetting(UInt32 size, void* pIPTCTag) {
  return forward(&dsEXPBASEAPI_FUNCTBL::setIPTCTagSetting, size, pIPTCTag);
}
dsERRORCODE DslExpGetIPTCTagSetting(UInt32 size, void* pIPTCTag) {
  return forward(&dsEXPBASEAPI_FUNCTBL::getIPTCTagSetting, size, pIPTCTag);
}
dsERRORCODE DslExp1394TestFunction(UInt32 tag, void* pOutBuffer, UInt32 outLength, const void* pInBuffer,
                                   UInt32 inLength) {
  return forward(&dsEXPBASEAPI_FUNCTBL::r210TestFunction, tag, pOutBuffer, outLength, pInBuffer, inLength);
}
dsERRORCODE DslExpCameraIdle(UInt32 type) {
  // The table pointer is read once, so the idle call and the readSetting field handed to
  // answerIdle come from the same table; with no table answerIdle gets a null field.
  const dsEXPBASEAPI_FUNCTBL* table = gDsExpBaseAPIFuncTable;
  return answerIdle(forward(&dsEXPBASEAPI_FUNCTBL::cameraIdle, type), table ? table->readSetting : nullptr);
}
dsERRORCODE DslExpShutDownCloseCameraComm(UInt32 connH) {
  return forward(&dsEXPBASEAPI_FUNCTBL::shutDownCloseCameraComm, connH);
}

dsERRORCODE DslExpSetUserColorMatrix(UInt32 dwSize, void* vUserColorMatrixPtr) {
  return forward(&dsEXPBASEAPI_FUNCTBL::setUserColorMatrix, dwSize, vUserColorMatrixPtr);
}
dsERRORCODE DslExpGetUserColorMatrix(UInt32 dwSize, void* vUserColorMatrixPtr) {
  return forward(&dsEXPBASEAPI_FUNCTBL::getUserColorMatrix, dwSize, vUserColorMatrixPtr);
}
dsERRORCODE DslExpSetJpegQuality(UInt32 dwSize, void* vJpegQualityPtr) {
  return forward(&dsEXPBASEAPI_FUNCTBL::setJpegQuality, dwSize, vJpegQualityPtr);
}
dsERRORCODE DslExpGetJpegQuality(UInt32 dwSize, void* vJpegQualityPtr) {
  return forward(&dsEXPBASEAPI_FUNCTBL::getJpegQuality, dwSize, vJpegQualityPtr);
}
dsERRORCODE DslExpSetWhiteBalanceShift(UInt32 dwSize, void* vWBCompPtr) {
  return forward(&dsEXPBASEAPI_FUNCTBL::setWhiteBalanceShift, dwSize, vWBCompPtr);
}
dsERRORCODE DslExpGetWhiteBalanceShift(UInt32 dwSize, void* vWBCompPtr) {
  return forward(&dsEXPBASEAPI_FUNCTBL::getWhiteBalanceShift, dwSize, vWBCompPtr);
}

// Both drivers are asked even when one of them fails. With 2 fwcamdrv devices and 3 fwcamdrvp
// devices the joined array has 5 entries: fwcamdrv's at indices 0 and 1, fwcamdrvp's at 2 to 4.
SInt32 GetPluggedDeviceList(UInt32* outnumDevice, dsPORTDescrip** dsPortlist) {
  DriverListing first = askDriverForPorts(&DslExpGetPluggedDeviceList);
  DriverListing second = askDriverForPorts(&DslExpR240_GetPluggedDeviceList);
  SInt32 status = 0;
  // Guards the sum against wrapping: counts of UInt32's maximum and 1 fail this test, so status
  // becomes -1 and no list is built.
  const bool fits = first.list.count <= std::numeric_limits<UInt32>::max() - second.list.count;
  const UInt32 total = fits ? first.list.count + second.list.count : 0;
  // The previous joined list is released on every path, so a stale array is never handed out with
  // a new count.
  disposePortList(gDsPortlist);
  if (fits && total != 0) {
    gDsPortlist.entries = newPortArray(total);
    if (gDsPortlist.entries) {
      // The count is set only once the array exists, so a failed allocation never leaves a count
      // describing a missing array.
      gDsPortlist.count = total;
      // A driver whose second call failed keeps its part zero-filled.
      if (first.status == kDsNoErr && first.allocated) {
        std::memcpy(gDsPortlist.entries, first.list.entries, first.list.count * sizeof(dsPORTDescrip));
      }
      if (second.status == kDsNoErr && second.allocated) {
        // fwcamdrvp's entries start right after fwcamdrv's count, which is reserved even when
        // fwcamdrv's copy was skipped.
        std::memcpy(gDsPortlist.entries + first.list.count, second.list.entries,
                    second.list.count * sizeof(dsPORTDescrip));
      }
    } else {
      // The previous list has already been disposed, so the caller gets -1 together with whatever
      // the disposed list leaves.
      status = -1;
    }
  } else if (!fits) {
    status = -1;
  }
  // The per-driver lists only stage the descriptors; whatever was needed has been copied, so both
  // are released on every path.
  disposePortList(first.list);
  disposePortList(second.list);
  // Either out pointer may be null; the list pointer handed out stays owned by the link.
  if (outnumDevice) *outnumDevice = gDsPortlist.count;
  if (dsPortlist) *dsPortlist = gDsPortlist.entries;
  return status;
}

UInt32 GetDsPortCount() { return gDsPortlist.count; }
void DisposeDsPortlist() { disposePortList(gDsPortlist); }
void InitFWPortDesc() { gSerectPORTDesc = dsPORTDescrip{}; }
void SetSerectPORTDesc(const dsPORTDescrip* serectPORTDesc) {
  // A null argument leaves the chosen descriptor unchanged; otherwise the whole descriptor is
  // copied byte for byte.
  if (serectPORTDesc) std::memcpy(&gSerectPORTDesc, serectPORTDesc, sizeof gSerectPORTDesc);
}
dsPORTDescrip* GetSerectPORTDesc() { return &gSerectPORTDesc; }
// Reads the current joined list, so it only finds entries after GetPluggedDeviceList and before
// the list is disposed.
void SetSelectPORTDescByItem(SInt16 val) { selectPortItem(gDsPortlist, val, gSerectPORTDesc); }

}  // namespace camlink
