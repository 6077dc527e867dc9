#include "remote/CameraFeatureRules.h"
#include "remote/CameraInfo.h"
#include "testing/CamlinkTesting.h"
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
  // What runs ends first, so that nothing uses what the rest frees.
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
  setModelDescripReader(nullptr);

  ReleaseDeviceArray();
  gCameraType = kCameraTypeCompact;
  gPTPInfo = PTPInfo{};
  FreeAPIMemory();
  gModelNameCount = 0;
  clearPTPProductIDsForTesting();
  resetLibraryRuntimeForTests();
}

}  // namespace camlink
