#include "EmulatedWorld.h"

#include "MacTypes.h"
#include "SampleCamera.h"
#include "platform/usb/VirtualDevice.h"
#include "sim/ReflexWorld.h"

namespace sim::host {
namespace {

struct ReflexModel {
  reflex::Driver driver;
  UInt32 modelID;
  const char* name;
  UInt16 portType;
};
// Reflex models of the catalogue, one per driver.
constexpr ReflexModel kReflexModels[] = {
    {reflex::Driver::kUSB, 0x0000A001, "Vorel Orva R300", camlink::kDsPortTypeReflexUSB},
    {reflex::Driver::kFireWire, 0x0000B001, "Vorel Orva R220", camlink::kDsPortTypeFireWire},
    {reflex::Driver::kFireWireR240, 0x0000C001, "Vorel Orva R240", camlink::kDsPortTypeFireWireR240},
};

}  // namespace

EmulatedWorld::EmulatedWorld(std::FILE* out, WorldCameras cameras) {
  auto camera = makeSampleCamera();
  UInt32 location = platform::usb::VirtualBus::instance().plug(camera);
  std::fprintf(out, "(emulated: %s with a sample card at USB location 0x%08X)\n",
               camera->camera().model().productName.c_str(), unsigned(location));
  if (cameras.ptp) {
    location = platform::usb::VirtualBus::instance().plug(makeSamplePtpCamera());
    std::fprintf(out, "(emulated: PTP camera %s with a sample card at USB location 0x%08X)\n", ptp::kDefaultModelName,
                 unsigned(location));
  }
  if (!cameras.reflex) return;
  for (const ReflexModel& model : kReflexModels) {
    reflex::Camera reflexCamera = reflex::makeCamera(model.modelID, model.name);
    reflexCamera.port.type = model.portType;
    reflex::plug(model.driver, std::move(reflexCamera));
    std::fprintf(out, "(emulated: %s behind its driver)\n", model.name);
  }
}

EmulatedWorld::~EmulatedWorld() {
  platform::usb::VirtualBus::instance().unplugAll();
  reflex::reset();
}

}  // namespace sim::host
