// The fwcamdrv bundle: one exported function per name the library looks up,
// and a few that it does not (for the test that they stay unused), each
// handing its call to the world with no camera object. The build's version
// script decides which of them the bundle exports.
#include "sim/ReflexDriverOps.h"

using namespace camlink;
namespace ops = sim::reflex::ops;

namespace {
// This bundle is always the FireWire driver, so the kind is fixed instead of coming from
// SIM_DRIVER.
constexpr sim::reflex::Driver kDriver = sim::reflex::Driver::kFireWire;
// Declared ahead because baseShowSettingsUI needs its address before the table is defined at the
// end. The designated initializers must follow dsEXPBASEAPI_FUNCTBL's member order. Members set to
// nullptr are entries this bundle does not provide, such as getCameraPort, the IPTC pair and the
// message exchanges.
extern const dsEXPBASEAPI_FUNCTBL kOwnTable;
}  // namespace

extern "C" {

// The fwcamdrv entries carry no camera object, so each one passes nullptr where the dsbaseAPI
// bundle passes obj.
dsERRORCODE baseGetModelDescrip(dsMODEL_DESCRIPTOR* desc) { return ops::getModelDescrip(kDriver, nullptr, desc); }
dsERRORCODE baseOpenCameraComm(UInt32 debugFlag, dslNotificationCB cb, UInt32 contextH) {
  return ops::openCameraComm(kDriver, nullptr, debugFlag, cb, contextH);
}
// Closing communication likewise names no camera, so the world must tell from kDriver alone which
// session to close.
dsERRORCODE baseCloseCameraComm() { return ops::closeCameraComm(kDriver, nullptr); }
dsERRORCODE baseGetVols(dsVOLUME_DATA* data, UInt16* n) { return ops::getVols(kDriver, nullptr, data, n); }
dsERRORCODE baseGetDirs(const dsDIR_SUBTREE* tree, UInt32* length) {
  return ops::getDirs(kDriver, nullptr, tree, length);
}
// The path and the length pointer go through unchanged, as in the other bundle.
dsERRORCODE baseGetFile(const char* path, UInt32* length) { return ops::getFile(kDriver, nullptr, path, length); }
dsERRORCODE baseDeleteFiles(const char* path) { return ops::deleteFiles(kDriver, nullptr, path); }
dsERRORCODE baseShowSettingsUI(UInt32 connH, UInt32 hWnd) {
  // The own table goes with the call so a settings plug-in can reach the entries in it. Because
  // kOwnTable is const, nothing may write through the cast pointer.
  return ops::showSettingsUI(kDriver, nullptr, connH, hWnd, const_cast<dsEXPBASEAPI_FUNCTBL*>(&kOwnTable));
}
// The setting's data is untyped, and its layout depends on tag.
dsERRORCODE baseReadSetting(UInt32 tag, void* data) { return ops::readSetting(kDriver, nullptr, tag, data); }
dsERRORCODE baseWriteSetting(UInt32 tag, const void* data) { return ops::writeSetting(kDriver, nullptr, tag, data); }
dsERRORCODE baseSetNotificationCB(dslNotificationCB cb, UInt32 contextH) {
  return ops::setNotificationCB(kDriver, nullptr, cb, contextH);
}
dsERRORCODE baseFormatVol(const char* vol, dslProgressCB progress) {
  return ops::formatVol(kDriver, nullptr, vol, progress);
}
// length, offset and data are passed through as given, as in the other bundle's putFile.
dsERRORCODE basePutFile(const char* path, UInt32 length, UInt32 offset, const void* data) {
  return ops::putFile(kDriver, nullptr, path, length, offset, data);
}
dsERRORCODE baseSetFileAttribs(const char* path, UInt32 attribs) {
  return ops::setFileAttribs(kDriver, nullptr, path, attribs);
}
dsERRORCODE baseSetFileTimes(const char* path, UInt32 time) { return ops::setFileTimes(kDriver, nullptr, path, time); }
// The 1394-named entries fill the table's r210 read, open-port, close-port and reset slots, using
// the same ops as the other bundle.
dsERRORCODE base1394ReadData(void* buffer, UInt32 length) { return ops::readData(kDriver, nullptr, buffer, length); }
// openPort gets nullptr where the other bundle passes an object address to be filled.
dsERRORCODE base1394OpenPort(const dsPORTDescrip* port) { return ops::openPort(kDriver, nullptr, port); }
dsERRORCODE base1394ClosePort() { return ops::closePort(kDriver, nullptr); }
dsERRORCODE baseGetParsingHeader(const char* path, UInt32* length) {
  return ops::getParsingHeader(kDriver, nullptr, path, length);
}
// The release-control code travels with a parameter buffer and a return buffer, each preceded by
// its size.
dsERRORCODE baseReleaseControlEx(UInt32 code, UInt32 sizeOfParam, void* param, UInt32 sizeOfRet, void* ret) {
  return ops::releaseControlEx(kDriver, nullptr, code, sizeOfParam, param, sizeOfRet, ret);
}
dsERRORCODE baseReleaseControlGetReleasedData(UInt32 kind, UInt32 sequence, UInt32* length) {
  return ops::releaseControlGetReleasedData(kDriver, nullptr, kind, sequence, length);
}
dsERRORCODE base1394ResetTransfer(UInt32 type) { return ops::resetTransfer(kDriver, nullptr, type); }
dsERRORCODE baseGetRemoteAPIVersion(UInt32* version) { return ops::getRemoteAPIVersion(kDriver, nullptr, version); }
// The same SIZED shape without obj. No IPTC pair is generated here, and the table leaves those
// slots null.
#define SIZED(name, op) \
  dsERRORCODE name(UInt32 size, void* record) { return ops::sizedRecord(kDriver, nullptr, op, size, record); }
SIZED(baseSetDevelopParamSetting, "setDevelopParamSetting")
SIZED(baseGetDevelopParamSetting, "getDevelopParamSetting")
SIZED(baseSetGammaLookupTable, "setGammaLookupTable")
SIZED(baseGetGammaLookupTable, "getGammaLookupTable")
SIZED(baseSetWhiteBalanceParameters, "setWhiteBalanceParameters")
SIZED(baseGetWhiteBalanceParameters, "getWhiteBalanceParameters")
SIZED(baseSetCustomFunctionSetting, "setCustomFunctionSetting")
SIZED(baseGetCustomFunctionSetting, "getCustomFunctionSetting")
SIZED(baseSetPersonalFunctionSetting, "setPersonalFunctionSetting")
SIZED(baseGetPersonalFunctionSetting, "getPersonalFunctionSetting")
SIZED(baseSetUserColorMatrix, "setUserColorMatrix")
SIZED(baseGetUserColorMatrix, "getUserColorMatrix")
SIZED(baseSetJpegQuality, "setJpegQuality")
SIZED(baseGetJpegQuality, "getJpegQuality")
SIZED(baseSetWhiteBalanceShift, "setWhiteBalanceShift")
SIZED(baseGetWhiteBalanceShift, "getWhiteBalanceShift")
#undef SIZED
dsERRORCODE baseSetUILock(UInt32 lockType) { return ops::uiLock(kDriver, nullptr, "setUILock", lockType); }
// Set and reset share uiLock and differ only in the name they pass.
dsERRORCODE baseResetUILock(UInt32 lockType) { return ops::uiLock(kDriver, nullptr, "resetUILock", lockType); }
dsERRORCODE baseCreateDCFDir(const char* name, char* out) { return ops::createDCFDir(kDriver, nullptr, name, out); }
// Direct white balance is a single kelvin value rather than a sized record, so it has its own pair
// of ops.
dsERRORCODE baseSetDirectWhiteBalanceSetting(UInt32 kelvin) {
  return ops::setDirectWhiteBalance(kDriver, nullptr, kelvin);
}
dsERRORCODE baseGetDirectWhiteBalanceSetting(UInt32* kelvin) {
  return ops::getDirectWhiteBalance(kDriver, nullptr, kelvin);
}
// The driver-wide entries have no object parameter in either bundle, so these three look the same
// as in the dsbaseAPI bundle.
dsERRORCODE baseInitialCommunicate() { return ops::initialCommunicate(kDriver); }
dsERRORCODE baseTerminateCommunication() { return ops::terminateCommunication(kDriver); }
// Idle and shutdown keep their own ops and receive nullptr for the object.
dsERRORCODE baseCameraIdle(UInt32 type) { return ops::cameraIdle(kDriver, nullptr, type); }
dsERRORCODE baseShutDownCloseCameraComm(UInt32 connH) { return ops::shutDownCloseCameraComm(kDriver, nullptr, connH); }
dsERRORCODE baseGetPluggedDeviceList(UInt32* n, dsPORTDescrip* list) {
  return ops::getPluggedDeviceList(kDriver, n, list);
}
// This is the same size query and get/set pair as in the other bundle, minus obj.
dsERRORCODE baseGetPersonalFunctionExSize(UInt32* size) {
  return ops::getPersonalFunctionExSize(kDriver, nullptr, size);
}
dsERRORCODE baseGetPersonalFunctionEx(UInt32 size, void* block) {
  return ops::personalFunctionEx(kDriver, nullptr, "getPersonalFunctionEx", size, block);
}
dsERRORCODE baseSetPersonalFunctionEx(UInt32 size, void* block) {
  return ops::personalFunctionEx(kDriver, nullptr, "setPersonalFunctionEx", size, block);
}
// Takes no parameters, so only the name reaches unfixed. It fills the table's
// set1394ConnectNotifyCB slot.
dsERRORCODE baseSetConnectNotifyCB() { return ops::unfixed(kDriver, nullptr, "set1394ConnectNotifyCB"); }

// Operations the library never looks up in fwcamdrv.
dsERRORCODE baseCreateDir(const char* path) { return ops::createDir(kDriver, nullptr, path); }
// Like createDir above, this entry and the two below are still placed in kOwnTable. A settings
// plug-in given the table can therefore call them even though the library does not look them up.
dsERRORCODE baseRemoveDir(const char* path) { return ops::removeDir(kDriver, nullptr, path); }
dsERRORCODE baseDeleteVolPictures(const char* vol, dslProgressCB progress, UInt32 contextH) {
  return ops::deleteVolPictures(kDriver, nullptr, vol, progress, contextH);
}
// This also fills the table's releaseControlGetViewFinderData slot, which is the only way it can
// be reached apart from a direct export.
dsERRORCODE baseReleaseControlGetViewFinderData(UInt32* length) {
  return ops::releaseControlGetViewFinderData(kDriver, nullptr, length);
}

}  // extern "C"

namespace {

// The driver's own table, which it hands to a settings plug-in.
const dsEXPBASEAPI_FUNCTBL kOwnTable = {
    .version = 1,
    .getModelDescrip = baseGetModelDescrip,
    .getCameraPort = nullptr,
    .openCameraComm = baseOpenCameraComm,
    .closeCameraComm = baseCloseCameraComm,
    .getOpenCameraPort = nullptr,
    .getVols = baseGetVols,
    .getDir = baseGetDirs,
    .getFile = baseGetFile,
    .deleteFiles = baseDeleteFiles,
    .deleteVolPictures = baseDeleteVolPictures,
    .showSettingsUI = baseShowSettingsUI,
    .readSetting = baseReadSetting,
    .writeSetting = baseWriteSetting,
    .setNotificationCB = baseSetNotificationCB,
    .formatVol = baseFormatVol,
    .createDir = baseCreateDir,
    .removeDir = baseRemoveDir,
    .putFile = basePutFile,
    .setFileAttribs = baseSetFileAttribs,
    .setFileTimes = baseSetFileTimes,
    .r210ReadData = base1394ReadData,
    .r210WriteData = nullptr,
    .r210OpenPort = base1394OpenPort,
    .r210ClosePort = base1394ClosePort,
    .getParsingHeader = baseGetParsingHeader,
    .releaseControlEx = baseReleaseControlEx,
    .releaseControlGetReleaseData = baseReleaseControlGetReleasedData,
    .releaseControlGetViewFinderData = baseReleaseControlGetViewFinderData,
    .r210MessageTxRx = nullptr,
    .r210MessageTx = nullptr,
    .r210ResetTransfer = base1394ResetTransfer,
    .getRemoteAPIVersion = baseGetRemoteAPIVersion,
    .setDevelopParamSetting = baseSetDevelopParamSetting,
    .getDevelopParamSetting = baseGetDevelopParamSetting,
    .setUILock = baseSetUILock,
    .resetUILock = baseResetUILock,
    .createDCFDir = baseCreateDCFDir,
    .setGammaLookupTable = baseSetGammaLookupTable,
    .getGammaLookupTable = baseGetGammaLookupTable,
    .setDirectWhiteBalanceSetting = baseSetDirectWhiteBalanceSetting,
    .getDirectWhiteBalanceSetting = baseGetDirectWhiteBalanceSetting,
    .setWhiteBalanceParameters = baseSetWhiteBalanceParameters,
    .getWhiteBalanceParameters = baseGetWhiteBalanceParameters,
    .setCustomFunctionSetting = baseSetCustomFunctionSetting,
    .getCustomFunctionSetting = baseGetCustomFunctionSetting,
    .setPersonalFunctionSetting = baseSetPersonalFunctionSetting,
    .getPersonalFunctionSetting = baseGetPersonalFunctionSetting,
    .setIPTCTagSetting = nullptr,
    .getIPTCTagSetting = nullptr,
    .r210TestFunction = nullptr,
    .initialCommunicate = baseInitialCommunicate,
    .terminateCommunication = baseTerminateCommunication,
    .cameraIdle = baseCameraIdle,
    .shutDownCloseCameraComm = baseShutDownCloseCameraComm,
    .getPluggedDeviceList = baseGetPluggedDeviceList,
    .r210NotifyStart = nullptr,
    .r210NotifyTerminate = nullptr,
    .getPersonalFunctionExSize = baseGetPersonalFunctionExSize,
    .getPersonalFunctionEx = baseGetPersonalFunctionEx,
    .setPersonalFunctionEx = baseSetPersonalFunctionEx,
    .initialCommunicateASync = nullptr,
    .set1394ConnectNotifyCB = baseSetConnectNotifyCB,
    .setUserColorMatrix = baseSetUserColorMatrix,
    .getUserColorMatrix = baseGetUserColorMatrix,
    .setJpegQuality = baseSetJpegQuality,
    .getJpegQuality = baseGetJpegQuality,
    .setWhiteBalanceShift = baseSetWhiteBalanceShift,
    .getWhiteBalanceShift = baseGetWhiteBalanceShift,
};

}  // namespace
