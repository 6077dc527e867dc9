// The driver links against the emulated driver bundles: each test lays out
// the host application's folder of one layout (sim/reflex/CMakeLists.txt),
// loads the bundles from its Resources folder and drives the links; the
// emulated world records what reached each driver.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "DriverTables.h"
#include "drivers/DriverBundles.h"
#include "drivers/FWCamDrvLink.h"
#include "drivers/FWCamDrvPLink.h"
#include "drivers/USBCamDrvLink.h"
#include "platform/BundlePaths.h"
#include "platform/PlatformTesting.h"
#include "sim/ReflexWorld.h"
#include "testing/CamlinkTesting.h"

namespace camlink::testing {

using sim::reflex::Driver;

class DriversFixture : public ::testing::Test {
 protected:
  void SetUp() override { platform::cf::setBundleSearchPath({SIM_REFLEX_PLUGINS_DIR}); }

  void TearDown() override {
    camlink::resetForTests();
    sim::reflex::reset();
    platform::resetForTests();
  }

  static void useLayout(const std::string& layout) {
    platform::cf::setMainBundleDirectory(std::string(SIM_REFLEX_HOSTS_DIR) + "/" + layout);
  }

  // Loads the three bundles of `layout` as the library start does; answers
  // whether usbcamdrv's library loaded.
  static bool loadLayout(const std::string& layout) {
    useLayout(layout);
    DslrBundleLoad();
    bool usbLoaded = DslxUSBBundleLoad();
    DslExpGetDslrAPITable();
    DslExpR240_GetDslrAPITable();
    return usbLoaded;
  }

  // A camera plugged into `driver`, with the test plug-in of its table type.
  static std::size_t plugCamera(Driver driver, UInt32 modelID, const std::string& name) {
    sim::reflex::Camera camera = sim::reflex::makeCamera(modelID, name);
    camera.pluginIdentifier = driver == Driver::kFireWire ? "org.vorel.tests.setui.exp" : "org.vorel.tests.setui.base";
    return sim::reflex::plug(driver, std::move(camera));
  }
};

}  // namespace camlink::testing
