#include "caminfo/CameraInfoLogic.h"
#include "caminfo/CameraInfoWindow.h"
#include "dialogs/CallerStreams.h"
#include "dialogs/PortSelection.h"
#include "dialogs/TabPanel.h"
#include "drivers/DriverBundles.h"
#include "drivers/FWCamDrvLink.h"
#include "drivers/FWCamDrvPLink.h"
#include "drivers/USBCamDrvLink.h"
#include "ptp/PTPTesting.h"
#include "remote/CameraFeatureRules.h"
#include "remote/CameraInfo.h"
#include "remote/FileCommands.h"
#include "remote/PTPEntryPoints.h"
#include "remote/ReleaseControl.h"
#include "remote/RemoteAPI.h"
#include "qll/QllState.h"
#include "testing/CamlinkTesting.h"
#include "testing/PTPProductsForTests.h"
#include "tools/CameraCatalogue.h"
#include "tools/LibraryRuntime.h"
#include "usb/CameraType.h"
#include "usb/CompactCommand.h"
#include "usb/CompactTransport.h"
#include "usb/DeviceList.h"
#include "usb/DeviceWatcher.h"
#include "usb/PTPLink.h"
#include "usb/USBRuntime.h"

namespace camlink {

void resetForTests() {
  // What runs ends first, so that nothing uses what the rest frees. An open
  // session closes as a compact camera's, whatever type a test made the layer
  // see: the emulated cameras on the bus are compact ones.
  if (GetOpenFalg()) {
    gCameraType = kCameraTypeCompact;
    CloseRemoteAPI_X();
  }
  Terminate_X();
  ResetDeviceTaskParam(&gDeviceTaskRec);
  gDeviceTaskRec.connectErr = 0;
  InterruptIsRunning = 0;

  // InitUSBCommunication puts the registration, time-outs and the bulk-in
  // reset flag back to their start; then the buffers go.
  InitUSBCommunication();
  FreeUSBCommunication();
  SetAllwaysConnect(false);

  // The seams the areas above the USB runtime fill go back to empty.
  InstallCommandHandlers(nullptr);
  InstallPTPLink(nullptr);
  InstallPTPEntryPoints(nullptr);
  setModelDescripReader(nullptr);
  resetPTPSessionForTests();

  ReleaseDeviceArray();
  gCameraType = kCameraTypeCompact;
  gPTPInfo = PTPInfo{};
  FreeAPIMemory();
  gQLOpenFlag = 0;
  gUSBFlag = 0;
  SetSuportCancel(false);
  ClearGetFileRec();
  gGetControlRec = GetControlRecord{};
  gModelNameCount = 0;
  usePTPProducts({});
  resetLibraryRuntimeForTests();
  ResetQllState();

  // The driver links: bundles unloaded, tables empty, lists and chosen
  // descriptors gone; the fwcamdrvp camera object goes only with an
  // initialise call, which an empty table answers with 7.
  DslrBundleUnload();
  DslxUSBBundleUnload();
  DslxExpClearCamObj();
  DslExpR240_InitialCommunicate();
  DisposeUSBDsPortlist();
  DisposeDsPortlist();
  InitUSBPortDesc();
  InitFWPortDesc();
  ClearStreamProcs();
  resetPortSelectionForTests();
  TabPanelFree(nullptr);
  ResetCameraInfoState();
  ResetCameraInfoWindowForTests();
}

}  // namespace camlink
