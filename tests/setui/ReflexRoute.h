// A plug-in reached as the host reaches it: an emulated reflex driver with a
// camera of the plug-in's model plugged in, opened through the driver's
// bundle and asked for its settings window.
#pragma once

#include <cstddef>
#include <utility>

#include "SetuiFixture.h"
#include "sim/ReflexWorld.h"

namespace setuitest {

struct Route {
  const Plugin& plugin;
  sim::reflex::Driver driver;
  const char* driverIdentifier;
};

// Mac seconds of the camera clock's 0, and the clock of makeCamera
// (2026-05-01 12:00:00).
constexpr UInt32 kMacEpochOfCamera = 2082844800;
constexpr UInt32 kCameraClock = 1777636800;

// setui_w12, setui_r230, setui_r250, setui_r210, setui_r220 (kPlugins' order).
extern const Route kRoutes[5];

// The route of `plugin`, one of kPlugins.
const Route& routeOf(const Plugin& plugin);
// A camera of the route's model ("Vorel Reflex"), with the card of makeCamera.
sim::reflex::Camera routeCamera(const Route& route);
// Plugs `camera` into `driver`, whose bundle has the identifier
// `driverIdentifier`, opens it and asks for its settings window: the
// driver's answer (0xFFFFFFFF when the bundle is not found). `index`, when
// given, receives the camera's index in the driver.
UInt32 showSettingsThrough(sim::reflex::Driver driver, const char* driverIdentifier, sim::reflex::Camera camera,
                           std::size_t* index = nullptr);
inline UInt32 showSettings(const Route& route, sim::reflex::Camera camera) {
  return showSettingsThrough(route.driver, route.driverIdentifier, std::move(camera));
}
inline UInt32 showSettings(const Route& route) { return showSettings(route, routeCamera(route)); }

// Plug-ins reached through the emulated drivers, on the platform's manual
// clock; the drivers' cameras are forgotten after each test.
class ReflexSetuiTest : public SetuiTest {
 protected:
  void SetUp() override;
  void TearDown() override;
};

}  // namespace setuitest
