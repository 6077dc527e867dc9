// What the host plugs in when the machine has no camera: the sample compact
// camera with its card on the virtual bus and, when asked, the sample PTP
// camera beside it and one reflex camera behind each emulated driver bundle
// (usbcamdrv, fwcamdrv, fwcamdrvp); and the world's own resource file, which
// puts the PTP camera's product on the library's PTP list.
#pragma once

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "WorldResources.h"
#include "sim/compact/VirtualCompactCamera.h"

namespace sim::host {

struct WorldCameras {
  bool ptp = false;
  bool reflex = false;
  // Done to the sample compact camera before it is plugged in (a test's
  // hold on it), or nothing.
  std::function<void(sim::compact::VirtualCompactCamera&)> prepareCompactCamera;
};

// Plugs one reflex camera per settings plug-in behind its driver and says
// so on `out`: "Vorel Orva W12" (setui_w12, usbcamdrv), "R230", "R210" and
// "R220" (fwcamdrv), "R250" (fwcamdrvp).
void plugReflexCameras(std::FILE* out);

// The bundle identifier of the settings plug-in that shows the windows of
// the reflex model named `modelName` (as its driver names it); empty for a
// model the world does not hold.
std::string reflexSettingsPlugin(const std::string& modelName);

class EmulatedWorld {
 public:
  // Opens the world's resource file `resources`, plugs the cameras in and
  // says so on `out`.
  EmulatedWorld(std::FILE* out, WorldCameras cameras, const std::filesystem::path& resources);
  // Unplugs everything (the resource file closes after).
  ~EmulatedWorld();
  EmulatedWorld(const EmulatedWorld&) = delete;
  EmulatedWorld& operator=(const EmulatedWorld&) = delete;

 private:
  WorldResources resources_;
};

}  // namespace sim::host
