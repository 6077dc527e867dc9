// The function tables of the reflex-camera driver bundles. The library
// resolves each bundle's exported functions by name into one of these
// tables (the names are in DriverEntryNames.h) and calls every camera
// operation through it; a driver hands the same table to a settings plug-in.
//
// dsbaseAPI (usbcamdrv, fwcamdrvp): 68 slots; every slot but 0 to 3 takes the
// driver's camera object first, slot 3 takes where to store a new one.
// dsEXPBASEAPI_FUNCTBL (fwcamdrv): a version word, then 68 slots; no camera
// object. Slots are pointer-sized, slot i of dsbaseAPI at index i and field k
// of dsEXPBASEAPI_FUNCTBL at index k (the version word is field 0).
// An empty slot means the driver does not offer the operation.
#pragma once

#include <cstddef>

#include "DriverRecords.h"
#include "MacTypes.h"

namespace camlink {

// The driver's event callback: an event identifier, its data and the data's size.
typedef UInt32 (*dslNotificationCB)(UInt32 id, void* eventData, UInt32 dataSize);
// The progress procedure of formatVol and deleteVolPictures, called with a
// FormatProgParam_X* (ProgressRecords.h).
typedef void* (*dslProgressCB)(void* param);

// ---- dsbaseAPI slot types: dslx<operation>.
typedef dsERRORCODE (*dslxInitialCommunicate)();
// Like slot 0 it takes no camera object; slots 0 to 2 need none, so they can be called before slot
// 3 has produced one.
typedef dsERRORCODE (*dslxTerminateCommunication)();
// The only count travels through pNumOfDevice; deviceList comes with no separate capacity
// argument, so the number of dsPORTDescrip entries it can hold has to be agreed through that
// count.
typedef dsERRORCODE (*dslxGetPluggedDeviceList)(UInt32* pNumOfDevice, dsPORTDescrip* deviceList);
// newObj is where the driver stores the new camera object, the handle that every slot from 4 on
// takes first. portData is the same dsPORTDescrip record that getPluggedDeviceList fills, so one
// entry of that list can be handed straight in.
typedef dsERRORCODE (*dslxOpenPort)(dsCamObj* newObj, const dsPORTDescrip* portData);
// Takes the camera object that slot 3 stored, as the counterpart of dslrOpenPort.
typedef dsERRORCODE (*dslxClosePort)(dsCamObj obj);
// The callback and its context are registered here when communication opens. setNotificationCB at
// slot 18 takes the same pair. The context is carried as a UInt32, not as a pointer.
typedef dsERRORCODE (*dslxOpenCameraComm)(dsCamObj obj, UInt32 debugFlag, dslNotificationCB notifyCB,
                                          UInt32 notifyContextH);
// Ends the communication begun by slot 5. Slot 54 is a variant that takes a connH as well.
typedef dsERRORCODE (*dslxCloseCameraComm)(dsCamObj obj);
// This type and the next both fill a caller's tPORT_DESCRIPTOR. This one asks only for the camera
// object, while dslxGetCameraPort also takes a value selector, a parent window handle and a model
// identifier, all as UInt32.
typedef dsERRORCODE (*dslxGetOpenCameraPort)(dsCamObj obj, tPORT_DESCRIPTOR* port);
typedef dsERRORCODE (*dslxGetCameraPort)(dsCamObj obj, UInt32 ValueSelector, UInt32 hWndParent, UInt32 modelID,
                                         tPORT_DESCRIPTOR* port);
// The driver writes into the caller's dsMODEL_DESCRIPTOR; nothing else comes back but the error
// code.
typedef dsERRORCODE (*dslxGetModelDescrip)(dsCamObj obj, dsMODEL_DESCRIPTOR* desc);
// The volume count is a UInt16, narrower than the UInt32 counts and lengths of every other slot,
// so a caller must read it through a UInt16 before widening it.
typedef dsERRORCODE (*dslxGetVols)(dsCamObj obj, dsVOLUME_DATA* VolInfoDataPtr, UInt16* NumOfVolInfo_Ptr);
// dirSubtrees is input only; apart from the error code, the one result is the length written
// through pFileLength.
typedef dsERRORCODE (*dslxGetDirs)(dsCamObj obj, const dsDIR_SUBTREE* dirSubtrees, UInt32* pFileLength);
// No data buffer is passed; only the file's length comes back through pFileLength.
// getParsingHeader has this same shape, and in the fwcamdrv table the two share one type.
typedef dsERRORCODE (*dslxGetFile)(dsCamObj obj, const char* filePath, UInt32* pFileLength);
// Takes a single path; deleteVolPictures works on a whole volume by name instead.
typedef dsERRORCODE (*dslxDeleteFiles)(dsCamObj obj, const char* path);
// contextH is a plain UInt32 passed alongside the progress procedure; formatVol has no argument
// for it.
typedef dsERRORCODE (*dslxDeleteVolPictures)(dsCamObj obj, const char* volName, dslProgressCB progress,
                                             UInt32 contextH);
// Both connH and the parent window handle are carried as UInt32.
typedef dsERRORCODE (*dslxShowSettingsUI)(dsCamObj obj, UInt32 connH, UInt32 hWndParent);
// No size goes with SettingDataPtr, so the buffer must be as large as the driver expects for the
// given tag.
typedef dsERRORCODE (*dslxReadSetting)(dsCamObj obj, UInt32 tag, void* SettingDataPtr);
// The const pointer marks the record as input; as with readSetting, the tag alone tells the driver
// how many bytes to read from it.
typedef dsERRORCODE (*dslxWriteSetting)(dsCamObj obj, UInt32 tag, const void* SettingDataPtr);
// Takes the same callback-and-context pair that openCameraComm takes.
typedef dsERRORCODE (*dslxSetNotificationCB)(dsCamObj obj, dslNotificationCB notifyCB, UInt32 notifyContextH);
// Unlike deleteVolPictures, no context value is passed for the progress procedure.
typedef dsERRORCODE (*dslxFormatVol)(dsCamObj obj, const char* volName, dslProgressCB progress);
// createDir, removeDir and deleteFiles each take only one path; in the fwcamdrv table the three
// share dslPath.
typedef dsERRORCODE (*dslxCreateDir)(dsCamObj obj, const char* dirPath);
typedef dsERRORCODE (*dslxRemoveDir)(dsCamObj obj, const char* dirPath);
// dataLength and offset are both UInt32, so neither can exceed 4294967295. pData must hold at
// least dataLength bytes.
typedef dsERRORCODE (*dslxPutFile)(dsCamObj obj, const char* filePath, UInt32 dataLength, UInt32 offset,
                                   const void* pData);
// attribs here and fileTime in the next slot are each a single UInt32; their encoding is left to
// the driver.
typedef dsERRORCODE (*dslxSetFileAttribs)(dsCamObj obj, const char* filePath, UInt32 attribs);
typedef dsERRORCODE (*dslxSetFileTimes)(dsCamObj obj, const char* filePath, UInt32 fileTime);
// pBuffer must have room for length bytes; no count of bytes actually read comes back.
typedef dsERRORCODE (*dslxReadData)(dsCamObj obj, void* pBuffer, UInt32 length);
// The outgoing pBuffer and the incoming pInBuffer each carry their own length, so one call both
// sends and receives.
typedef dsERRORCODE (*dslxWriteData)(dsCamObj obj, const void* pBuffer, UInt32 length, void* pInBuffer,
                                     UInt32 inLength);
typedef dsERRORCODE (*dslxGetParsingHeader)(dsCamObj obj, const char* filePath, UInt32* pFileLength);
// Each buffer travels with its own size: the control parameters going in and the return parameters
// coming back. This lets the driver bound both.
typedef dsERRORCODE (*dslxReleaseControlEx)(dsCamObj obj, UInt32 dwControlCode, UInt32 dwSizeOfParam,
                                            void* byControlParamPtr, UInt32 dwSizeOfRetParams, void* byRetParamsPtr);
// kindOfImage and sequenceID select the data; only its length comes back, through pDataLength.
typedef dsERRORCODE (*dslxReleaseControlGetReleasedData)(dsCamObj obj, UInt32 kindOfImage, UInt32 sequenceID,
                                                         UInt32* pDataLength);
// As with the previous type, only a length comes back; no buffer is passed.
typedef dsERRORCODE (*dslxReleaseControlGetViewFinderData)(dsCamObj obj, UInt32* pDataLength);
// The reply goes into pReturnData, bounded by sizeofReturnData.
typedef dsERRORCODE (*dslxMessageTxRx)(dsCamObj obj, const void* pSendData, UInt32 sizeofSendData, void* pReturnData,
                                       UInt32 sizeofReturnData);
// Unlike dslxMessageTxRx, it takes no reply buffer; it reports only the reply's size through
// pSizeOfReturnData.
typedef dsERRORCODE (*dslxMessageTx)(dsCamObj obj, const void* pSendData, UInt32 sizeofSendData,
                                     UInt32* pSizeOfReturnData);
typedef dsERRORCODE (*dslxResetTransfer)(dsCamObj obj, UInt32 type);
typedef dsERRORCODE (*dslxGetRemoteAPIVersion)(dsCamObj obj, UInt32* pRemoteAPIVersion);
// Every operation that passes a record by size: the caller's size and address.
typedef dsERRORCODE (*dslxSizedRecord)(dsCamObj obj, UInt32 size, void* record);
// All twenty names are aliases of one pointer type. The compiler therefore accepts a getter's
// address in a setter's slot, and only the field names keep them apart. The caller passes the byte
// count of the record it hands over.
typedef dslxSizedRecord dslxSetDevelopParamSetting, dslxGetDevelopParamSetting, dslxSetGammaLookupTable,
    dslxGetGammaLookupTable, dslxSetWhiteBalanceParameters, dslxGetWhiteBalanceParameters, dslxSetCustomFunctionSetting,
    dslxGetCustomFunctionSetting, dslxSetPersonalFunctionSetting, dslxGetPersonalFunctionSetting, dslxSetIPTCTagSetting,
    dslxGetIPTCTagSetting, dslxGetPersonalFunctionEx, dslxSetPersonalFunctionEx, dslxSetUserColorMatrix,
    dslxGetUserColorMatrix, dslxSetJpegQuality, dslxGetJpegQuality, dslxSetWhiteBalanceShift, dslxGetWhiteBalanceShift;
typedef dsERRORCODE (*dslxUILock)(dsCamObj obj, UInt32 lockType);
// setUILock and resetUILock share this one type; lockType is passed to both.
typedef dslxUILock dslxSetUILock, dslxResetUILock;
// DCFStrPtr is written with no length argument, so the caller's buffer must already be large
// enough for whatever the driver stores.
typedef dsERRORCODE (*dslxCreateDCFDir)(dsCamObj obj, const char* DcfDirNamePtr, char* DCFStrPtr);
// kelvin is a plain UInt32; getDirectWhiteBalanceSetting hands a value of the same kind back
// through pKelvin.
typedef dsERRORCODE (*dslxSetDirectWhiteBalanceSetting)(dsCamObj obj, UInt32 kelvin);
typedef dsERRORCODE (*dslxGetDirectWhiteBalanceSetting)(dsCamObj obj, UInt32* pKelvin);
// Uses the same pairing of an output buffer and an input buffer as dslxWriteData, here selected by
// a tag and with the output buffer first.
typedef dsERRORCODE (*dslxDslrTestFunction)(dsCamObj obj, UInt32 tag, void* pOutBuffer, UInt32 outLength,
                                            const void* pInBuffer, UInt32 inLength);
typedef dsERRORCODE (*dslxCameraIdle)(dsCamObj obj, UInt32 type);
// Takes a connH, like showSettingsUI, on top of the camera object that closeCameraComm alone
// takes.
typedef dsERRORCODE (*dslxShutDownCloseCameraComm)(dsCamObj obj, UInt32 connH);
// The size comes back through the pointer, the same kind of value that the sized-record
// getPersonalFunctionEx takes as its size argument.
typedef dsERRORCODE (*dslxGetPersonalFunctionExSize)(dsCamObj obj, UInt32* size);
// Slots whose arguments nothing in the system fixes; nothing calls them.
typedef dsERRORCODE (*dslxUnfixed)(dsCamObj obj);
// These four names share dslxUnfixed only so their slots have a type. The slots still hold their
// positions, so every later field keeps its offset.
typedef dslxUnfixed dslxNotifyStart, dslxNotifyTerminate, dslxGetFileSize, dslxPutFileEx;

// typedef dsEXPLLAPI_FUNCTBL
struct dsbaseAPI {
  dslxInitialCommunicate initialCommunicate;                            // 0
  dslxTerminateCommunication terminateCommunication;                    // 1
  dslxGetPluggedDeviceList getPluggedDeviceList;                        // 2
  // Asserted below at dsSlotOffset(3), which is 24 bytes on a 64-bit build and 12 on a 32-bit one.
  dslxOpenPort dslrOpenPort;                                            // 3
  dslxClosePort dslrClosePort;                                          // 4
  dslxOpenCameraComm openCameraComm;                                    // 5
  dslxCloseCameraComm closeCameraComm;                                  // 6
  dslxGetOpenCameraPort getOpenCameraPort;                              // 7
  dslxGetCameraPort getCameraPort;                                      // 8
  dslxGetModelDescrip getModelDescrip;                                  // 9
  dslxGetVols getVols;                                                  // 10
  dslxGetDirs getDir;                                                   // 11
  dslxGetFile getFile;                                                  // 12
  dslxDeleteFiles deleteFiles;                                          // 13
  dslxDeleteVolPictures deleteVolPictures;                              // 14
  dslxShowSettingsUI showSettingsUI;                                    // 15
  dslxReadSetting readSetting;                                          // 16
  dslxWriteSetting writeSetting;                                        // 17
  dslxSetNotificationCB setNotificationCB;                              // 18
  dslxFormatVol formatVol;                                              // 19
  dslxCreateDir createDir;                                              // 20
  dslxRemoveDir removeDir;                                              // 21
  dslxPutFile putFile;                                                  // 22
  dslxSetFileAttribs setFileAttribs;                                    // 23
  dslxSetFileTimes setFileTimes;                                        // 24
  dslxReadData dslrReadData;                                            // 25
  dslxWriteData dslrWriteData;                                          // 26
  dslxGetParsingHeader getParsingHeader;                                // 27
  dslxReleaseControlEx releaseControlEx;                                // 28
  dslxReleaseControlGetReleasedData releaseControlGetReleaseData;       // 29
  dslxReleaseControlGetViewFinderData releaseControlGetViewFinderData;  // 30
  dslxMessageTxRx dslrMessageTxRx;                                      // 31
  dslxMessageTx dslrMessageTx;                                          // 32
  dslxResetTransfer dslrResetTransfer;                                  // 33
  dslxGetRemoteAPIVersion getRemoteAPIVersion;                          // 34
  dslxSetDevelopParamSetting setDevelopParamSetting;                    // 35
  dslxGetDevelopParamSetting getDevelopParamSetting;                    // 36
  dslxSetUILock setUILock;                                              // 37
  dslxResetUILock resetUILock;                                          // 38
  dslxCreateDCFDir createDCFDir;                                        // 39
  dslxSetGammaLookupTable setGammaLookupTable;                          // 40
  dslxGetGammaLookupTable getGammaLookupTable;                          // 41
  dslxSetDirectWhiteBalanceSetting setDirectWhiteBalanceSetting;        // 42
  dslxGetDirectWhiteBalanceSetting getDirectWhiteBalanceSetting;        // 43
  dslxSetWhiteBalanceParameters setWhiteBalanceParameters;              // 44
  dslxGetWhiteBalanceParameters getWhiteBalanceParameters;              // 45
  dslxSetCustomFunctionSetting setCustomFunctionSetting;                // 46
  dslxGetCustomFunctionSetting getCustomFunctionSetting;                // 47
  dslxSetPersonalFunctionSetting setPersonalFunctionSetting;            // 48
  dslxGetPersonalFunctionSetting getPersonalFunctionSetting;            // 49
  dslxSetIPTCTagSetting setIPTCTagSetting;                              // 50
  dslxGetIPTCTagSetting getIPTCTagSetting;                              // 51
  dslxDslrTestFunction dslrTestFunction;                                // 52
  dslxCameraIdle cameraIdle;                                            // 53
  dslxShutDownCloseCameraComm shutDownCloseCameraComm;                  // 54
  // notifyStart and notifyTerminate fill positions 55 and 56, so getPersonalFunctionExSize lands
  // at 57, where the assertion below expects it.
  dslxNotifyStart notifyStart;                                          // 55
  dslxNotifyTerminate notifyTerminate;                                  // 56
  dslxGetPersonalFunctionExSize getPersonalFunctionExSize;              // 57
  dslxGetPersonalFunctionEx getPersonalFunctionEx;                      // 58
  dslxSetPersonalFunctionEx setPersonalFunctionEx;                      // 59
  dslxSetUserColorMatrix setUserColorMatrix;                            // 60
  dslxGetUserColorMatrix getUserColorMatrix;                            // 61
  dslxSetJpegQuality setJpegQuality;                                    // 62
  dslxGetJpegQuality getJpegQuality;                                    // 63
  dslxSetWhiteBalanceShift setWhiteBalanceShift;                        // 64
  dslxGetWhiteBalanceShift getWhiteBalanceShift;                        // 65
  // With kDsUSBSlotCount at 66, these last two are the slots usbcamdrv is not asked for; 66 plus
  // these 2 gives kDsBaseSlotCount.
  dslxGetFileSize getFileSize;                                          // 66
  dslxPutFileEx putFileEx;                                              // 67
};
// Both names refer to one type, so code written against either sees the same 68-slot layout.
typedef dsbaseAPI dsEXPLLAPI_FUNCTBL;
// Pointer form of the same table, for code that passes tables by address.
typedef dsbaseAPI* dsEXPLLAPI_FUNCTBL_PTR;
// Adding or removing a slot without changing this count stops the build at the size assertion
// below.
constexpr std::size_t kDsBaseSlotCount = 68;
// usbcamdrv is asked for the first 66 slots only.
constexpr std::size_t kDsUSBSlotCount = 66;

// The byte position of slot `index` in either table.
constexpr std::size_t dsSlotOffset(std::size_t index) { return index * sizeof(void*); }

// Holds only if every function pointer is as wide as void* and no padding enters the struct. With
// 68 slots that is 544 bytes on a 64-bit build and 272 on a 32-bit one.
static_assert(sizeof(dsbaseAPI) == dsSlotOffset(kDsBaseSlotCount));
// Each check pins one field to its slot. For example, getVols must sit at 10 × 8 = 80 bytes on a
// 64-bit build. A field inserted, dropped or moved ahead of a checked one shifts that offset and
// stops the build.
static_assert(offsetof(dsbaseAPI, dslrOpenPort) == dsSlotOffset(3));
static_assert(offsetof(dsbaseAPI, getModelDescrip) == dsSlotOffset(9));
static_assert(offsetof(dsbaseAPI, getVols) == dsSlotOffset(10));
static_assert(offsetof(dsbaseAPI, showSettingsUI) == dsSlotOffset(15));
static_assert(offsetof(dsbaseAPI, readSetting) == dsSlotOffset(16));
static_assert(offsetof(dsbaseAPI, formatVol) == dsSlotOffset(19));
static_assert(offsetof(dsbaseAPI, dslrReadData) == dsSlotOffset(25));
static_assert(offsetof(dsbaseAPI, getParsingHeader) == dsSlotOffset(27));
static_assert(offsetof(dsbaseAPI, dslrResetTransfer) == dsSlotOffset(33));
static_assert(offsetof(dsbaseAPI, setDevelopParamSetting) == dsSlotOffset(35));
static_assert(offsetof(dsbaseAPI, setGammaLookupTable) == dsSlotOffset(40));
static_assert(offsetof(dsbaseAPI, setWhiteBalanceParameters) == dsSlotOffset(44));
static_assert(offsetof(dsbaseAPI, dslrTestFunction) == dsSlotOffset(52));
static_assert(offsetof(dsbaseAPI, cameraIdle) == dsSlotOffset(53));
static_assert(offsetof(dsbaseAPI, getPersonalFunctionExSize) == dsSlotOffset(57));
static_assert(offsetof(dsbaseAPI, setUserColorMatrix) == dsSlotOffset(60));
static_assert(offsetof(dsbaseAPI, getJpegQuality) == dsSlotOffset(63));
static_assert(offsetof(dsbaseAPI, getWhiteBalanceShift) == dsSlotOffset(65));
// The last slot starts at 67 × 8 = 536 bytes on 64-bit and ends exactly at the 544 that the size
// assertion demands.
static_assert(offsetof(dsbaseAPI, putFileEx) == dsSlotOffset(67));

// ---- dsEXPBASEAPI_FUNCTBL field types: dsl<operation>, the dsbaseAPI
// operation without the camera object.
typedef dsERRORCODE (*dslInitialCommunicate)();
typedef dsERRORCODE (*dslTerminateCommunication)();
typedef dsERRORCODE (*dslGetPluggedDeviceList)(UInt32* pNumOfDevice, dsPORTDescrip* deviceList);
// Unlike dslxOpenPort, there is no out-parameter: this table has no camera object to hand back, so
// the port data is the only argument.
typedef dsERRORCODE (*dsl1394OpenPort)(const dsPORTDescrip* portData);
typedef dsERRORCODE (*dslNoArguments)();
// Closing the port and closing communication both take no arguments here, so they share one type.
typedef dslNoArguments dsl1394ClosePort, dslCloseCameraComm;
// Same callback-and-context pair as dslxOpenCameraComm, without the camera object.
typedef dsERRORCODE (*dslOpenCameraComm)(UInt32 debugFlag, dslNotificationCB notifyCB, UInt32 notifyContextH);
typedef dsERRORCODE (*dslGetOpenCameraPort)(tPORT_DESCRIPTOR* port);
typedef dsERRORCODE (*dslGetCameraPort)(UInt32 ValueSelector, UInt32 hWndParent, UInt32 modelID,
                                        tPORT_DESCRIPTOR* port);
typedef dsERRORCODE (*dslGetModelDescrip)(dsMODEL_DESCRIPTOR* desc);
typedef dsERRORCODE (*dslGetVols)(dsVOLUME_DATA* VolInfoDataPtr, UInt16* NumOfVolInfo_Ptr);
typedef dsERRORCODE (*dslGetDirs)(const dsDIR_SUBTREE* dirSubtrees, UInt32* pFileLength);
typedef dsERRORCODE (*dslPathAndLength)(const char* filePath, UInt32* pFileLength);
// getFile and getParsingHeader both take a path and a length pointer, so one type serves both.
typedef dslPathAndLength dslGetFile, dslGetParsingHeader;
typedef dsERRORCODE (*dslPath)(const char* path);
typedef dslPath dslDeleteFiles, dslCreateDir, dslRemoveDir;
// Keeps the separate UInt32 context that dslFormatVol lacks.
typedef dsERRORCODE (*dslDeleteVolPictures)(const char* volName, dslProgressCB progress, UInt32 contextH);
typedef dsERRORCODE (*dslShowSettingsUI)(UInt32 connH, UInt32 hWndParent);
typedef dsERRORCODE (*dslReadSetting)(UInt32 tag, void* SettingDataPtr);
typedef dsERRORCODE (*dslWriteSetting)(UInt32 tag, const void* SettingDataPtr);
typedef dsERRORCODE (*dslSetNotificationCB)(dslNotificationCB notifyCB, UInt32 notifyContextH);
typedef dsERRORCODE (*dslFormatVol)(const char* volName, dslProgressCB progress);
typedef dsERRORCODE (*dslPutFile)(const char* filePath, UInt32 dataLength, UInt32 offset, const void* pData);
typedef dsERRORCODE (*dslSetFileAttribs)(const char* filePath, UInt32 attribs);
typedef dsERRORCODE (*dslSetFileTimes)(const char* filePath, UInt32 fileTime);
typedef dsERRORCODE (*dslReadData)(void* pBuffer, UInt32 length);
typedef dsERRORCODE (*dslWriteData)(const void* pBuffer, UInt32 length, void* pInBuffer, UInt32 inLength);
typedef dsERRORCODE (*dslReleaseControlEx)(UInt32 dwControlCode, UInt32 dwSizeOfParam, void* byControlParamPtr,
                                           UInt32 dwSizeOfRetParams, void* byRetParamsPtr);
typedef dsERRORCODE (*dslReleaseControlGetReleasedData)(UInt32 kindOfImage, UInt32 sequenceID, UInt32* pDataLength);
typedef dsERRORCODE (*dslReleaseControlGetViewFinderData)(UInt32* pDataLength);
typedef dsERRORCODE (*dslMessageTxRx)(const void* pSendData, UInt32 sizeofSendData, void* pReturnData,
                                      UInt32 sizeofReturnData);
typedef dsERRORCODE (*dslMessageTx)(const void* pSendData, UInt32 sizeofSendData, UInt32* pSizeOfReturnData);
typedef dsERRORCODE (*dslResetTransfer)(UInt32 type);
typedef dsERRORCODE (*dslGetRemoteAPIVersion)(UInt32* pRemoteAPIVersion);
typedef dsERRORCODE (*dslSizedRecord)(UInt32 size, void* record);
// As with dslxSizedRecord, twenty names alias one type; the caller passes the record's byte count,
// then its address.
typedef dslSizedRecord dslSetDevelopParamSetting, dslGetDevelopParamSetting, dslSetGammaLookupTable,
    dslGetGammaLookupTable, dslSetWhiteBalanceParameters, dslGetWhiteBalanceParameters, dslSetCustomFunctionSetting,
    dslGetCustomFunctionSetting, dslSetPersonalFunctionSetting, dslGetPersonalFunctionSetting, dslSetIPTCTagSetting,
    dslGetIPTCTagSetting, dslGetPersonalFunctionEx, dslSetPersonalFunctionEx, dslSetUserColorMatrix,
    dslGetUserColorMatrix, dslSetJpegQuality, dslGetJpegQuality, dslSetWhiteBalanceShift, dslGetWhiteBalanceShift;
typedef dsERRORCODE (*dslUILock)(UInt32 lockType);
typedef dslUILock dslSetUILock, dslResetUILock;
typedef dsERRORCODE (*dslCreateDCFDir)(const char* DcfDirNamePtr, char* DCFStrPtr);
typedef dsERRORCODE (*dslSetDirectWhiteBalanceSetting)(UInt32 kelvin);
typedef dsERRORCODE (*dslGetDirectWhiteBalanceSetting)(UInt32* pKelvin);
// Corresponds to dslxDslrTestFunction: a tag, then an output buffer and an input buffer, each with
// its length.
typedef dsERRORCODE (*dsl1394TestFunction)(UInt32 tag, void* pOutBuffer, UInt32 outLength, const void* pInBuffer,
                                           UInt32 inLength);
typedef dsERRORCODE (*dslCameraIdle)(UInt32 type);
typedef dsERRORCODE (*dslShutDownCloseCameraComm)(UInt32 connH);
typedef dsERRORCODE (*dslGetPersonalFunctionExSize)(UInt32* size);
// Fields whose arguments nothing in the system fixes; nothing calls them.
typedef dslNoArguments dslNotifyStart, dslNotifyTerminate, dslInitialCommunicateAsync, dslSetConnectNotifyCB;

// The field order differs from dsbaseAPI's. initialCommunicate is field 51 here but slot 0 there,
// and getModelDescrip is field 1 against slot 9. Code that moves an operation between the two
// tables has to go by field name, never by index.
struct dsEXPBASEAPI_FUNCTBL {
  // On a 64-bit build this UInt32 is followed by four bytes of padding, so getModelDescrip still
  // starts at dsSlotOffset(1) = 8. On 32-bit the word fills the slot exactly and the next field
  // starts at 4.
  UInt32 version;                                                      // 0
  dslGetModelDescrip getModelDescrip;                                  // 1
  dslGetCameraPort getCameraPort;                                      // 2
  dslOpenCameraComm openCameraComm;                                    // 3
  dslCloseCameraComm closeCameraComm;                                  // 4
  dslGetOpenCameraPort getOpenCameraPort;                              // 5
  dslGetVols getVols;                                                  // 6
  dslGetDirs getDir;                                                   // 7
  dslGetFile getFile;                                                  // 8
  dslDeleteFiles deleteFiles;                                          // 9
  dslDeleteVolPictures deleteVolPictures;                              // 10
  dslShowSettingsUI showSettingsUI;                                    // 11
  dslReadSetting readSetting;                                          // 12
  dslWriteSetting writeSetting;                                        // 13
  dslSetNotificationCB setNotificationCB;                              // 14
  dslFormatVol formatVol;                                              // 15
  dslCreateDir createDir;                                              // 16
  dslRemoveDir removeDir;                                              // 17
  dslPutFile putFile;                                                  // 18
  dslSetFileAttribs setFileAttribs;                                    // 19
  dslSetFileTimes setFileTimes;                                        // 20
  // r210ReadData at field 21 corresponds to dslrReadData at slot 25 of dsbaseAPI.
  dslReadData r210ReadData;                                            // 21
  dslWriteData r210WriteData;                                          // 22
  // Port open and close sit at fields 23 and 24 here, after the data-transfer fields, whereas
  // dsbaseAPI puts them at slots 3 and 4.
  dsl1394OpenPort r210OpenPort;                                        // 23
  dsl1394ClosePort r210ClosePort;                                      // 24
  dslGetParsingHeader getParsingHeader;                                // 25
  dslReleaseControlEx releaseControlEx;                                // 26
  dslReleaseControlGetReleasedData releaseControlGetReleaseData;       // 27
  dslReleaseControlGetViewFinderData releaseControlGetViewFinderData;  // 28
  dslMessageTxRx r210MessageTxRx;                                      // 29
  dslMessageTx r210MessageTx;                                          // 30
  dslResetTransfer r210ResetTransfer;                                  // 31
  dslGetRemoteAPIVersion getRemoteAPIVersion;                          // 32
  dslSetDevelopParamSetting setDevelopParamSetting;                    // 33
  dslGetDevelopParamSetting getDevelopParamSetting;                    // 34
  dslSetUILock setUILock;                                              // 35
  dslResetUILock resetUILock;                                          // 36
  dslCreateDCFDir createDCFDir;                                        // 37
  dslSetGammaLookupTable setGammaLookupTable;                          // 38
  dslGetGammaLookupTable getGammaLookupTable;                          // 39
  dslSetDirectWhiteBalanceSetting setDirectWhiteBalanceSetting;        // 40
  dslGetDirectWhiteBalanceSetting getDirectWhiteBalanceSetting;        // 41
  dslSetWhiteBalanceParameters setWhiteBalanceParameters;              // 42
  dslGetWhiteBalanceParameters getWhiteBalanceParameters;              // 43
  dslSetCustomFunctionSetting setCustomFunctionSetting;                // 44
  dslGetCustomFunctionSetting getCustomFunctionSetting;                // 45
  dslSetPersonalFunctionSetting setPersonalFunctionSetting;            // 46
  dslGetPersonalFunctionSetting getPersonalFunctionSetting;            // 47
  dslSetIPTCTagSetting setIPTCTagSetting;                              // 48
  dslGetIPTCTagSetting getIPTCTagSetting;                              // 49
  dsl1394TestFunction r210TestFunction;                                // 50
  // initialCommunicate and terminateCommunication come late here, at fields 51 and 52, against
  // slots 0 and 1 in dsbaseAPI.
  dslInitialCommunicate initialCommunicate;                            // 51
  dslTerminateCommunication terminateCommunication;                    // 52
  dslCameraIdle cameraIdle;                                            // 53
  dslShutDownCloseCameraComm shutDownCloseCameraComm;                  // 54
  dslGetPluggedDeviceList getPluggedDeviceList;                        // 55
  // These two fields hold positions 56 and 57, so getPersonalFunctionExSize stays at 58 as
  // asserted.
  dslNotifyStart r210NotifyStart;                                      // 56
  dslNotifyTerminate r210NotifyTerminate;                              // 57
  dslGetPersonalFunctionExSize getPersonalFunctionExSize;              // 58
  dslGetPersonalFunctionEx getPersonalFunctionEx;                      // 59
  dslSetPersonalFunctionEx setPersonalFunctionEx;                      // 60
  // These two fields have no counterpart slot in dsbaseAPI; likewise getFileSize and putFileEx
  // there have no field here.
  dslInitialCommunicateAsync initialCommunicateASync;                  // 61
  dslSetConnectNotifyCB set1394ConnectNotifyCB;                        // 62
  dslSetUserColorMatrix setUserColorMatrix;                            // 63
  dslGetUserColorMatrix getUserColorMatrix;                            // 64
  dslSetJpegQuality setJpegQuality;                                    // 65
  dslGetJpegQuality getJpegQuality;                                    // 66
  dslSetWhiteBalanceShift setWhiteBalanceShift;                        // 67
  // The last field starts at 68 × 8 = 544 bytes on 64-bit.
  dslGetWhiteBalanceShift getWhiteBalanceShift;                        // 68
};
// Pointer form of the fwcamdrv table.
typedef dsEXPBASEAPI_FUNCTBL* dsEXPBASEAPI_FUNCTBL_PTR;
// Fields after the version word.
constexpr std::size_t kDslrFieldCount = 68;

// The version word counts as one slot, so 69 slots are expected: 552 bytes on 64-bit and 276 on
// 32-bit.
static_assert(sizeof(dsEXPBASEAPI_FUNCTBL) == dsSlotOffset(kDslrFieldCount + 1));
// Holds on 64-bit only because alignment pads the UInt32 version word to a full pointer's width.
static_assert(offsetof(dsEXPBASEAPI_FUNCTBL, getModelDescrip) == dsSlotOffset(1));
static_assert(offsetof(dsEXPBASEAPI_FUNCTBL, getVols) == dsSlotOffset(6));
static_assert(offsetof(dsEXPBASEAPI_FUNCTBL, showSettingsUI) == dsSlotOffset(11));
static_assert(offsetof(dsEXPBASEAPI_FUNCTBL, readSetting) == dsSlotOffset(12));
static_assert(offsetof(dsEXPBASEAPI_FUNCTBL, formatVol) == dsSlotOffset(15));
static_assert(offsetof(dsEXPBASEAPI_FUNCTBL, r210ReadData) == dsSlotOffset(21));
static_assert(offsetof(dsEXPBASEAPI_FUNCTBL, r210OpenPort) == dsSlotOffset(23));
static_assert(offsetof(dsEXPBASEAPI_FUNCTBL, getParsingHeader) == dsSlotOffset(25));
static_assert(offsetof(dsEXPBASEAPI_FUNCTBL, r210ResetTransfer) == dsSlotOffset(31));
static_assert(offsetof(dsEXPBASEAPI_FUNCTBL, setDevelopParamSetting) == dsSlotOffset(33));
static_assert(offsetof(dsEXPBASEAPI_FUNCTBL, setGammaLookupTable) == dsSlotOffset(38));
static_assert(offsetof(dsEXPBASEAPI_FUNCTBL, setWhiteBalanceParameters) == dsSlotOffset(42));
static_assert(offsetof(dsEXPBASEAPI_FUNCTBL, setPersonalFunctionSetting) == dsSlotOffset(46));
static_assert(offsetof(dsEXPBASEAPI_FUNCTBL, initialCommunicate) == dsSlotOffset(51));
static_assert(offsetof(dsEXPBASEAPI_FUNCTBL, cameraIdle) == dsSlotOffset(53));
static_assert(offsetof(dsEXPBASEAPI_FUNCTBL, getPluggedDeviceList) == dsSlotOffset(55));
static_assert(offsetof(dsEXPBASEAPI_FUNCTBL, getPersonalFunctionExSize) == dsSlotOffset(58));
static_assert(offsetof(dsEXPBASEAPI_FUNCTBL, set1394ConnectNotifyCB) == dsSlotOffset(62));
static_assert(offsetof(dsEXPBASEAPI_FUNCTBL, setUserColorMatrix) == dsSlotOffset(63));
static_assert(offsetof(dsEXPBASEAPI_FUNCTBL, getJpegQuality) == dsSlotOffset(66));
// The final field sits at dsSlotOffset(68) and ends where the size assertion says the struct ends.
static_assert(offsetof(dsEXPBASEAPI_FUNCTBL, getWhiteBalanceShift) == dsSlotOffset(68));

// The one function a settings plug-in exports, called by a driver with its
// table: a dsbaseAPI driver also passes its camera object.
typedef UInt32 (*DoCameraSettingUIBaseProc)(dsbaseAPI* table, void* cameraObject);
// A dsEXPBASEAPI_FUNCTBL driver passes only its table, having no camera object to add.
typedef UInt32 (*DoCameraSettingUIExpProc)(dsEXPBASEAPI_FUNCTBL* table);
// Both procedure types are reached through this one exported name, so the type used for the call
// must match the kind of table in hand. Calling the Base form with an Exp table would give the
// plug-in a layout whose fields sit at other indices.
constexpr const char kDoCameraSettingUIName[] = "DoCameraSettingUI";

}  // namespace camlink
