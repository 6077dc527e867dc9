// Each plug-in loaded and called by an emulated driver bundle, as the host's
// settings command reaches it: the driver finds the plug-in of the camera's
// model, hands it its table, and the plug-in's calls reach the driver.
#include <optional>

#include "ReflexRoute.h"
#include "ScriptedUser.h"
#include "SetuiFixture.h"
#include "platform/BundlePaths.h"
#include "sim/ReflexWorld.h"

namespace setuitest {
namespace {

using sim::reflex::Driver;

struct Route {
  const Plugin& plugin;
  Driver driver;
  const char* driverIdentifier;
};

const Route kRoutes[] = {
    {kPlugins[0], Driver::kUSB, "org.vorel.drivers.usbcamdrv"},
    {kPlugins[1], Driver::kFireWire, "org.vorel.drivers.fwcamdrv"},
    {kPlugins[2], Driver::kFireWireR240, "org.vorel.drivers.fwcamdrvp"},
    {kPlugins[3], Driver::kFireWire, "org.vorel.drivers.fwcamdrv"},
    {kPlugins[4], Driver::kFireWire, "org.vorel.drivers.fwcamdrv"},
};

class DriverEndToEndTest : public SetuiTest {
 protected:
  void SetUp() override {
    SetuiTest::SetUp();
    platform::cf::setBundleSearchPath({CAMLINK_BUNDLES_DIR, std::string(SIM_REFLEX_HOSTS_DIR) + "/standard/Resources"});
  }
  void TearDown() override {
    SetuiTest::TearDown();
    sim::reflex::reset();
  }

  // Plugs a camera of the plug-in's model into the route's driver, opens it
  // through the driver's bundle and asks for its settings window.
  static UInt32 showSettings(const Route& route) {
    sim::reflex::Camera camera = sim::reflex::makeCamera(0x80000001, "Vorel Reflex");
    camera.pluginIdentifier = route.plugin.identifier;
    return showSettingsThrough(route.driver, route.driverIdentifier, std::move(camera));
  }

  // The main window reads the owner through the driver's table: its status,
  // or 1 (cancelled) when the read succeeded.
  static void mainWindowReadsOwner(const Route& route, std::string& owner) {
    bool exp = route.plugin.expTable;
    mainWindowAnswers([exp, &owner](void* table, void* cameraObject) -> UInt32 {
      char buffer[40] = {};
      UInt32 status = 7;
      if (exp) {
        auto* t = static_cast<camlink::dsEXPBASEAPI_FUNCTBL*>(table);
        if (t->readSetting) status = t->readSetting(camlink::kSettingTagOwnerName, buffer);
      } else {
        auto* t = static_cast<camlink::dsbaseAPI*>(table);
        if (t->readSetting) status = t->readSetting(cameraObject, camlink::kSettingTagOwnerName, buffer);
      }
      owner = buffer;
      return status == 0 ? 1 : status;
    });
  }
};

TEST_F(DriverEndToEndTest, EachPluginRunsWithItsDriversTable) {
  for (const Route& route : kRoutes) {
    SCOPED_TRACE(route.plugin.name);
    if (route.plugin.ownMainWindow) continue;  // OlderCameraWindowTest.cpp
    std::string owner;
    mainWindowReadsOwner(route, owner);
    bool flagged = std::string(route.plugin.name) != "setui_r210";
    EXPECT_EQ(showSettings(route), flagged ? 0x01000001u : 1u);
    EXPECT_EQ(owner, "Owner");
    auto calls = sim::reflex::callNames(route.driver);
    // The settings call is recorded as it starts, the plug-in's read inside it.
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[calls.size() - 2], "showSettingsUI");
    EXPECT_EQ(calls.back(), "readSetting");
    sim::reflex::reset();
  }
}

// A slot the driver lacks counts as status 7: the run ends with it, and the
// plug-ins with a central error alert show it.
TEST_F(DriverEndToEndTest, AMissingSlotEndsTheRunWithSeven) {
  for (const Route& route : kRoutes) {
    SCOPED_TRACE(route.plugin.name);
    if (route.plugin.ownMainWindow) continue;  // OlderCameraWindowTest.cpp
    std::string owner;
    mainWindowReadsOwner(route, owner);
    sim::reflex::hideSlots(route.driver, {"readSetting"});
    bool flagged = std::string(route.plugin.name) != "setui_r210";
    std::optional<std::string> shown;
    testsupport::ScriptedUser user;
    if (flagged) user.look([&] { shown = frontAlertText(); }).pressReturn();
    EXPECT_EQ(showSettings(route), flagged ? 0x01000007u : 7u);
    EXPECT_TRUE(user.finished());
    EXPECT_EQ(shown.has_value(), flagged);
    sim::reflex::reset();
  }
}

}  // namespace
}  // namespace setuitest
