// camlink-demo: a host program using the library against an emulated compact
// camera on the virtual USB bus. It plugs in a camera with a small card and
// runs one session through the remote-API layer (DemoRun.h). Every byte
// crosses the same USB layer a real camera would; PLATFORM_USB_PCAP=<file>
// records the run.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "DemoCamera.h"
#include "DemoReport.h"
#include "DemoRun.h"
#include "platform/usb/VirtualDevice.h"
#include "remote/CompactCommandHandlers.h"
#include "usb/USBRuntime.h"

namespace {

// A new folder for the captured image, under the system's temporary folder.
std::string makeImageFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "camlink-demo-XXXXXX").string();
  return mkdtemp(pattern.data()) ? pattern : std::string();
}

}  // namespace

int main() {
  std::printf("camlink demo: a compact camera emulated on the virtual USB bus\n");
  std::string imageFolder = makeImageFolder();
  // What the library's start-up does before the remote-API layer starts.
  camlink::InstallCompactCommandHandlers();
  if (imageFolder.empty() || !camlink::LibraryLoadCheck() || camlink::Create_X() != 0) {
    std::printf("The library's runtime could not be built.\n");
    return 1;
  }
  auto camera = sim::demo::makeDemoCamera();
  UInt32 locationID = platform::usb::VirtualBus::instance().plug(camera);
  std::printf("Plugged in \"%s\" with a %s card at location 0x%08X\n", camera->camera().model().productName.c_str(),
              sim::demo::sizeText(camera->camera().card(sim::demo::kDemoDrive)->capacityBytes()).c_str(),
              unsigned(locationID));

  sim::demo::DemoOutcome outcome = sim::demo::runDemoSession(stdout, imageFolder);

  if (outcome.savedImage.empty()) std::filesystem::remove(imageFolder);
  platform::usb::VirtualBus::instance().unplugAll();
  camlink::Terminate_X();
  std::printf(outcome.ok ? "Done.\n" : "The demo did not complete.\n");
  return outcome.ok ? 0 : 1;
}
