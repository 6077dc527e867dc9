// What the emulated drivers do for each slot of their tables; the bundles'
// exported functions call these with their driver. A dsbaseAPI driver passes
// its camera object; fwcamdrv passes NULL and works on the camera it opened.
// Every call is recorded under the table field's name.
#pragma once

#include "DriverTables.h"
#include "sim/ReflexWorld.h"

namespace sim::reflex::ops {

using namespace camlink;

dsERRORCODE initialCommunicate(Driver d);
dsERRORCODE terminateCommunication(Driver d);
dsERRORCODE getPluggedDeviceList(Driver d, UInt32* pNumOfDevice, dsPORTDescrip* deviceList);
// newObj: where a dsbaseAPI driver stores the new object; NULL for fwcamdrv.
dsERRORCODE openPort(Driver d, dsCamObj* newObj, const dsPORTDescrip* portData);
dsERRORCODE closePort(Driver d, dsCamObj obj);
dsERRORCODE openCameraComm(Driver d, dsCamObj obj, UInt32 debugFlag, dslNotificationCB cb, UInt32 contextH);
dsERRORCODE closeCameraComm(Driver d, dsCamObj obj);
dsERRORCODE getOpenCameraPort(Driver d, dsCamObj obj, tPORT_DESCRIPTOR* port);
dsERRORCODE getCameraPort(Driver d, dsCamObj obj, UInt32 selector, UInt32 hWndParent, UInt32 modelID,
                          tPORT_DESCRIPTOR* port);
dsERRORCODE getModelDescrip(Driver d, dsCamObj obj, dsMODEL_DESCRIPTOR* desc);
dsERRORCODE getVols(Driver d, dsCamObj obj, dsVOLUME_DATA* data, UInt16* count);
dsERRORCODE getDirs(Driver d, dsCamObj obj, const dsDIR_SUBTREE* subtree, UInt32* length);
dsERRORCODE getFile(Driver d, dsCamObj obj, const char* path, UInt32* length);
dsERRORCODE getParsingHeader(Driver d, dsCamObj obj, const char* path, UInt32* length);
dsERRORCODE deleteFiles(Driver d, dsCamObj obj, const char* path);
dsERRORCODE deleteVolPictures(Driver d, dsCamObj obj, const char* volName, dslProgressCB progress, UInt32 contextH);
dsERRORCODE formatVol(Driver d, dsCamObj obj, const char* volName, dslProgressCB progress);
dsERRORCODE createDir(Driver d, dsCamObj obj, const char* path);
dsERRORCODE removeDir(Driver d, dsCamObj obj, const char* path);
dsERRORCODE putFile(Driver d, dsCamObj obj, const char* path, UInt32 length, UInt32 offset, const void* data);
dsERRORCODE setFileAttribs(Driver d, dsCamObj obj, const char* path, UInt32 attribs);
dsERRORCODE setFileTimes(Driver d, dsCamObj obj, const char* path, UInt32 fileTime);
dsERRORCODE readData(Driver d, dsCamObj obj, void* buffer, UInt32 length);
dsERRORCODE resetTransfer(Driver d, dsCamObj obj, UInt32 type);
// table: the driver's own table, handed to the model's plug-in.
dsERRORCODE showSettingsUI(Driver d, dsCamObj obj, UInt32 connH, UInt32 hWndParent, void* table);
dsERRORCODE readSetting(Driver d, dsCamObj obj, UInt32 tag, void* data);
dsERRORCODE writeSetting(Driver d, dsCamObj obj, UInt32 tag, const void* data);
dsERRORCODE setNotificationCB(Driver d, dsCamObj obj, dslNotificationCB cb, UInt32 contextH);
dsERRORCODE releaseControlEx(Driver d, dsCamObj obj, UInt32 code, UInt32 sizeOfParam, void* param, UInt32 sizeOfRet,
                             void* ret);
dsERRORCODE releaseControlGetReleasedData(Driver d, dsCamObj obj, UInt32 kind, UInt32 sequence, UInt32* length);
dsERRORCODE releaseControlGetViewFinderData(Driver d, dsCamObj obj, UInt32* length);
// The byte-exchange slots (write data, message, test function): echo what is sent.
dsERRORCODE exchange(Driver d, dsCamObj obj, const char* op, const void* send, UInt32 sendSize, void* ret,
                     UInt32 retSize);
dsERRORCODE messageTx(Driver d, dsCamObj obj, const void* send, UInt32 sendSize, UInt32* retSize);
dsERRORCODE getRemoteAPIVersion(Driver d, dsCamObj obj, UInt32* version);
// Every record passed by size: op is the field's name ("getGammaLookupTable").
dsERRORCODE sizedRecord(Driver d, dsCamObj obj, const char* op, UInt32 size, void* record);
dsERRORCODE uiLock(Driver d, dsCamObj obj, const char* op, UInt32 lockType);
dsERRORCODE createDCFDir(Driver d, dsCamObj obj, const char* name, char* out);
dsERRORCODE setDirectWhiteBalance(Driver d, dsCamObj obj, UInt32 kelvin);
dsERRORCODE getDirectWhiteBalance(Driver d, dsCamObj obj, UInt32* kelvin);
dsERRORCODE cameraIdle(Driver d, dsCamObj obj, UInt32 type);
dsERRORCODE shutDownCloseCameraComm(Driver d, dsCamObj obj, UInt32 connH);
dsERRORCODE getPersonalFunctionExSize(Driver d, dsCamObj obj, UInt32* size);
dsERRORCODE personalFunctionEx(Driver d, dsCamObj obj, const char* op, UInt32 size, void* block);
// Slots whose arguments nothing fixes: recorded, answer 0.
dsERRORCODE unfixed(Driver d, dsCamObj obj, const char* op);

}  // namespace sim::reflex::ops
