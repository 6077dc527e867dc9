// camlink-demo: the library against an emulated compact camera on the virtual
// USB bus. It plugs a camera in, lists the maker's connected cameras, opens
// the camera (device task, wake-up and negotiation), reads what the camera
// tells about itself through real commands, changes its owner name, and
// closes everything again. Every byte crosses the same USB layer a real
// camera would.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "DateTimeUtils.h"
#include "platform/usb/VirtualDevice.h"
#include "remote/APIRecords.h"
#include "remote/CompactCommandHandlers.h"
#include "sim/compact/CatalogueModel.h"
#include "sim/compact/VirtualCompactCamera.h"
#include "tools/CameraCatalogueData.h"
#include "tools/RemoteAPITools.h"
#include "usb/CompactCommand.h"
#include "usb/CompactTransport.h"
#include "usb/DeviceList.h"
#include "usb/USBRuntime.h"

namespace {

using namespace camlink;

constexpr const char* kNewOwnerName = "Demo Owner";

sim::compact::CameraModel demoModel() {
  return sim::compact::catalogueModel(kMakerVendorID, UInt16(kProductIDQuill300), "Quill 300");
}

std::string pascalText(const unsigned char* p) { return std::string(reinterpret_cast<const char*>(p + 1), p[0]); }

bool check(const char* step, SInt32 status) {
  if (status == 0) return true;
  std::printf("  %s failed: status %d (0x%08X)\n", step, int(status), unsigned(status));
  return false;
}

void listConnectedCameras() {
  CreateDeviceArray(kCFAllocatorMalloc);
  SetDeviceArrayDeviceInfo();
  SortDeviceArray();
  SInt16 count = GetDeviceArrayCount();
  std::printf("Connected cameras of the maker: %d\n", count);
  for (SInt16 i = 0; i < count; ++i) {
    Str31 name = {0};
    SInt16 product = 0, location = 0;
    GetDeviceArrayName(name, i);
    GetDeviceArrayID(&product, &location, i);
    std::printf("  %d. %-24s product 0x%04X  location 0x%04X\n", i + 1, pascalText(name).c_str(),
                unsigned(UInt16(product)), unsigned(UInt16(location)));
  }
  ReleaseDeviceArray();
}

std::string cameraClockText(UInt32 cameraSeconds) {
  DateTimeRec date{};
  SecondsToDate(ChangeDateTimeDEToToolBox(cameraSeconds), &date);
  char text[48];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", date.year, date.month, date.day, date.hour,
                date.minute, date.second);
  return text;
}

bool showCamera() {
  UInt8 queryBuffer[kQLQueryInfoBufferBytes] = {0};
  auto* query = reinterpret_cast<QLQueryInfo*>(queryBuffer);
  if (!check("query", QLUSBQuery_Cmd(query))) return false;
  QLTimeInfo time{};
  if (!check("clock", QLUSBGetCameraTime_Cmd(&time))) return false;
  UInt32 battery = 0, bodyID = 0, buzzer = 0;
  if (!check("battery", QLUSBGetCurrentBatteryStatus_Cmd(&battery, 0))) return false;
  if (!check("body ID", QLUSBGetCameraBodyID_Cmd(&bodyID))) return false;
  if (!check("buzzer", QLUSBGetBuzzerSetting_Cmd(&buzzer))) return false;

  UInt32 fw = query->firmwareVersion;
  std::printf("  model      %s\n", query->modelName);
  std::printf("  firmware   %u.%u.%u.%u\n", fw >> 24, (fw >> 16) & 0xFF, (fw >> 8) & 0xFF, fw & 0xFF);
  std::printf("  owner      \"%s\"\n", reinterpret_cast<const char*>(queryBuffer + kQLQueryOwnerNameOffset));
  std::printf("  clock      %s\n", cameraClockText(time.cameraTime).c_str());
  std::printf("  battery    0x%08X\n", battery);
  std::printf("  body ID    %u\n", bodyID);
  std::printf("  buzzer     %s\n", buzzer ? "on" : "off");
  return true;
}

bool runSession(SInt16 product, UInt16 location) {
  std::printf("Opening the camera...\n");
  if (!check("opening the device", CreateDeviceTask(product, location))) return false;
  IOUSBInterfaceInterface183** intf = GetThisInterface();
  UInt8 deviceID[kDeviceIDReplyBytes] = {0};
  bool ok =
      check("resetting the pipes", InitPipe(intf)) && check("waking the camera", QLUSBWakeUpProcess(intf, deviceID));
  if (ok) {
    std::printf("  awake and negotiated\nThe camera says:\n");
    ok = showCamera();
  }
  if (ok) {
    UInt32 now = 0;
    GetDateTime(&now);
    QLTimeInfo time{ChangeToolBoxToDateTimeDE(now), 0, 0};
    std::printf("Setting the camera clock to this computer's: %s\n", cameraClockText(time.cameraTime).c_str());
    ok = check("clock", QLUSBSetCameraTime_Cmd(&time));
  }
  if (ok) {
    std::printf("Setting the owner name to \"%s\"...\n", kNewOwnerName);
    ok = check("owner name", QLUSBSetOwnerName_Cmd(kNewOwnerName));
    UInt8 queryBuffer[kQLQueryInfoBufferBytes] = {0};
    QLTimeInfo time{};
    if (ok && check("query", QLUSBQuery_Cmd(reinterpret_cast<QLQueryInfo*>(queryBuffer))) &&
        check("clock", QLUSBGetCameraTime_Cmd(&time)))
      std::printf("  the camera now answers \"%s\", %s\n",
                  reinterpret_cast<const char*>(queryBuffer + kQLQueryOwnerNameOffset),
                  cameraClockText(time.cameraTime).c_str());
  }
  std::printf("Closing...\n");
  QLUSBShutDownProcess(intf);
  RemoveDeviceTask();
  return ok;
}

}  // namespace

int main() {
  std::printf("camlink demo: a compact camera emulated on the virtual USB bus\n");
  // What the library's start-up does before any command is posted.
  InstallCompactCommandHandlers();
  if (!LibraryLoadCheck() || Create_X() != 0 || InitUSBCommunication() != 0) {
    std::printf("The USB runtime could not be built.\n");
    return 1;
  }
  auto camera = std::make_shared<sim::compact::VirtualCompactCamera>(demoModel());
  UInt32 locationID = platform::usb::VirtualBus::instance().plug(camera);
  std::printf("Plugged in \"%s\" (vendor 0x%04X, product 0x%04X) at location 0x%08X\n", demoModel().productName.c_str(),
              unsigned(kMakerVendorID), unsigned(UInt16(kProductIDQuill300)), unsigned(locationID));

  listConnectedCameras();
  bool ok = runSession(kProductIDQuill300, 0);

  platform::usb::VirtualBus::instance().unplugAll();
  FreeUSBCommunication();
  Terminate_X();
  std::printf(ok ? "Done.\n" : "The demo did not complete.\n");
  return ok ? 0 : 1;
}
