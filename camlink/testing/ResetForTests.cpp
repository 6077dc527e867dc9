#include "lib/CameraCatalogue.h"
#include "lib/LibraryRuntime.h"
#include "ptp/PTPOpenClose.h"
#include "remote/CameraInfo.h"
#include "remote/CameraType.h"
#include "testing/CamlinkTesting.h"
#include "usb/CompactTransport.h"
#include "usb/DeviceList.h"
#include "usb/DeviceWatcher.h"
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

  ReleaseDeviceArray();
  gCameraType = kCameraTypeCompact;
  gPTPInfo = PTPInfo{};
  FreeAPIMemory();
  gModelNameCount = 0;
  clearPTPProductIDsForTesting();
  resetLibraryRuntimeForTests();
}

}  // namespace camlink
