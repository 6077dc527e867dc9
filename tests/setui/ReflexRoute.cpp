/*
 * Maps each plug-in to the emulated driver and driver bundle it is reached through, and drives a
 * settings window the way a host would. showSettingsThrough plugs an emulated camera into a
 * driver, looks up that driver's bundle by identifier, calls its entry points in order and returns
 * the settings call's error code. ReflexSetuiTest adds the emulated drivers' bundle directory and
 * manual time to the base fixture, and resets the emulation before the base teardown.
 */
#include "ReflexRoute.h"

#include <gtest/gtest.h>

#include "CoreFoundation/CoreFoundation.h"
#include "platform/BundlePaths.h"
#include "platform/Clock.h"

namespace setuitest {

using sim::reflex::Driver;

// Plug-ins 1, 3 and 4 share the FireWire driver, plug-in 2 uses the R240 variant, and plug-in 0
// uses USB.
const Route kRoutes[5] = {
    {kPlugins[0], Driver::kUSB, "org.vorel.drivers.usbcamdrv"},
    {kPlugins[1], Driver::kFireWire, "org.vorel.drivers.fwcamdrv"},
    {kPlugins[2], Driver::kFireWireR240, "org.vorel.drivers.fwcamdrvp"},
    {kPlugins[3], Driver::kFireWire, "org.vorel.drivers.fwcamdrv"},
    {kPlugins[4], Driver::kFireWire, "org.vorel.drivers.fwcamdrv"},
};

// Matched by address, so plugin must be an element of kPlugins; an unknown plug-in records a test
// failure and gets the first route so the caller can go on.
const Route& routeOf(const Plugin& plugin) {
  for (const Route& route : kRoutes) {
    if (&route.plugin == &plugin) return route;
  }
  ADD_FAILURE() << "no route for " << plugin.name;
  return kRoutes[0];
}


void ReflexSetuiTest::SetUp() {
  SetuiTest::SetUp();
  // The emulated drivers' bundles beside the plug-ins'.
  platform::cf::setBundleSearchPath({CAMLINK_BUNDLES_DIR, std::string(SIM_REFLEX_HOSTS_DIR) + "/standard/Resources"});
  // Time advances only when a test moves it.
  platform::clock::useManualTime();
}

// The emulated drivers go first: the platform's reset then clears what their
// teardown may leave in the framework.
void ReflexSetuiTest::TearDown() {
  sim::reflex::reset();
  SetuiTest::TearDown();
}

sim::reflex::Camera routeCamera(const Route& route) {
  // Every routed camera has the same ID and name; only the plug-in identifier differs.
  return sim::reflex::makeCamera(0x80000001, "Vorel Reflex", route.plugin.identifier);
}

// Returns the driver's settings call result, or 0xFFFFFFFF if the bundle is not found; index, if
// given, receives the slot the camera was plugged into.
UInt32 showSettingsThrough(Driver driver, const char* driverIdentifier, sim::reflex::Camera camera,
                           std::size_t* index) {
  std::size_t plugged = sim::reflex::plug(driver, std::move(camera));
  if (index) *index = plugged;
  const camlink::dsPORTDescrip port = sim::reflex::camera(driver, plugged).port;
  CFStringRef identifier = CFStringCreateWithCString(nullptr, driverIdentifier, kCFStringEncodingASCII);
  CFBundleRef bundle = CFBundleGetBundleWithIdentifier(identifier);
  CFRelease(identifier);
  EXPECT_NE(bundle, nullptr);
  if (!bundle) return 0xFFFFFFFF;
  auto symbol = [&](const char* name) {
    CFStringRef cfName = CFStringCreateWithCString(nullptr, name, kCFStringEncodingASCII);
    void* pointer = CFBundleGetFunctionPointerForName(bundle, cfName);
    CFRelease(cfName);
    EXPECT_NE(pointer, nullptr) << name;
    return pointer;
  };
  // Called first, and its result is not checked.
  reinterpret_cast<camlink::dsERRORCODE (*)()>(symbol("baseInitialCommunicate"))();
  // The FireWire driver opens the port and shows the settings through base entry points; the other
  // drivers go through wrap entry points that hand back a camera object.
  if (driver == Driver::kFireWire) {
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
