// The fwcamdrv link: reflex cameras on FireWire. Each DslExp forwarder calls
// its field of the fwcamdrv table (no camera object: the driver keeps its
// camera itself) and answers the driver's status unchanged; an empty field
// answers 7 (getParsingHeader 0x02000007) and a link without a table answers
// 3. The link also keeps the list that joins the cameras of both FireWire
// drivers (fwcamdrv's, then fwcamdrvp's) and the descriptor chosen from it.
#pragma once

#include "DriverTables.h"
#include "MacTypes.h"

namespace camlink {

// Points the link at the static fwcamdrv table and returns it.
dsEXPBASEAPI_FUNCTBL* DslExpGetDslrAPITable();

dsERRORCODE DslExpInitialCommunicate();
dsERRORCODE DslExpTerminateCommunication();
dsERRORCODE DslExpGetPluggedDeviceList(UInt32* pNumOfDevice, dsPORTDescrip* deviceList);
dsERRORCODE DslExpOpenPort(const dsPORTDescrip* portData);
dsERRORCODE DslExpClosePort();
dsERRORCODE DslExpOpenCameraComm(UInt16 debugFlag, dslNotificationCB notifyCB, UInt32 notifyContextH);
dsERRORCODE DslExpCloseCameraComm();
dsERRORCODE DslExpGetOpenCameraPort(tPORT_DESCRIPTOR* port);
dsERRORCODE DslExpGetCameraPort(UInt16 ValueSelector, UInt32 hWndParent, UInt32 modelID, tPORT_DESCRIPTOR* port);
dsERRORCODE DslExpGetModelDescrip(dsMODEL_DESCRIPTOR* desc);
// Writes 0 into *sizeOfTotal, then forwards the first two arguments.
dsERRORCODE DslExpGetVols(dsVOLUME_DATA* VolInfoDataPtr, UInt16* NumOfVolInfo_Ptr, UInt16* sizeOfTotal);
dsERRORCODE DslExpGetDirs(const dsDIR_SUBTREE* dirSubtrees, UInt32* pFileLength);
dsERRORCODE DslExpGetFile(const char* filePath, UInt32* pFileLength);
dsERRORCODE DslExpDeleteFiles(const char* path);
dsERRORCODE DslExpDeleteVolPictures(const char* volName, dslProgressCB progress, UInt32 contextH);
dsERRORCODE DslExpShowSettingsUI(UInt32 connH, UInt32 hWndParent);
dsERRORCODE DslExpReadSetting(UInt32 tag, void* SettingDataPtr);
dsERRORCODE DslExpWriteSetting(UInt32 tag, const void* SettingDataPtr);
dsERRORCODE DslExpSetNotificationCB(dslNotificationCB notifyCB, UInt32 notifyContextH);
dsERRORCODE DslExpFormatVol(const char* volName, dslProgressCB progress);
dsERRORCODE DslExpCreateDir(const char* dirPath);
dsERRORCODE DslExpRemoveDir(const char* dirPath);
dsERRORCODE DslExpPutFile(const char* filePath, UInt32 dataLength, UInt32 offset, const void* pData);
dsERRORCODE DslExpSetFileAttribs(const char* filePath, UInt16 attribs);
dsERRORCODE DslExpSetFileTimes(const char* filePath, UInt32 fileTime);
dsERRORCODE DslExpReadData(void* pBuffer, UInt32 length);
dsERRORCODE DslExpWriteData(const void* pBuffer, UInt32 length, void* pInBuffer, UInt32 inLength);
dsERRORCODE DslExpGetParsingHeader(const char* filePath, UInt32* pFileLength);
dsERRORCODE DslExpReleaseControlEx(UInt32 dwControlCode, UInt32 dwSizeOfParam, void* byControlParamPtr,
                                   UInt32 dwSizeOfRetParams, void* byRetParamsPtr);
dsERRORCODE DslExpReleaseControlGetReleasedData(UInt32 kindOfImage, UInt32 sequenceID, UInt32* pDataLength);
dsERRORCODE DslExpReleaseControlGetViewFinderData(UInt32* pDataLength);
dsERRORCODE DslExpMessageTxRx(const void* pSendData, UInt32 sizeofSendData, void* pReturnData, UInt32 sizeofReturnData);
dsERRORCODE DslExpMessageTx(const void* pSendData, UInt32 sizeofSendData, UInt32* pSizeOfReturnData);
dsERRORCODE DslExpResetTransfer(UInt16 type);
dsERRORCODE DslExpGetRemoteAPIVersion(UInt32* pRemoteAPIVersion);
dsERRORCODE DslExpSetDevelopParamSetting(UInt32 size, void* pDevelopParams);
dsERRORCODE DslExpGetDevelopParamSetting(UInt32 size, void* pDevelopParams);
dsERRORCODE DslExpSetUILock(UInt32 lockType);
dsERRORCODE DslExpResetUILock(UInt32 lockType);
dsERRORCODE DslExpCreateDCFDir(const char* DcfDirNamePtr, char* DCFStrPtr);
dsERRORCODE DslExpSetGammaLookupTable(UInt32 size, void* pGammaLookupTable);
dsERRORCODE DslExpGetGammaLookupTable(UInt32 size, void* pGammaLookupTable);
dsERRORCODE DslExpSetDirectWhiteBalanceSetting(UInt32 kelvin);
dsERRORCODE DslExpGetDirectWhiteBalanceSetting(UInt32* pKelvin);
dsERRORCODE DslExpSetWhiteBalanceParameters(UInt32 size, void* pWhiteBalanceParams);
dsERRORCODE DslExpGetWhiteBalanceParameters(UInt32 size, void* pWhiteBalanceParams);
dsERRORCODE DslExpSetCustomFunctionSetting(UInt32 size, void* pCustomFunction);
dsERRORCODE DslExpGetCustomFunctionSetting(UInt32 size, void* pCustomFunction);
dsERRORCODE DslExpSetPersonalFunctionSetting(UInt32 size, void* pPersonalFunction);
dsERRORCODE DslExpGetPersonalFunctionSetting(UInt32 size, void* pPersonalFunction);
dsERRORCODE DslExpSetIPTCTagSetting(UInt32 size, void* pIPTCTag);
dsERRORCODE DslExpGetIPTCTagSetting(UInt32 size, void* pIPTCTag);
dsERRORCODE DslExp1394TestFunction(UInt32 tag, void* pOutBuffer, UInt32 outLength, const void* pInBuffer,
                                   UInt32 inLength);
// A failed idle call with a filled readSetting slot answers the status of a
// battery read instead (the battery word is dropped).
dsERRORCODE DslExpCameraIdle(UInt32 type);
dsERRORCODE DslExpShutDownCloseCameraComm(UInt32 connH);

dsERRORCODE DslExpSetUserColorMatrix(UInt32 dwSize, void* vUserColorMatrixPtr);
dsERRORCODE DslExpGetUserColorMatrix(UInt32 dwSize, void* vUserColorMatrixPtr);
dsERRORCODE DslExpSetJpegQuality(UInt32 dwSize, void* vJpegQualityPtr);
dsERRORCODE DslExpGetJpegQuality(UInt32 dwSize, void* vJpegQualityPtr);
dsERRORCODE DslExpSetWhiteBalanceShift(UInt32 dwSize, void* vWBCompPtr);
dsERRORCODE DslExpGetWhiteBalanceShift(UInt32 dwSize, void* vWBCompPtr);

// ---- The joined FireWire list and the chosen descriptor.
// Asks each FireWire driver for its count and then its descriptors (each
// second answer clamped to its first count) and joins them, fwcamdrv's first;
// a driver whose second call failed keeps its entries zero-filled but
// counted. Hands out the list and the sum (no list and 0 when both counts are
// 0, which also frees the previous list); answers 0, or -1 when the joined
// array cannot be had (count 0, no list).
SInt32 GetPluggedDeviceList(UInt32* outnumDevice, dsPORTDescrip** dsPortlist);
UInt32 GetDsPortCount();
void DisposeDsPortlist();
void InitFWPortDesc();
void SetSerectPORTDesc(const dsPORTDescrip* serectPORTDesc);
dsPORTDescrip* GetSerectPORTDesc();
// Copies entry `val` (1 to the joined list's count) into the chosen
// descriptor; any other value copies nothing.
void SetSelectPORTDescByItem(SInt16 val);

}  // namespace camlink
