// What the host plugs in when the machine has no camera: the sample compact
// camera with its card on the virtual bus and, when asked, the sample PTP
// camera beside it and one reflex camera behind each emulated driver bundle
// (usbcamdrv, fwcamdrv, fwcamdrvp).
#pragma once

#include <cstdio>

namespace sim::host {

struct WorldCameras {
  bool ptp = false;
  bool reflex = false;
};

// Plugs one reflex camera per settings plug-in behind its driver and says
// so on `out`: "Vorel Orva W12" (setui_w12, usbcamdrv), "R230", "R210" and
// "R220" (fwcamdrv), "R250" (fwcamdrvp).
void plugReflexCameras(std::FILE* out);

class EmulatedWorld {
 public:
  // Plugs the cameras in and says so on `out`.
  EmulatedWorld(std::FILE* out, WorldCameras cameras);
  // Unplugs everything.
  ~EmulatedWorld();
  EmulatedWorld(const EmulatedWorld&) = delete;
  EmulatedWorld& operator=(const EmulatedWorld&) = delete;
};

}  // namespace sim::host
