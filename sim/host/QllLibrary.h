// A host's hold on camlink: the bundle found by its identifier on the
// platform's bundle search path, loaded, and every function of the qll
// interface bound by name, as a host application does it.
#pragma once

#include <string>

#include "QllInterface.h"

namespace sim::host {

#define SIM_HOST_QLL_FUNCTIONS(X)                                                                                      \
  X(qllInitialCommunicate)                                                                                             \
  X(qllTerminateCommunication)                                                                                         \
  X(qllCameraIdle)                                                                                                     \
  X(qlGestalt) X(qllGetPluggedDeviceList) X(qllGetCameraPort) X(qllGetPortProductID) X(qllGetOpenCameraPort)           \
      X(qllSetFWConnectModelList) X(qllOpenCameraComm) X(qllCloseCameraComm) X(qllShutDownCloseCameraComm)             \
          X(qllFWOpenPort) X(qllFWClosePort) X(qllSetNotificationCB) X(qllGetModelDescrip) X(qllGetFile)               \
              X(qllGetJpegParsingHeader) X(qllPutFile) X(qllPutFileEx) X(qllPutFileReq) X(qllOpenFile) X(qllReadFile)  \
                  X(qllSeekFile) X(qllCloseFile) X(qllReadSetting) X(qllWriteSetting) X(qllGetRemoteAPIVersion) X(     \
                      qllGetCameraBodyID) X(qllGetCameraFunctionInfo) X(qllGetFunctionMapNum) X(qllSetUILock)          \
                      X(qllResetUILock) X(qllSetDevelopParamSetting) X(qllGetDevelopParamSetting) X(qllShowSettingsUI) \
                          X(qllSetGammaLookupTable) X(qllGetGammaLookupTable) X(qllSetDirectWhiteBalanceSetting)       \
                              X(qllGetDirectWhiteBalanceSetting) X(qllGetVols) X(qllGetDirs) X(qllFormatVol)           \
                                  X(qllDeleteVolPictures) X(qllCreateDir) X(qllCreateDCFDir) X(qllRemoveDir)           \
                                      X(qllDeleteFiles) X(qllSetFileAttribs) X(qllSetFileTimes) X(qllReleaseControlEx) \
                                          X(qllReleaseControlGetReleasedData) X(qllReleaseControlGetViewFinderData) X( \
                                              qllGetCameraCustomizeSpec) X(qllGetCustomizeData) X(qllSetCustomizeData) \
                                              X(qllNBKIT_GetCameraPort) X(qllNBKIT_OpenCameraComm)                     \
                                                  X(qllNBKIT_SetUnregisterNotificationCB) X(qllNBKIT_GetDeviceList)    \
                                                      X(qllNBKIT_GetEntryDeviceList) X(qllNBKIT_GetCustomizeSpec)      \
                                                          X(NBKIT_ConnectAllOK) X(qllSetUserColorMatrix)               \
                                                              X(qllGetUserColorMatrix) X(qllSetJpegQuality)            \
                                                                  X(qllGetJpegQuality) X(qllSetWhiteBalanceShift)      \
                                                                      X(qllGetWhiteBalanceShift)

struct QllLibrary {
#define SIM_HOST_QLL_SLOT(name) decltype(&::name) name = nullptr;
  SIM_HOST_QLL_FUNCTIONS(SIM_HOST_QLL_SLOT)
#undef SIM_HOST_QLL_SLOT

  // Finds, loads and binds; false with the reason in *error (the bundle not
  // found, its library not loaded, or the first name it does not export).
  bool bind(std::string* error);
};

// Why the library may not start, in words, when the reflex driver bundles
// are not where a host application keeps them for it (the Resources folder
// of the main bundle): which are missing and where they were looked for;
// or, when all are there, the first whose library the library's start
// could not load, and the loader's reason. Empty when all are there and
// loaded.
std::string unusableDriverBundles();

// Why the library did not start, in words, when its start answered
// `started`, a system error (negative): its own resource file, which it
// opens first, named with why it could not be used (refused by the load
// rule, not a plain file, damaged: then to be installed again). Empty for
// any other answer, or when no resource file failed to open.
std::string unusableLibraryResources(camlink::qlError started);

}  // namespace sim::host
