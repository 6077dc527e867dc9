#include "EmulatedWorld.h"

#include "MacTypes.h"
#include "SampleCamera.h"
#include "platform/usb/VirtualDevice.h"

namespace sim::host {

EmulatedWorld::EmulatedWorld(std::FILE* out) {
  auto camera = makeSampleCamera();
  UInt32 location = platform::usb::VirtualBus::instance().plug(camera);
  std::fprintf(out, "(emulated: %s with a sample card at USB location 0x%08X)\n",
               camera->camera().model().productName.c_str(), unsigned(location));
}

EmulatedWorld::~EmulatedWorld() { platform::usb::VirtualBus::instance().unplugAll(); }

}  // namespace sim::host
