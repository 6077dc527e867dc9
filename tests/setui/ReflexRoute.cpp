#include "ReflexRoute.h"

#include "platform/BundlePaths.h"

namespace setuitest {

using sim::reflex::Driver;

const Route kRoutes[5] = {
    {kPlugins[0], Driver::kUSB, "org.vorel.drivers.usbcamdrv"},
    {kPlugins[1], Driver::kFireWire, "org.vorel.drivers.fwcamdrv"},
    {kPlugins[2], Driver::kFireWireR240, "org.vorel.drivers.fwcamdrvp"},
    {kPlugins[3], Driver::kFireWire, "org.vorel.drivers.fwcamdrv"},
    {kPlugins[4], Driver::kFireWire, "org.vorel.drivers.fwcamdrv"},
};

void useReflexDrivers() {
  platform::cf::setBundleSearchPath({CAMLINK_BUNDLES_DIR, std::string(SIM_REFLEX_HOSTS_DIR) + "/standard/Resources"});
}

sim::reflex::Camera routeCamera(const Route& route) {
  sim::reflex::Camera camera = sim::reflex::makeCamera(0x80000001, "Vorel Reflex");
  camera.pluginIdentifier = route.plugin.identifier;
  return camera;
}

UInt32 showSettings(const Route& route, sim::reflex::Camera camera) {
  std::size_t index = sim::reflex::plug(route.driver, std::move(camera));
  const camlink::dsPORTDescrip port = sim::reflex::camera(route.driver, index).port;
  CFStringRef identifier = CFStringCreateWithCString(nullptr, route.driverIdentifier, kCFStringEncodingASCII);
  CFBundleRef driver = CFBundleGetBundleWithIdentifier(identifier);
  CFRelease(identifier);
  EXPECT_NE(driver, nullptr);
  if (!driver) return 0xFFFFFFFF;
  auto symbol = [&](const char* name) {
    CFStringRef cfName = CFStringCreateWithCString(nullptr, name, kCFStringEncodingASCII);
    void* pointer = CFBundleGetFunctionPointerForName(driver, cfName);
    CFRelease(cfName);
    EXPECT_NE(pointer, nullptr) << name;
    return pointer;
  };
  reinterpret_cast<camlink::dsERRORCODE (*)()>(symbol("baseInitialCommunicate"))();
  if (route.driver == Driver::kFireWire) {
    EXPECT_EQ(
        reinterpret_cast<camlink::dsERRORCODE (*)(const camlink::dsPORTDescrip*)>(symbol("base1394OpenPort"))(&port),
        0u);
    return reinterpret_cast<camlink::dsERRORCODE (*)(UInt32, UInt32)>(symbol("baseShowSettingsUI"))(0, 0);
  }
  camlink::dsCamObj object = nullptr;
  EXPECT_EQ(reinterpret_cast<camlink::dsERRORCODE (*)(camlink::dsCamObj*, const camlink::dsPORTDescrip*)>(
                symbol("wrapOpenPort"))(&object, &port),
            0u);
  return reinterpret_cast<camlink::dsERRORCODE (*)(camlink::dsCamObj, UInt32, UInt32)>(symbol("wrapShowSettingsUI"))(
      object, 0, 0);
}

}  // namespace setuitest
