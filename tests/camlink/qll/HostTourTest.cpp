// The settings tour: every plug-in's windows and the library's own drawn to
// PNG files named after the plug-in, the window and the page, every window
// cancelled, nothing written to the camera.
#include <filesystem>

#include "BundleIdentifiers.h"
#include "HostFixture.h"
#include "sim/ReflexWorld.h"

namespace qlltest {
namespace {

using namespace sim::host;
using sim::reflex::Driver;

struct Model {
  Driver driver;
  UInt16 portType;
  const char* plugin;
  std::vector<const char*> files;  // some of the files its tour must write
};

bool writes(const std::string& call) {
  if (call == "setNotificationCB" || call == "setUILock") return false;
  return call == "writeSetting" || call == "formatVol" || call == "deleteVolPictures" || call == "deleteFiles" ||
         call == "putFile" || call.rfind("set", 0) == 0;
}

TEST_F(HostTest, TheTourDrawsEveryPluginsWindowsAndWritesNothing) {
  const Model models[] = {
      {Driver::kUSB,
       camlink::kDsPortTypeReflexUSB,
       camlink::kSetuiW12BundleIdentifier,
       {"setui_w12-camera-settings-basic-settings.png", "setui_w12-camera-settings-personal-functions.png"}},
      {Driver::kFireWire,
       camlink::kDsPortTypeFireWire,
       camlink::kSetuiR230BundleIdentifier,
       {"setui_r230-camera-settings-basic-settings.png"}},
      {Driver::kFireWireR240,
       camlink::kDsPortTypeFireWireR240,
       camlink::kSetuiR250BundleIdentifier,
       {"setui_r250-camera-settings.png", "setui_r250-format.png"}},
      {Driver::kFireWire,
       camlink::kDsPortTypeFireWire,
       camlink::kSetuiR210BundleIdentifier,
       {"setui_r210-camera-settings-camera.png", "setui_r210-camera-settings-card-and-settings.png",
        "setui_r210-format-card.png", "setui_r210-personal-functions-summary.png", "setui_r210-open.png"}},
      {Driver::kFireWire,
       camlink::kDsPortTypeFireWire,
       camlink::kSetuiR220BundleIdentifier,
       {"setui_r220-camera-settings-camera.png", "setui_r220-format-card.png"}},
  };
  for (const Model& model : models) {
    sim::reflex::reset();
    sim::reflex::Camera reflex = sim::reflex::makeCamera(0xB001, "Vorel Orva");
    reflex.port.type = model.portType;
    reflex.pluginIdentifier = model.plugin;
    sim::reflex::plug(model.driver, reflex);
    const std::string tour = folder + "/tour-" + model.plugin;
    ASSERT_EQ(run({"--camera", "2", "settings", "--tour", tour}), kExitOK) << model.plugin << err;
    for (const char* file : model.files) {
      EXPECT_TRUE(std::filesystem::is_regular_file(tour + "/" + file)) << file << " of " << out;
      EXPECT_NE(out.find(tour + "/" + file + "\n"), std::string::npos) << file << " is not listed";
    }
    for (const std::string& call : sim::reflex::callNames(model.driver)) {
      EXPECT_FALSE(writes(call)) << model.plugin << " wrote: " << call;
    }
  }
}

TEST_F(HostTest, TheTourDrawsTheLibrarysOwnWindows) {
  const std::string tour = folder + "/tour";
  ASSERT_EQ(run({"settings", "--tour", tour}), kExitOK) << err;
  EXPECT_EQ(out, tour + "/camlink-camera-information.png\n");
  ASSERT_EQ(run({"choose", "--tour", tour}), kExitOK) << err;
  EXPECT_EQ(out, tour + "/camlink-camera-connection.png\n");
  EXPECT_TRUE(std::filesystem::is_regular_file(tour + "/camlink-camera-connection.png"));
}

TEST_F(HostTest, WithoutADisplayTheWindowsAskForOneOrATour) {
  expectRuns({
      {{"settings"}, kExitUsage, "set DISPLAY, or give --tour DIR"},
      {{"choose"}, kExitUsage, "set DISPLAY, or give --tour DIR"},
  });
}

}  // namespace
}  // namespace qlltest
