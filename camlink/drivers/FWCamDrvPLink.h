// The fwcamdrvp link: later reflex cameras on FireWire. Each DslExpR240_
// forwarder calls its slot of the fwcamdrvp table with the link's camera
// object first and answers the driver's status unchanged; an empty slot
// answers 7 (getParsingHeader 0x02000007) and a link without a table answers
// 3. The camera object is cleared only by the initialise call: after a close
// the closed camera's object is still passed on.
#pragma once

#include "DriverTables.h"
#include "MacTypes.h"

namespace camlink {

// Points the link at the static fwcamdrvp table and returns it.
dsbaseAPI* DslExpR240_GetDslrAPITable();
// The camera object made by the last successful open port, or NULL.
dsCamObj DslExpR240_GetCamObj();

dsERRORCODE DslExpR240_InitialCommunicate();
dsERRORCODE DslExpR240_TerminateCommunication();
dsERRORCODE DslExpR240_GetPluggedDeviceList(UInt32* pNumOfDevice, dsPORTDescrip* deviceList);
dsERRORCODE DslExpR240_OpenPort(const dsPORTDescrip* portData);
dsERRORCODE DslExpR240_ClosePort();
dsERRORCODE DslExpR240_OpenCameraComm(UInt16 debugFlag, dslNotificationCB notifyCB, UInt32 notifyContextH);
dsERRORCODE DslExpR240_CloseCameraComm();
dsERRORCODE DslExpR240_GetOpenCameraPort(tPORT_DESCRIPTOR* port);
dsERRORCODE DslExpR240_GetCameraPort(UInt16 ValueSelector, UInt32 hWndParent, UInt32 modelID, tPORT_DESCRIPTOR* port);
dsERRORCODE DslExpR240_GetModelDescrip(dsMODEL_DESCRIPTOR* desc);
// Writes 0 into *sizeOfTotal, then forwards the first two arguments.
dsERRORCODE DslExpR240_GetVols(dsVOLUME_DATA* VolInfoDataPtr, UInt16* NumOfVolInfo_Ptr, UInt16* sizeOfTotal);
dsERRORCODE DslExpR240_GetDirs(const dsDIR_SUBTREE* dirSubtrees, UInt32* pFileLength);
dsERRORCODE DslExpR240_GetFile(const char* filePath, UInt32* pFileLength);
dsERRORCODE DslExpR240_DeleteFiles(const char* path);
dsERRORCODE DslExpR240_DeleteVolPictures(const char* volName, dslProgressCB progress, UInt32 contextH);
dsERRORCODE DslExpR240_ShowSettingsUI(UInt32 connH, UInt32 hWndParent);
dsERRORCODE DslExpR240_ReadSetting(UInt32 tag, void* SettingDataPtr);
dsERRORCODE DslExpR240_WriteSetting(UInt32 tag, const void* SettingDataPtr);
dsERRORCODE DslExpR240_SetNotificationCB(dslNotificationCB notifyCB, UInt32 notifyContextH);
dsERRORCODE DslExpR240_FormatVol(const char* volName, dslProgressCB progress);
dsERRORCODE DslExpR240_CreateDir(const char* dirPath);
dsERRORCODE DslExpR240_RemoveDir(const char* dirPath);
dsERRORCODE DslExpR240_PutFile(const char* filePath, UInt32 dataLength, UInt32 offset, const void* pData);
dsERRORCODE DslExpR240_SetFileAttribs(const char* filePath, UInt16 attribs);
dsERRORCODE DslExpR240_SetFileTimes(const char* filePath, UInt32 fileTime);
dsERRORCODE DslExpR240_ReadData(void* pBuffer, UInt32 length);
dsERRORCODE DslExpR240_WriteData(const void* pBuffer, UInt32 length, void* pInBuffer, UInt32 inLength);
dsERRORCODE DslExpR240_GetParsingHeader(const char* filePath, UInt32* pFileLength);
dsERRORCODE DslExpR240_ReleaseControlEx(UInt32 dwControlCode, UInt32 dwSizeOfParam, void* byControlParamPtr,
                                        UInt32 dwSizeOfRetParams, void* byRetParamsPtr);
dsERRORCODE DslExpR240_ReleaseControlGetReleasedData(UInt32 kindOfImage, UInt32 sequenceID, UInt32* pDataLength);
dsERRORCODE DslExpR240_ReleaseControlGetViewFinderData(UInt32* pDataLength);
dsERRORCODE DslExpR240_MessageTxRx(const void* pSendData, UInt32 sizeofSendData, void* pReturnData,
                                   UInt32 sizeofReturnData);
dsERRORCODE DslExpR240_MessageTx(const void* pSendData, UInt32 sizeofSendData, UInt32* pSizeOfReturnData);
dsERRORCODE DslExpR240_ResetTransfer(UInt16 type);
dsERRORCODE DslExpR240_GetRemoteAPIVersion(UInt32* pRemoteAPIVersion);
dsERRORCODE DslExpR240_SetDevelopParamSetting(UInt32 size, void* pDevelopParams);
dsERRORCODE DslExpR240_GetDevelopParamSetting(UInt32 size, void* pDevelopParams);
dsERRORCODE DslExpR240_SetUILock(UInt32 lockType);
dsERRORCODE DslExpR240_ResetUILock(UInt32 lockType);
dsERRORCODE DslExpR240_CreateDCFDir(const char* DcfDirNamePtr, char* DCFStrPtr);
dsERRORCODE DslExpR240_SetGammaLookupTable(UInt32 size, void* pGammaLookupTable);
dsERRORCODE DslExpR240_GetGammaLookupTable(UInt32 size, void* pGammaLookupTable);
dsERRORCODE DslExpR240_SetDirectWhiteBalanceSetting(UInt32 kelvin);
dsERRORCODE DslExpR240_GetDirectWhiteBalanceSetting(UInt32* pKelvin);
dsERRORCODE DslExpR240_SetWhiteBalanceParameters(UInt32 size, void* pWhiteBalanceParams);
dsERRORCODE DslExpR240_GetWhiteBalanceParameters(UInt32 size, void* pWhiteBalanceParams);
dsERRORCODE DslExpR240_SetCustomFunctionSetting(UInt32 size, void* pCustomFunction);
dsERRORCODE DslExpR240_GetCustomFunctionSetting(UInt32 size, void* pCustomFunction);
dsERRORCODE DslExpR240_SetPersonalFunctionSetting(UInt32 size, void* pPersonalFunction);
dsERRORCODE DslExpR240_GetPersonalFunctionSetting(UInt32 size, void* pPersonalFunction);
dsERRORCODE DslExpR240_SetIPTCTagSetting(UInt32 size, void* pIPTCTag);
dsERRORCODE DslExpR240_GetIPTCTagSetting(UInt32 size, void* pIPTCTag);
dsERRORCODE DslExpR240_1394TestFunction(UInt32 tag, void* pOutBuffer, UInt32 outLength, const void* pInBuffer,
                                        UInt32 inLength);
// A failed idle call with a filled readSetting slot answers the status of a
// battery read instead (the battery word is dropped).
dsERRORCODE DslExpR240_CameraIdle(UInt32 type);
dsERRORCODE DslExpR240_ShutDownCloseCameraComm(UInt32 connH);

dsERRORCODE DslExpR240_SetUserColorMatrix(UInt32 dwSize, void* vUserColorMatrixPtr);
dsERRORCODE DslExpR240_GetUserColorMatrix(UInt32 dwSize, void* vUserColorMatrixPtr);
dsERRORCODE DslExpR240_SetJpegQuality(UInt32 dwSize, void* vJpegQualityPtr);
dsERRORCODE DslExpR240_GetJpegQuality(UInt32 dwSize, void* vJpegQualityPtr);
dsERRORCODE DslExpR240_SetWhiteBalanceShift(UInt32 dwSize, void* vWBCompPtr);
dsERRORCODE DslExpR240_GetWhiteBalanceShift(UInt32 dwSize, void* vWBCompPtr);

}  // namespace camlink
