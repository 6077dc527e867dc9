// The usbcamdrv link: reflex cameras on USB. Each DslxExp forwarder calls its
// slot of the usbcamdrv table with the link's camera object first and answers
// the driver's status unchanged; an empty slot answers 7 (getParsingHeader
// 0x02000007) and a link without a table answers 3. The link also keeps the
// driver's list of connected cameras and the descriptor chosen from it.
#pragma once

#include "DriverTables.h"
#include "MacTypes.h"

namespace camlink {

dsbaseAPI* DslxExpGetDslrUSBAPITable();
// The camera object made by the last successful open port, or NULL.
dsCamObj DslxExpGetCamObj();
// Clears the camera object (the bundle load does this).
void DslxExpClearCamObj();

dsERRORCODE DslxExpInitialCommunicate();
dsERRORCODE DslxExpTerminateCommunication();
dsERRORCODE DslxExpGetPluggedDeviceList(UInt32* pNumOfDevice, dsPORTDescrip* deviceList);
dsERRORCODE DslxExpOpenPort(const dsPORTDescrip* portData);
dsERRORCODE DslxExpClosePort();
dsERRORCODE DslxExpOpenCameraComm(UInt16 debugFlag, dslNotificationCB notifyCB, UInt32 notifyContextH);
dsERRORCODE DslxExpCloseCameraComm();
dsERRORCODE DslxExpGetOpenCameraPort(tPORT_DESCRIPTOR* port);
dsERRORCODE DslxExpGetCameraPort(UInt16 ValueSelector, UInt32 hWndParent, UInt32 modelID, tPORT_DESCRIPTOR* port);
dsERRORCODE DslxExpGetModelDescrip(dsMODEL_DESCRIPTOR* desc);
// Writes 0 into *sizeOfTotal, then forwards the first two arguments.
dsERRORCODE DslxExpGetVols(dsVOLUME_DATA* VolInfoDataPtr, UInt16* NumOfVolInfo_Ptr, UInt16* sizeOfTotal);
dsERRORCODE DslxExpGetDirs(const dsDIR_SUBTREE* dirSubtrees, UInt32* pFileLength);
dsERRORCODE DslxExpGetFile(const char* filePath, UInt32* pFileLength);
dsERRORCODE DslxExpDeleteFiles(const char* path);
dsERRORCODE DslxExpDeleteVolPictures(const char* volName, dslProgressCB progress, UInt32 contextH);
dsERRORCODE DslxExpShowSettingsUI(UInt32 connH, UInt32 hWndParent);
dsERRORCODE DslxExpReadSetting(UInt32 tag, void* SettingDataPtr);
dsERRORCODE DslxExpWriteSetting(UInt32 tag, const void* SettingDataPtr);
dsERRORCODE DslxExpSetNotificationCB(dslNotificationCB notifyCB, UInt32 notifyContextH);
dsERRORCODE DslxExpFormatVol(const char* volName, dslProgressCB progress);
dsERRORCODE DslxExpCreateDir(const char* dirPath);
dsERRORCODE DslxExpRemoveDir(const char* dirPath);
dsERRORCODE DslxExpPutFile(const char* filePath, UInt32 dataLength, UInt32 offset, const void* pData);
dsERRORCODE DslxExpSetFileAttribs(const char* filePath, UInt16 attribs);
dsERRORCODE DslxExpSetFileTimes(const char* filePath, UInt32 fileTime);
dsERRORCODE DslxExpReadData(void* pBuffer, UInt32 length);
dsERRORCODE DslxExpWriteData(const void* pBuffer, UInt32 length, void* pInBuffer, UInt32 inLength);
dsERRORCODE DslxExpGetParsingHeader(const char* filePath, UInt32* pFileLength);
dsERRORCODE DslxExpReleaseControlEx(UInt32 dwControlCode, UInt32 dwSizeOfParam, void* byControlParamPtr,
                                    UInt32 dwSizeOfRetParams, void* byRetParamsPtr);
dsERRORCODE DslxExpReleaseControlGetReleasedData(UInt32 kindOfImage, UInt32 sequenceID, UInt32* pDataLength);
dsERRORCODE DslxExpReleaseControlGetViewFinderData(UInt32* pDataLength);
dsERRORCODE DslxExpMessageTxRx(const void* pSendData, UInt32 sizeofSendData, void* pReturnData,
                               UInt32 sizeofReturnData);
dsERRORCODE DslxExpMessageTx(const void* pSendData, UInt32 sizeofSendData, UInt32* pSizeOfReturnData);
dsERRORCODE DslxExpResetTransfer(UInt16 type);
dsERRORCODE DslxExpGetRemoteAPIVersion(UInt32* pRemoteAPIVersion);
dsERRORCODE DslxExpSetDevelopParamSetting(UInt32 size, void* pDevelopParams);
dsERRORCODE DslxExpGetDevelopParamSetting(UInt32 size, void* pDevelopParams);
dsERRORCODE DslxExpSetUILock(UInt32 lockType);
dsERRORCODE DslxExpResetUILock(UInt32 lockType);
dsERRORCODE DslxExpCreateDCFDir(const char* DcfDirNamePtr, char* DCFStrPtr);
dsERRORCODE DslxExpSetGammaLookupTable(UInt32 size, void* pGammaLookupTable);
dsERRORCODE DslxExpGetGammaLookupTable(UInt32 size, void* pGammaLookupTable);
dsERRORCODE DslxExpSetDirectWhiteBalanceSetting(UInt32 kelvin);
dsERRORCODE DslxExpGetDirectWhiteBalanceSetting(UInt32* pKelvin);
dsERRORCODE DslxExpSetWhiteBalanceParameters(UInt32 size, void* pWhiteBalanceParams);
dsERRORCODE DslxExpGetWhiteBalanceParameters(UInt32 size, void* pWhiteBalanceParams);
dsERRORCODE DslxExpSetCustomFunctionSetting(UInt32 size, void* pCustomFunction);
dsERRORCODE DslxExpGetCustomFunctionSetting(UInt32 size, void* pCustomFunction);
dsERRORCODE DslxExpSetPersonalFunctionSetting(UInt32 size, void* pPersonalFunction);
dsERRORCODE DslxExpGetPersonalFunctionSetting(UInt32 size, void* pPersonalFunction);
dsERRORCODE DslxExpSetIPTCTagSetting(UInt32 size, void* pIPTCTag);
dsERRORCODE DslxExpGetIPTCTagSetting(UInt32 size, void* pIPTCTag);
dsERRORCODE DslxExpUSBTestFunction(UInt32 tag, void* pOutBuffer, UInt32 outLength, const void* pInBuffer,
                                   UInt32 inLength);
// A failed idle call with a filled readSetting slot answers the status of a
// battery read instead (the battery word is dropped).
dsERRORCODE DslxExpCameraIdle(UInt32 type);
dsERRORCODE DslxExpShutDownCloseCameraComm(UInt32 connH);

// ---- The driver's list of connected cameras and the chosen descriptor.
// Asks the driver for the count, then for that many descriptors; hands out
// the link's list and its count. The second answer is clamped to the first
// count. A count query that fails or finds nothing frees the list (count 0);
// an array that cannot be had answers -108 with count 0 and no list.
SInt32 GetUSBPluggedDeviceList(UInt32* pNumOfDevice, dsPORTDescrip** deviceList);
// The entries of the current list (0 when there is none).
UInt32 GetUSBDsPortCount();
void DisposeUSBDsPortlist();
void InitUSBPortDesc();
void SetSerectUSBPORTDesc(const dsPORTDescrip* desc);
dsPORTDescrip* GetSerectUSBPORTDesc();
// Copies entry `val` (1 to the list's count) into the chosen descriptor;
// any other value copies nothing.
void SetSelectUSBPORTDescByItem(SInt16 val);

}  // namespace camlink
