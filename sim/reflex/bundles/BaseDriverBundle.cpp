// A dsbaseAPI driver bundle (usbcamdrv or fwcamdrvp, by SIM_DRIVER): one
// exported function per entry name, each handing its call to the world. The
// build's version script decides which of them the bundle exports.
#include "sim/ReflexDriverOps.h"

using namespace camlink;
namespace ops = sim::reflex::ops;

namespace {
// SIM_DRIVER names the Driver enumerator this build is for, so one source yields either bundle.
// Every entry passes the value on so the world knows which bundle was called.
constexpr sim::reflex::Driver kDriver = sim::reflex::Driver::SIM_DRIVER;
// Declared ahead because wrapShowSettingsUI takes the table's address, while the table, defined at
// the end, names every entry. Its initializer is positional, so the order of the list must follow
// dsbaseAPI's member order.
extern const dsbaseAPI kOwnTable;
}  // namespace

extern "C" {

// C linkage keeps the entry names unmangled so they can be looked up by name. These first three
// entries act on the driver as a whole and take no camera object.
dsERRORCODE baseInitialCommunicate() { return ops::initialCommunicate(kDriver); }
dsERRORCODE baseTerminateCommunication() { return ops::terminateCommunication(kDriver); }
// The count and the list are passed through unchanged. Filling them is up to the world.
dsERRORCODE baseGetPluggedDeviceList(UInt32* n, dsPORTDescrip* list) {
  return ops::getPluggedDeviceList(kDriver, n, list);
}
// obj is passed by address, unlike in the other entries, so the world can set it.
dsERRORCODE wrapOpenPort(dsCamObj* obj, const dsPORTDescrip* port) { return ops::openPort(kDriver, obj, port); }
dsERRORCODE wrapClosePort(dsCamObj obj) { return ops::closePort(kDriver, obj); }
dsERRORCODE wrapOpenCameraComm(dsCamObj obj, UInt32 debugFlag, dslNotificationCB cb, UInt32 contextH) {
  return ops::openCameraComm(kDriver, obj, debugFlag, cb, contextH);
}
dsERRORCODE wrapCloseCameraComm(dsCamObj obj) { return ops::closeCameraComm(kDriver, obj); }
dsERRORCODE wrapGetOpenCameraPort(dsCamObj obj, tPORT_DESCRIPTOR* port) {
  return ops::getOpenCameraPort(kDriver, obj, port);
}
dsERRORCODE wrapGetCameraPort(dsCamObj obj, UInt32 selector, UInt32 hWnd, UInt32 modelID, tPORT_DESCRIPTOR* port) {
  return ops::getCameraPort(kDriver, obj, selector, hWnd, modelID, port);
}
dsERRORCODE wrapGetModelDescrip(dsCamObj obj, dsMODEL_DESCRIPTOR* desc) {
  return ops::getModelDescrip(kDriver, obj, desc);
}
// Here the volume count is a UInt16 pointer, unlike the UInt32 counts and lengths elsewhere.
dsERRORCODE wrapGetVols(dsCamObj obj, dsVOLUME_DATA* data, UInt16* n) { return ops::getVols(kDriver, obj, data, n); }
dsERRORCODE wrapGetDirs(dsCamObj obj, const dsDIR_SUBTREE* tree, UInt32* length) {
  return ops::getDirs(kDriver, obj, tree, length);
}
dsERRORCODE wrapGetFile(dsCamObj obj, const char* path, UInt32* length) {
  return ops::getFile(kDriver, obj, path, length);
}
dsERRORCODE wrapDeleteFiles(dsCamObj obj, const char* path) { return ops::deleteFiles(kDriver, obj, path); }
dsERRORCODE wrapDeleteVolPictures(dsCamObj obj, const char* vol, dslProgressCB progress, UInt32 contextH) {
  return ops::deleteVolPictures(kDriver, obj, vol, progress, contextH);
}
dsERRORCODE wrapShowSettingsUI(dsCamObj obj, UInt32 connH, UInt32 hWnd) {
  // The driver's own table goes with the call so the settings plug-in can reach these entries. The
  // const_cast only matches ops' parameter type. Because kOwnTable is const, nothing may write
  // through that pointer.
  return ops::showSettingsUI(kDriver, obj, connH, hWnd, const_cast<dsbaseAPI*>(&kOwnTable));
}
// The setting's data is untyped, and its layout depends on tag. The same holds for writeSetting
// below.
dsERRORCODE wrapReadSetting(dsCamObj obj, UInt32 tag, void* data) { return ops::readSetting(kDriver, obj, tag, data); }
dsERRORCODE wrapWriteSetting(dsCamObj obj, UInt32 tag, const void* data) {
  return ops::writeSetting(kDriver, obj, tag, data);
}
dsERRORCODE wrapSetNotificationCB(dsCamObj obj, dslNotificationCB cb, UInt32 contextH) {
  return ops::setNotificationCB(kDriver, obj, cb, contextH);
}
dsERRORCODE wrapFormatVol(dsCamObj obj, const char* vol, dslProgressCB progress) {
  return ops::formatVol(kDriver, obj, vol, progress);
}
dsERRORCODE wrapCreateDir(dsCamObj obj, const char* path) { return ops::createDir(kDriver, obj, path); }
dsERRORCODE wrapRemoveDir(dsCamObj obj, const char* path) { return ops::removeDir(kDriver, obj, path); }
// length, offset and data are passed through as given, so a file can be written in pieces at
// successive offsets.
dsERRORCODE wrapPutFile(dsCamObj obj, const char* path, UInt32 length, UInt32 offset, const void* data) {
  return ops::putFile(kDriver, obj, path, length, offset, data);
}
dsERRORCODE wrapSetFileAttribs(dsCamObj obj, const char* path, UInt32 attribs) {
  return ops::setFileAttribs(kDriver, obj, path, attribs);
}
dsERRORCODE wrapSetFileTimes(dsCamObj obj, const char* path, UInt32 time) {
  return ops::setFileTimes(kDriver, obj, path, time);
}
dsERRORCODE wrapReadData(dsCamObj obj, void* buffer, UInt32 length) {
  return ops::readData(kDriver, obj, buffer, length);
}
dsERRORCODE wrapWriteData(dsCamObj obj, const void* buffer, UInt32 length, void* in, UInt32 inLength) {
  // WriteData, MessageTxRx and DslrTestFunction all go through exchange and are told apart only by
  // the name string. The sent buffer and its length come first, then the receive buffer and its
  // length.
  return ops::exchange(kDriver, obj, "dslrWriteData", buffer, length, in, inLength);
}
dsERRORCODE wrapGetParsingHeader(dsCamObj obj, const char* path, UInt32* length) {
  return ops::getParsingHeader(kDriver, obj, path, length);
}
// The release-control code travels with a parameter buffer and a return buffer, each preceded by
// its size.
dsERRORCODE wrapReleaseControlEx(dsCamObj obj, UInt32 code, UInt32 sizeOfParam, void* param, UInt32 sizeOfRet,
                                 void* ret) {
  return ops::releaseControlEx(kDriver, obj, code, sizeOfParam, param, sizeOfRet, ret);
}
dsERRORCODE wrapReleaseControlGetReleasedData(dsCamObj obj, UInt32 kind, UInt32 sequence, UInt32* length) {
  return ops::releaseControlGetReleasedData(kDriver, obj, kind, sequence, length);
}
dsERRORCODE wrapReleaseControlGetViewFinderData(dsCamObj obj, UInt32* length) {
  return ops::releaseControlGetViewFinderData(kDriver, obj, length);
}
dsERRORCODE wrapMessageTxRx(dsCamObj obj, const void* send, UInt32 sendSize, void* ret, UInt32 retSize) {
  return ops::exchange(kDriver, obj, "dslrMessageTxRx", send, sendSize, ret, retSize);
}
// Unlike MessageTxRx, this entry takes no receive buffer, only a pointer for a size.
dsERRORCODE wrapMessageTx(dsCamObj obj, const void* send, UInt32 sendSize, UInt32* retSize) {
  return ops::messageTx(kDriver, obj, send, sendSize, retSize);
}
dsERRORCODE wrapResetTransfer(dsCamObj obj, UInt32 type) { return ops::resetTransfer(kDriver, obj, type); }
dsERRORCODE wrapGetRemoteAPIVersion(dsCamObj obj, UInt32* version) {
  return ops::getRemoteAPIVersion(kDriver, obj, version);
}
// SIZED writes an entry of shape (obj, size, record) that hands the record and its size to
// sizedRecord along with the operation's name. Each setting comes as a set/get pair.
#define SIZED(name, op) \
  dsERRORCODE name(dsCamObj obj, UInt32 size, void* record) { return ops::sizedRecord(kDriver, obj, op, size, record); }
SIZED(wrapSetDevelopParamSetting, "setDevelopParamSetting")
SIZED(wrapGetDevelopParamSetting, "getDevelopParamSetting")
SIZED(wrapSetGammaLookupTable, "setGammaLookupTable")
SIZED(wrapGetGammaLookupTable, "getGammaLookupTable")
SIZED(wrapSetWhiteBalanceParameters, "setWhiteBalanceParameters")
SIZED(wrapGetWhiteBalanceParameters, "getWhiteBalanceParameters")
SIZED(wrapSetCustomFunctionSetting, "setCustomFunctionSetting")
SIZED(wrapGetCustomFunctionSetting, "getCustomFunctionSetting")
SIZED(wrapSetPersonalFunctionSetting, "setPersonalFunctionSetting")
SIZED(wrapGetPersonalFunctionSetting, "getPersonalFunctionSetting")
SIZED(wrapSetIPTCTagSetting, "setIPTCTagSetting")
SIZED(wrapGetIPTCTagSetting, "getIPTCTagSetting")
SIZED(wrapSetUserColorMatrix, "setUserColorMatrix")
SIZED(wrapGetUserColorMatrix, "getUserColorMatrix")
SIZED(wrapSetJpegQuality, "setJpegQuality")
SIZED(wrapGetJpegQuality, "getJpegQuality")
SIZED(wrapSetWhiteBalanceShift, "setWhiteBalanceShift")
SIZED(wrapGetWhiteBalanceShift, "getWhiteBalanceShift")
#undef SIZED
dsERRORCODE wrapSetUILock(dsCamObj obj, UInt32 lockType) { return ops::uiLock(kDriver, obj, "setUILock", lockType); }
// Set and reset share uiLock and differ only in the name they pass.
dsERRORCODE wrapResetUILock(dsCamObj obj, UInt32 lockType) {
  return ops::uiLock(kDriver, obj, "resetUILock", lockType);
}
dsERRORCODE wrapCreateDCFDir(dsCamObj obj, const char* name, char* out) {
  return ops::createDCFDir(kDriver, obj, name, out);
}
// Direct white balance is a single kelvin value rather than a sized record, so it has its own pair
// of ops.
dsERRORCODE wrapSetDirectWhiteBalanceSetting(dsCamObj obj, UInt32 kelvin) {
  return ops::setDirectWhiteBalance(kDriver, obj, kelvin);
}
dsERRORCODE wrapGetDirectWhiteBalanceSetting(dsCamObj obj, UInt32* kelvin) {
  return ops::getDirectWhiteBalance(kDriver, obj, kelvin);
}
// tag is dropped. in and inLength go first as the data sent, and out and outLength go second as
// the receive buffer. This reverses the entry's own parameter order but matches the
// send-then-receive order used in wrapWriteData.
dsERRORCODE wrapDslrTestFunction(dsCamObj obj, UInt32 tag, void* out, UInt32 outLength, const void* in,
                                 UInt32 inLength) {
  (void)tag;
  return ops::exchange(kDriver, obj, "dslrTestFunction", in, inLength, out, outLength);
}
dsERRORCODE wrapCameraIdle(dsCamObj obj, UInt32 type) { return ops::cameraIdle(kDriver, obj, type); }
dsERRORCODE wrapShutDownCloseCameraComm(dsCamObj obj, UInt32 connH) {
  return ops::shutDownCloseCameraComm(kDriver, obj, connH);
}
// Entries with no parameter beyond obj go to unfixed, which receives only the operation's name.
dsERRORCODE wrapNotifyStart(dsCamObj obj) { return ops::unfixed(kDriver, obj, "notifyStart"); }
dsERRORCODE wrapNotifyTerminate(dsCamObj obj) { return ops::unfixed(kDriver, obj, "notifyTerminate"); }
// The size query is separate from the get/set pair below. That pair passes a size and a block like
// the SIZED entries, but goes through personalFunctionEx.
dsERRORCODE wrapGetPersonalFunctionExSize(dsCamObj obj, UInt32* size) {
  return ops::getPersonalFunctionExSize(kDriver, obj, size);
}
dsERRORCODE wrapGetPersonalFunctionEx(dsCamObj obj, UInt32 size, void* block) {
  return ops::personalFunctionEx(kDriver, obj, "getPersonalFunctionEx", size, block);
}
dsERRORCODE wrapSetPersonalFunctionEx(dsCamObj obj, UInt32 size, void* block) {
  return ops::personalFunctionEx(kDriver, obj, "setPersonalFunctionEx", size, block);
}
// getFileSize and putFileEx also take nothing beyond obj here, so they only pass their names to
// unfixed.
dsERRORCODE wrapGetFileSize(dsCamObj obj) { return ops::unfixed(kDriver, obj, "getFileSize"); }
dsERRORCODE wrapPutFileEx(dsCamObj obj) { return ops::unfixed(kDriver, obj, "putFileEx"); }

}  // extern "C"

namespace {

// The driver's own table, which it hands to a settings plug-in.
const dsbaseAPI kOwnTable = {baseInitialCommunicate,
                             baseTerminateCommunication,
                             baseGetPluggedDeviceList,
                             wrapOpenPort,
                             wrapClosePort,
                             wrapOpenCameraComm,
                             wrapCloseCameraComm,
                             wrapGetOpenCameraPort,
                             wrapGetCameraPort,
                             wrapGetModelDescrip,
                             wrapGetVols,
                             wrapGetDirs,
                             wrapGetFile,
                             wrapDeleteFiles,
                             wrapDeleteVolPictures,
                             wrapShowSettingsUI,
                             wrapReadSetting,
                             wrapWriteSetting,
                             wrapSetNotificationCB,
                             wrapFormatVol,
                             wrapCreateDir,
                             wrapRemoveDir,
                             wrapPutFile,
                             wrapSetFileAttribs,
                             wrapSetFileTimes,
                             wrapReadData,
                             wrapWriteData,
                             wrapGetParsingHeader,
                             wrapReleaseControlEx,
                             wrapReleaseControlGetReleasedData,
                             wrapReleaseControlGetViewFinderData,
                             wrapMessageTxRx,
                             wrapMessageTx,
                             wrapResetTransfer,
                             wrapGetRemoteAPIVersion,
                             wrapSetDevelopParamSetting,
                             wrapGetDevelopParamSetting,
                             wrapSetUILock,
                             wrapResetUILock,
                             wrapCreateDCFDir,
                             wrapSetGammaLookupTable,
                             wrapGetGammaLookupTable,
                             wrapSetDirectWhiteBalanceSetting,
                             wrapGetDirectWhiteBalanceSetting,
                             wrapSetWhiteBalanceParameters,
                             wrapGetWhiteBalanceParameters,
                             wrapSetCustomFunctionSetting,
                             wrapGetCustomFunctionSetting,
                             wrapSetPersonalFunctionSetting,
                             wrapGetPersonalFunctionSetting,
                             wrapSetIPTCTagSetting,
                             wrapGetIPTCTagSetting,
                             wrapDslrTestFunction,
                             wrapCameraIdle,
                             wrapShutDownCloseCameraComm,
                             wrapNotifyStart,
                             wrapNotifyTerminate,
                             wrapGetPersonalFunctionExSize,
                             wrapGetPersonalFunctionEx,
                             wrapSetPersonalFunctionEx,
                             wrapSetUserColorMatrix,
                             wrapGetUserColorMatrix,
                             wrapSetJpegQuality,
                             wrapGetJpegQuality,
                             wrapSetWhiteBalanceShift,
                             wrapGetWhiteBalanceShift,
                             wrapGetFileSize,
                             wrapPutFileEx};

}  // namespace
