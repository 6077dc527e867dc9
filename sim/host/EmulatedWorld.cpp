#include "EmulatedWorld.h"

#include "BundleIdentifiers.h"
#include "DriverRecords.h"
#include "MacTypes.h"
#include "SampleCamera.h"
#include "platform/usb/VirtualDevice.h"
#include "sim/ReflexOlderPersonalFunctions.h"
#include "sim/ReflexOlderRecords.h"
#include "sim/ReflexSettingRecords.h"
#include "sim/ReflexWorld.h"

namespace sim::host {
namespace {

struct ReflexModel {
  reflex::Driver driver;
  UInt32 modelID;
  const char* name;
  UInt16 portType;
  const char* plugin;  // the settings plug-in's bundle identifier
  // A model of the older plug-ins: how many development-parameter sets it
  // holds (0 for a newer model).
  UInt32 olderSets;
};
// One reflex model per settings plug-in, each behind the driver whose table
// its plug-in reads: dsbaseAPI (usbcamdrv, fwcamdrvp) or
// dsEXPBASEAPI_FUNCTBL (fwcamdrv).
constexpr ReflexModel kReflexModels[] = {
    {reflex::Driver::kUSB, 0x0000A001, "Vorel Orva W12", camlink::kDsPortTypeReflexUSB,
     camlink::kSetuiW12BundleIdentifier, 0},
    {reflex::Driver::kFireWire, 0x0000B001, "Vorel Orva R230", camlink::kDsPortTypeFireWire,
     camlink::kSetuiR230BundleIdentifier, 0},
    {reflex::Driver::kFireWireR240, 0x0000C001, "Vorel Orva R250", camlink::kDsPortTypeFireWireR240,
     camlink::kSetuiR250BundleIdentifier, 0},
    {reflex::Driver::kFireWire, 0x0000B002, "Vorel Orva R210", camlink::kDsPortTypeFireWire,
     camlink::kSetuiR210BundleIdentifier, 1},
    {reflex::Driver::kFireWire, 0x0000B003, "Vorel Orva R220", camlink::kDsPortTypeFireWire,
     camlink::kSetuiR220BundleIdentifier, 3},
};

const char* driverName(reflex::Driver driver) {
  switch (driver) {
    case reflex::Driver::kUSB:
      return "usbcamdrv";
    case reflex::Driver::kFireWire:
      return "fwcamdrv";
    case reflex::Driver::kFireWireR240:
      return "fwcamdrvp";
  }
  return "";
}

// What an older model holds: personal functions in its own codes (as a
// block and as setui_r210's record), the first `sets` development-parameter
// sets (setui_r210 offers to add the others; setui_r220's model holds all
// three) and PC white-balance register 1, so that its plug-in's windows open
// with something in them.
void holdOlderSettings(reflex::Camera& camera, UInt32 sets) {
  camera.personalFunctions = reflex::personalFunctionBlock(reflex::olderPersonalFunctions());
  reflex::storePersonalFunctionSetting(camera, reflex::olderPersonalFunctionSetting());
  for (UInt32 set = 1; set <= 3; ++set) {
    reflex::storeRecord(camera, "DevelopParamSetting",
                        camlink::dsDEVELOP_PARAM_SETTING{set, set <= sets ? 1u : 0u, 0, set + 1, 2, 3, 7});
  }
  camlink::dsWHITE_BALANCE_PARAMS whiteBalance{1, 1, "Studio", {}};
  reflex::storeRecord(camera, "WhiteBalanceParameters", whiteBalance);
}

// User tone curve 1 of the camera, so that the tone-curve windows draw a
// curve per channel: the older models' four points per channel (16-bit
// levels), the newer ones' up to twelve (8-bit levels).
void holdToneCurve(reflex::Camera& camera, bool older) {
  if (older) {
    camlink::tagDS_DEV_GAMMA_LUT_R210 table{1,
                                            1,
                                            {{{6400, 11200}, {19200, 30400}, {41600, 48000}, {60800, 62400}}},
                                            {{{4096, 3200}, {16384, 17600}, {32768, 36800}, {56000, 59200}}},
                                            {{{1600, 640}, {9600, 6400}, {32000, 27200}, {57600, 54400}}}};
    reflex::storeRecord(camera, "GammaLookupTable", table);
    return;
  }
  camlink::tagDS_DEV_GAMMA_SETTING table{1,
                                         1,
                                         {4, {{0, 0}, {60, 40}, {190, 220}, {255, 255}}},
                                         {3, {{0, 10}, {128, 150}, {255, 250}}},
                                         {2, {{0, 0}, {255, 230}}}};
  reflex::storeRecord(camera, "GammaLookupTable", table);
}

// A location as the library lists it: the bus number, then the port.
unsigned portOf(UInt32 location) { return (location >> 24) << 8 | (location >> 20 & 0xF); }

}  // namespace

std::string reflexSettingsPlugin(const std::string& modelName) {
  for (const ReflexModel& model : kReflexModels) {
    if (modelName == model.name) return model.plugin;
  }
  return {};
}

EmulatedWorld::EmulatedWorld(std::FILE* out, WorldCameras cameras, const std::filesystem::path& resources)
    : resources_(resources) {
  if (!resources_.isOpen()) {
    std::fprintf(out, "(emulated: the world's resources %s did not open)\n", resources.c_str());
  }
  auto camera = makeSampleCamera();
  if (cameras.prepareCompactCamera) cameras.prepareCompactCamera(*camera);
  UInt32 location = platform::usb::VirtualBus::instance().plug(camera);
  std::fprintf(out, "(emulated: %s with a sample card at port 0x%04X)\n", camera->camera().model().productName.c_str(),
               portOf(location));
  if (cameras.ptp) {
    location = platform::usb::VirtualBus::instance().plug(makeSamplePtpCamera());
    std::fprintf(out, "(emulated: PTP camera %s with a sample card at port 0x%04X)\n", ptp::kDefaultModelName,
                 portOf(location));
  }
  if (cameras.reflex) plugReflexCameras(out);
}

void plugReflexCameras(std::FILE* out) {
  for (const ReflexModel& model : kReflexModels) {
    reflex::Camera reflexCamera = reflex::makeCamera(model.modelID, model.name, model.plugin);
    reflexCamera.port.type = model.portType;
    if (model.olderSets > 0) holdOlderSettings(reflexCamera, model.olderSets);
    holdToneCurve(reflexCamera, model.olderSets > 0);
    reflex::plug(model.driver, std::move(reflexCamera));
    std::fprintf(out, "(emulated: %s behind driver %s)\n", model.name, driverName(model.driver));
  }
}

EmulatedWorld::~EmulatedWorld() {
  platform::usb::VirtualBus::instance().unplugAll();
  reflex::reset();
}

}  // namespace sim::host
