// The settings tour: every plug-in's windows and the library's own drawn to
// PNG files named after the plug-in, the window and the page, every window
// cancelled, nothing written to the camera.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <sstream>

#include "DamagedPlugin.h"
#include "HostFixture.h"
#include "ScratchBesideProgram.h"
#include "platform/BundlePaths.h"
#include "sim/ReflexWorld.h"

namespace qlltest {
namespace {

using namespace sim::host;
using sim::reflex::Driver;

// The windows a person reaches from a camera's settings window, as file
// names: the main window's pages (and the personal-function page's
// sub-panels), each dialog its buttons open with its tabs, and the file
// dialogs those open. Numbers tell apart a second window of one title.
struct Tour {
  const char* model;  // as `list` names the camera
  Driver driver;
  std::vector<std::string> files;
};

// The newer main dialog: three pages, the personal functions in six
// sub-panels with their open and save dialogs, and page 3's five dialogs.
std::vector<std::string> newerTour(const std::string& plugin) {
  std::vector<std::string> names = {"camera-settings-basic-settings",
                                    "camera-settings-personal-functions-p-fn-1-to-3",
                                    "open",
                                    "save",
                                    "camera-settings-personal-functions-p-fn-4-to-8",
                                    "camera-settings-personal-functions-p-fn-9-to-24",
                                    "camera-settings-personal-functions-p-fn-19-20-and-23",
                                    "camera-settings-personal-functions-p-fn-25",
                                    "camera-settings-personal-functions-p-fn-26-to-31",
                                    "camera-settings-detailed-settings",
                                    "development-parameters-set-1",
                                    "development-parameters-set-2",
                                    "development-parameters-set-3",
                                    "tone-curve-curve-1",
                                    "open-2",
                                    "tone-curve-curve-2",
                                    "tone-curve-curve-3",
                                    "white-balance",
                                    "open-3",
                                    "jpeg-quality",
                                    "colour-matrix"};
  for (std::string& name : names) name = plugin + "-" + name + ".png";
  return names;
}

// The older main window's two pages, the format question, the personal
// functions' pages with their file dialogs, the processing parameters with
// their tone curves and the PC white balance.
std::vector<std::string> olderTour(const std::string& plugin, const std::vector<std::string>& own) {
  std::vector<std::string> names = {"camera-settings-camera",
                                    "camera-settings-card-and-settings",
                                    "format-card",
                                    "personal-functions-p-fn-1-5",
                                    "open",
                                    "save",
                                    "personal-functions-p-fn-6-18"};
  names.insert(names.end(), own.begin(), own.end());
  for (std::string& name : names) name = plugin + "-" + name + ".png";
  return names;
}

bool writes(const std::string& call) {
  if (call == "setNotificationCB" || call == "setUILock") return false;
  return call == "writeSetting" || call == "formatVol" || call == "deleteVolPictures" || call == "deleteFiles" ||
         call == "putFile" || call.rfind("set", 0) == 0;
}

// The file names the tour listed on out, each checked to be in `tour`.
std::set<std::string> listedFiles(const std::string& out, const std::string& tour) {
  std::set<std::string> names;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    std::filesystem::path file = line;
    EXPECT_EQ(file.parent_path(), tour) << line;
    EXPECT_TRUE(std::filesystem::is_regular_file(file)) << line;
    names.insert(file.filename().string());
  }
  return names;
}

TEST_F(HostTest, TheTourDrawsEveryPluginsWindowsAndWritesNothing) {
  const std::string list = plugReflexWorld();
  const Tour tours[] = {
      {"Vorel Orva W12", Driver::kUSB, newerTour("setui_w12")},
      {"Vorel Orva R230", Driver::kFireWire, newerTour("setui_r230")},
      {"Vorel Orva R250", Driver::kFireWireR240, {"setui_r250-camera-settings.png", "setui_r250-format.png"}},
      {"Vorel Orva R210", Driver::kFireWire,
       olderTour("setui_r210", {"personal-functions-p-fn-19-28", "personal-functions-p-fn-25",
                                "personal-functions-summary", "processing-parameters", "add-a-parameter-set",
                                "user-tone-curve", "open-2", "pc-white-balance", "open-3"})},
      {"Vorel Orva R220", Driver::kFireWire,
       olderTour("setui_r220", {"personal-functions-p-fn-19-31", "personal-functions-p-fn-25",
                                "personal-functions-summary", "processing-parameters-set-1", "tone-curve-curve-1",
                                "open-2", "tone-curve-curve-2", "tone-curve-curve-3", "processing-parameters-set-2",
                                "processing-parameters-set-3", "pc-white-balance", "open-3"})},
  };
  for (const Tour& expected : tours) {
    SCOPED_TRACE(expected.model);
    sim::reflex::clearCalls(expected.driver);
    const std::string tour = folder + "/tour-" + cameraNumber(list, expected.model);
    ASSERT_EQ(run({"--camera", cameraNumber(list, expected.model), "settings", "--tour", tour}), kExitOK) << err;
    EXPECT_EQ(listedFiles(out, tour), std::set<std::string>(expected.files.begin(), expected.files.end()));
    for (const std::string& call : sim::reflex::callNames(expected.driver)) {
      EXPECT_FALSE(writes(call)) << "wrote: " << call;
    }
  }
}

// The compact camera's information window, its format question, and the
// parameter dialog with a tab per set, its delete question, its file
// dialogs and the question it asks on closing with an unregistered set.
TEST_F(HostTest, TheTourDrawsTheLibrarysOwnWindowsAndWritesNothing) {
  const sim::compact::CameraSettings before = camera->camera().settings();
  const std::string tour = folder + "/tour";
  ASSERT_EQ(run({"settings", "--tour", tour}), kExitOK) << err;
  EXPECT_EQ(listedFiles(out, tour),
            (std::set<std::string>{"camlink-camera-information.png", "camlink-format.png",
                                   "camlink-development-parameters-set-1.png", "camlink-delete.png", "camlink-save.png",
                                   "camlink-open.png", "camlink-development-parameters-set-2.png",
                                   "camlink-development-parameters-set-3.png", "camlink-close.png"}));
  const sim::compact::CameraSettings after = camera->camera().settings();
  EXPECT_EQ(after.developParams, before.developParams);
  EXPECT_EQ(after.ownerName, before.ownerName);
  EXPECT_TRUE(camera->camera().card("A:\\")->findFile("DCIM\\100QUILL\\IMG_0001.JPG") != nullptr)
      << "the card was formatted";

  ASSERT_EQ(run({"choose", "--tour", tour}), kExitOK) << err;
  EXPECT_EQ(out, tour + "/camlink-camera-connection.png\n");
  EXPECT_TRUE(std::filesystem::is_regular_file(tour + "/camlink-camera-connection.png"));
}

// Puts the damaged copy of a plug-in that `copy` makes into `copies` first
// on the bundle search path, the reflex drivers' host as the main bundle.
template <typename Copy>
bool useDamagedCopy(const std::string& copies, Copy&& copy) {
  std::filesystem::remove_all(copies);
  if (!copy(copies)) return false;
  platform::cf::resetBundles();
  platform::cf::setBundleSearchPath({copies, CAMLINK_BUNDLES_DIR});
  platform::cf::setMainBundleDirectory(std::filesystem::path(SIM_REFLEX_HOSTS_DIR) / "standard");
  return true;
}

// A plug-in whose main window's layout cannot be read shows the alert that
// says so, which the tour draws, and the run answers that the plug-in failed.
TEST_F(HostTest, ATourOfAPluginWithADamagedLayoutDrawsItsAlertAndFails) {
  struct Row {
    const char* model;
    const char* plugin;
    SInt16 mainWindowID;
    testsupport::LayoutDamage damage;
    const char* says;
  };
  const Row rows[] = {
      {"Vorel Orva W12", "setui_w12", 500, testsupport::LayoutDamage::kPanelNamesItsWindow,
       "the settings plug-in ended with a failure (its answer 0x01000002)"},
      {"Vorel Orva W12", "setui_w12", 500, testsupport::LayoutDamage::kPanelCycle,
       "the settings plug-in ended with a failure (its answer 0x01000002)"},
      {"Vorel Orva R220", "setui_r220", 500, testsupport::LayoutDamage::kPanelCycle,
       "the settings plug-in ended with a failure (its answer 0x01000002)"},
      // setui_r210 answers its result itself, without the flag.
      {"Vorel Orva R210", "setui_r210", 1000, testsupport::LayoutDamage::kPanelNamesItsWindow,
       "the settings plug-in ended with a failure (its answer 0x00000002)"},
  };
  const std::string list = plugReflexWorld();
  // Bundles are loaded only from folders no one but their owner may write.
  const testsupport::ScratchBesideProgram scratch("plugin-copies");
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.plugin) + " " + std::to_string(int(row.damage)));
    ASSERT_TRUE(useDamagedCopy((scratch.path() / "bundles").string(), [&](const std::string& copies) {
      return testsupport::copyPluginWithDamagedLayout(CAMLINK_BUNDLES_DIR, row.plugin, row.mainWindowID, row.damage,
                                                      copies);
    }));
    const std::string tour = folder + "/tour";
    std::filesystem::remove_all(tour);
    EXPECT_EQ(run({"--camera", cameraNumber(list, row.model), "settings", "--tour", tour}), kExitCameraFailed);
    EXPECT_NE(err.find(row.says), std::string::npos) << err;
    EXPECT_EQ(err.find("the camera or its driver failed"), std::string::npos) << err;
    // The alert alone was drawn.
    EXPECT_EQ(listedFiles(out, tour).size(), 1u) << out;
  }
}

// A plug-in whose resource file cannot be read at all has no window to say
// so in: the run says it, and never that the camera failed.
TEST_F(HostTest, ATourOfAPluginWhoseResourceFileIsUnreadableSaysSo) {
  struct Row {
    const char* what;
    std::size_t offset;  // in the file's container
    UInt8 value;
  };
  const Row rows[] = {
      {"not a resource file", 0, 0x00},                     // the first byte of its magic
      {"a count past its index", 8, 0x91},                  // the resource count's high byte
      {"an entry's data outside its area", 28 + 12, 0x91},  // the first entry's data offset
  };
  const std::string list = plugReflexWorld();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ASSERT_TRUE(useDamagedCopy(folder + "/bundles", [&](const std::string& copies) {
      return testsupport::copyPluginWithDamagedFile(CAMLINK_BUNDLES_DIR, "setui_w12", row.offset, row.value, copies);
    }));
    const std::string tour = folder + "/tour";
    std::filesystem::remove_all(tour);
    EXPECT_EQ(run({"--camera", cameraNumber(list, "Vorel Orva W12"), "settings", "--tour", tour}), kExitCameraFailed);
    EXPECT_NE(err.find("the settings plug-in's resource file is damaged or missing; install the plug-in again"),
              std::string::npos)
        << err;
    EXPECT_EQ(err.find("the camera could not do it"), std::string::npos) << err;
    EXPECT_TRUE(listedFiles(out, tour).empty()) << out;
  }
}

TEST_F(HostTest, WithoutADisplayTheWindowsAskForOneOrATour) {
  expectRuns({
      {{"settings"}, kExitUsage, "set DISPLAY, or give --tour DIR"},
      {{"choose"}, kExitUsage, "set DISPLAY, or give --tour DIR"},
  });
}

}  // namespace
}  // namespace qlltest
