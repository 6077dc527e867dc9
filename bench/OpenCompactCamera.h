// The runtime built and an emulated compact camera plugged and opened, for the
// length of one benchmark: by the device task and the wake-up directly, or as
// a session of the remote-API layer (InitAPI, OpenRemoteAPI_X). Everything it
// touched is reset at the end.
#pragma once

#include <memory>

#include "platform/RunLoopTasks.h"
#include "platform/mp/MPTesting.h"
#include "platform/usb/UsbTesting.h"
#include "remote/CompactCommandHandlers.h"
#include "remote/RemoteAPI.h"
#include "sim/compact/CatalogueModel.h"
#include "sim/compact/VirtualCompactCamera.h"
#include "tools/CameraCatalogueData.h"
#include "usb/CameraType.h"
#include "usb/CompactTransport.h"
#include "usb/DeviceList.h"
#include "usb/USBRuntime.h"

namespace camlink::bench {

enum class OpenThrough { deviceTask, remoteAPI };

class OpenCompactCamera {
 public:
  explicit OpenCompactCamera(OpenThrough through = OpenThrough::deviceTask)
      : camera_(std::make_shared<sim::compact::VirtualCompactCamera>(
            sim::compact::catalogueModel(kMakerVendorID, UInt16(kProductIDQuill300), "Quill 300"))),
        through_(through) {
    camera_->camera().setRecording(false);
    InstallCompactCommandHandlers();
    if (through == OpenThrough::remoteAPI) {
      ok_ = Create_X() == noErr && InitAPI() == 0 && platform::usb::VirtualBus::instance().plug(camera_) != 0 &&
            OpenRemoteAPI_X(kProductIDQuill300) == 0;
      return;
    }
    ok_ = Create_X() == noErr && InitUSBCommunication() == 0 &&
          platform::usb::VirtualBus::instance().plug(camera_) != 0 && CreateDeviceTask(kProductIDQuill300) == noErr;
    UInt8 deviceID[kDeviceIDReplyBytes] = {};
    ok_ = ok_ && InitPipe(GetThisInterface()) == kIOReturnSuccess &&
          QLUSBWakeUpProcess(GetThisInterface(), deviceID) == 0;
  }
  ~OpenCompactCamera() {
    if (through_ == OpenThrough::remoteAPI) {
      CloseRemoteAPI_X();
      FreeAPI();
    }
    RemoveDeviceTask();
    Terminate_X();
    FreeUSBCommunication();
    gCameraType = kCameraTypeCompact;
    ReleaseDeviceArray();
    platform::usb::resetForTests();
    platform::cf::resetRunLoops();
    platform::mp::resetForTests();
  }
  OpenCompactCamera(const OpenCompactCamera&) = delete;
  OpenCompactCamera& operator=(const OpenCompactCamera&) = delete;

  bool ok() const { return ok_; }
  sim::compact::CompactCamera& camera() { return camera_->camera(); }

 private:
  std::shared_ptr<sim::compact::VirtualCompactCamera> camera_;
  OpenThrough through_;
  bool ok_ = false;
};

}  // namespace camlink::bench
