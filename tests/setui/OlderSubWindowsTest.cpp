// The older plug-ins' main camera windows open their other windows, run as
// the host reaches them through the emulated FireWire driver: setui_r220's
// personal-function and processing-parameter windows (built hidden with the
// main window) and setui_r210's processing-parameter window, each reading
// the camera when its button is pressed; a read that fails ends the run
// with the error text. Keys pressed in any of the windows stay there.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "DriverRecords.h"
#include "FrontWindow.h"
#include "MacWindows.h"
#include "OlderMessages.h"
#include "OlderWindowSteps.h"
#include "ReflexRoute.h"
#include "ScriptedUser.h"
#include "SetuiFixture.h"
#include "sim/ReflexOlderPersonalFunctions.h"
#include "sim/ReflexSettingRecords.h"

namespace setuitest {
namespace {

using sim::reflex::Driver;
using testsupport::ScriptedUser;

class OlderSubWindowsTest : public ReflexSetuiTest {
 protected:
  // A camera of `route`'s model with the older model's personal functions
  // and three processing-parameter sets.
  static sim::reflex::Camera cameraOf(const Route& route) {
    sim::reflex::Camera camera = routeCamera(route);
    camera.personalFunctions = sim::reflex::personalFunctionBlock(sim::reflex::olderPersonalFunctions());
    for (UInt32 set = 1; set <= 3; ++set) {
      sim::reflex::storeRecord(camera, "DevelopParamSetting", camlink::dsDEVELOP_PARAM_SETTING{set, 1, 0, 0, 3, 3, 8});
    }
    return camera;
  }
  static std::size_t callCount(const std::string& op) {
    auto names = sim::reflex::callNames(Driver::kFireWire);
    return std::size_t(std::count(names.begin(), names.end(), op));
  }
};

TEST_F(OlderSubWindowsTest, R220PersonalFunctionButton) {
  const Route& r220 = kRoutes[4];
  {
    ScriptedUser user;
    bool shown = false;
    clickPage(user, 2);
    clickPane(user, FOUR_CHAR_CODE("Bpfn"));
    user.look([&] {
      LWindow* front = LWindow::FetchWindowObject(FrontWindow());
      shown = front != mainWindow() && front->IsVisible() && front->FindPaneByID(FOUR_CHAR_CODE("P25g"));
      dynamic_cast<LListener*>(front)->ListenToMessage(FOUR_CHAR_CODE("Bccl"), nullptr);
    });
    clickPane(user, FOUR_CHAR_CODE("Bccl"));
    EXPECT_EQ(showSettings(r220, cameraOf(r220)), 0x01000001u);
    EXPECT_TRUE(user.finished());
    EXPECT_TRUE(shown);
    EXPECT_EQ(callCount("getWhiteBalanceParameters"), 3u);
    EXPECT_EQ(callCount("getPersonalFunctionEx"), 1u);
    EXPECT_EQ(callCount("setPersonalFunctionEx"), 0u);
  }
  // The newer models' factory block holds codes this model does not take.
  sim::reflex::reset();
  ScriptedUser user;
  std::optional<std::string> alert;
  clickPage(user, 2);
  clickPane(user, FOUR_CHAR_CODE("Bpfn"));
  answerAlert(user, alert);
  sim::reflex::Camera camera = cameraOf(r220);
  camera.personalFunctions = sim::reflex::personalFunctionBlock(sim::reflex::defaultPersonalFunctions());
  EXPECT_EQ(showSettings(r220, std::move(camera)), 0x01000060u);
  EXPECT_TRUE(user.finished());
  EXPECT_EQ(alert, OlderMessage(r220.plugin, 9));
}

TEST_F(OlderSubWindowsTest, R220ProcessingParameterButton) {
  const Route& r220 = kRoutes[4];
  {
    ScriptedUser user;
    bool shown = false;
    clickPage(user, 2);
    clickPane(user, FOUR_CHAR_CODE("Bdev"));
    user.look([&] {
      LWindow* front = LWindow::FetchWindowObject(FrontWindow());
      shown = front != mainWindow() && front->IsVisible() && front->FindPaneByID(FOUR_CHAR_CODE("tncP"));
      dynamic_cast<LListener*>(front)->ListenToMessage(FOUR_CHAR_CODE("cloM"), nullptr);
    });
    clickPane(user, FOUR_CHAR_CODE("Bccl"));
    EXPECT_EQ(showSettings(r220, cameraOf(r220)), 0x01000001u);
    EXPECT_TRUE(user.finished());
    EXPECT_TRUE(shown);
    EXPECT_EQ(callCount("getGammaLookupTable"), 3u) << "read when the windows are built";
    EXPECT_EQ(callCount("getDevelopParamSetting"), 3u);
  }
  sim::reflex::reset();
  ScriptedUser user;
  std::optional<std::string> alert;
  clickPage(user, 2);
  clickPane(user, FOUR_CHAR_CODE("Bdev"));
  answerAlert(user, alert);
  sim::reflex::hideSlots(Driver::kFireWire, {"getDevelopParamSetting"});
  EXPECT_EQ(showSettings(r220, cameraOf(r220)), 0x01000007u);
  EXPECT_TRUE(user.finished());
  EXPECT_EQ(alert, OlderMessage(r220.plugin, 9));
}

TEST_F(OlderSubWindowsTest, R210ProcessingParameterButton) {
  const Route& r210 = kRoutes[3];
  {
    ScriptedUser user;
    bool shown = false;
    clickPage(user, 2);
    clickPane(user, FOUR_CHAR_CODE("Bdev"));
    user.look([&] {
      LWindow* front = LWindow::FetchWindowObject(FrontWindow());
      shown = front != mainWindow() && front->IsVisible() && front->FindPaneByID(FOUR_CHAR_CODE("Dpcl"));
      if (shown) front->DoClose();
    });
    clickPane(user, FOUR_CHAR_CODE("Bccl"));
    EXPECT_EQ(showSettings(r210, cameraOf(r210)), 1u);
    EXPECT_TRUE(user.finished());
    EXPECT_TRUE(shown);
    EXPECT_EQ(callCount("getPersonalFunctionSetting"), 1u);
    EXPECT_EQ(callCount("getDevelopParamSetting"), 3u);
    EXPECT_EQ(callCount("getGammaLookupTable"), 1u);
  }
  sim::reflex::reset();
  ScriptedUser user;
  std::optional<std::string> alert;
  clickPage(user, 2);
  clickPane(user, FOUR_CHAR_CODE("Bdev"));
  answerAlert(user, alert);
  sim::reflex::failNext(Driver::kFireWire, "getDevelopParamSetting", {0, 0x46});
  EXPECT_EQ(showSettings(r210, cameraOf(r210)), 0x46u);
  EXPECT_TRUE(user.finished());
  EXPECT_EQ(alert, OlderMessage(r210.plugin, 9));
}

// One error text serves a camera out of reach and a camera value outside
// its range: its words are true for both, in both plug-ins. Set 1's
// intensity 7 is told as the processing-parameter window opens.
TEST_F(OlderSubWindowsTest, TheErrorTextFitsEachOfItsUses) {
  struct Case {
    const char* use;
    const Route& route;
    bool unreachable;
    UInt32 result;
  };
  const Case cases[] = {
      {"the camera is not reached", kRoutes[3], true, 0x46},
      {"a value outside its range", kRoutes[3], false, 0},
      {"the camera is not reached", kRoutes[4], true, 0x01000046},
      {"a value outside its range", kRoutes[4], false, 0x01000000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.route.plugin.name) + ": " + c.use);
    ScriptedUser user;
    std::optional<std::string> alert;
    clickPage(user, 2);
    clickPane(user, FOUR_CHAR_CODE("Bdev"));
    answerAlert(user, alert);
    sim::reflex::Camera camera = cameraOf(c.route);
    if (c.unreachable) {
      sim::reflex::failNext(Driver::kFireWire, "getDevelopParamSetting", {0x46});
    } else {
      sim::reflex::storeRecord(camera, "DevelopParamSetting", camlink::dsDEVELOP_PARAM_SETTING{1, 1, 0, 7, 3, 3, 8});
      quitTheRun(user);
    }
    EXPECT_EQ(showSettings(c.route, std::move(camera)), c.result);
    EXPECT_TRUE(user.finished());
    EXPECT_EQ(alert, OlderMessage(c.route.plugin, 9));
    sim::reflex::reset();
  }
}

// Return and Enter, and in setui_r220's dialog boxes Escape too, are the
// keys of the window they are pressed in, whichever window the main window
// opened (directly or through another): each closes that window and the run
// goes on, with the owner name typed on the main window not written. What
// a key writes is that window's own: setui_r220's personal functions take
// Return with their OK, its confirmation with Write.
TEST_F(OlderSubWindowsTest, KeysStayInTheWindowsOfTheMainWindow) {
  using Steps = void (*)(ScriptedUser&);
  struct Case {
    const char* window;
    const Route& route;
    Steps open;
    const char* defaultWrite;  // what Return and Enter write there, if anything
    bool escapeCloses;
    bool singleSet;  // the camera holds set 1 only
  };
  static const Steps kDevelopmentParameters = [](ScriptedUser& user) { clickPane(user, FOUR_CHAR_CODE("Bdev")); };
  const Case cases[] = {
      {"personal functions", kRoutes[3], [](ScriptedUser& user) { clickPane(user, FOUR_CHAR_CODE("Bpfn")); }, nullptr,
       false, false},
      {"processing parameters", kRoutes[3], kDevelopmentParameters, nullptr, false, false},
      {"user tone curve", kRoutes[3],
       [](ScriptedUser& user) {
         kDevelopmentParameters(user);
         ClickPane(user, "Bgmt");
       },
       nullptr, false, false},
      {"add a set", kRoutes[3],
       [](ScriptedUser& user) {
         kDevelopmentParameters(user);
         ClickPane(user, "Badd");
       },
       nullptr, false, true},
      {"write the set", kRoutes[3],
       [](ScriptedUser& user) {
         kDevelopmentParameters(user);
         user.look([] { Front()->FindPaneByID(221)->SetValue(2); });
         ClickPane(user, "Bset");
       },
       nullptr, false, false},
      {"white balance", kRoutes[3], [](ScriptedUser& user) { clickPane(user, FOUR_CHAR_CODE("Bwbd")); }, nullptr,
       false, false},
      {"personal functions", kRoutes[4], [](ScriptedUser& user) { clickPane(user, FOUR_CHAR_CODE("Bpfn")); },
       "setPersonalFunctionEx", true, false},
      {"processing parameters", kRoutes[4], kDevelopmentParameters, nullptr, true, false},
      {"tone curves", kRoutes[4],
       [](ScriptedUser& user) {
         kDevelopmentParameters(user);
         ClickPane(user, "gmtB");
       },
       nullptr, true, false},
      {"write the set", kRoutes[4],
       [](ScriptedUser& user) {
         kDevelopmentParameters(user);
         user.look([] { FrontPane("itsP")->SetValue(3); });
         ClickPane(user, "setB");
       },
       "setDevelopParamSetting", true, false},
      {"white balance", kRoutes[4], [](ScriptedUser& user) { clickPane(user, FOUR_CHAR_CODE("Bwbd")); }, nullptr, true,
       false},
  };
  struct Key {
    const char* name;
    unsigned char code;
    UInt8 keyCode;
  };
  const Key kReturn{"Return", 13, 0x24};
  const Key kEnter{"Enter", 3, 0x4C};
  const Key kEscape{"Escape", 27, 0x35};
  for (const Case& c : cases) {
    std::vector<Key> keys{kReturn, kEnter};
    if (c.escapeCloses) keys.push_back(kEscape);
    for (const Key& key : keys) {
      SCOPED_TRACE(std::string(c.route.plugin.name) + " " + c.window + " " + key.name);
      ScriptedUser user;
      LWindow* keyed = nullptr;
      bool closed = false;
      bool running = false;
      TypeOwner(user, "Kim");
      clickPage(user, 2);
      c.open(user);
      user.look([&] { keyed = Front(); });
      user.key(key.code, key.keyCode);
      user.look([&] {
        closed = keyed != mainWindow() && Front() != keyed;
        running = mainWindow() != nullptr;
      });
      quitTheRun(user);
      sim::reflex::Camera camera = cameraOf(c.route);
      if (c.singleSet) {
        for (UInt32 set = 2; set <= 3; ++set) {
          sim::reflex::storeRecord(camera, "DevelopParamSetting", camlink::dsDEVELOP_PARAM_SETTING{set, 0, 0, 0, 3, 3, 8});
        }
      }
      // setui_r210 answers its result alone, setui_r220 in its result word.
      EXPECT_EQ(showSettings(c.route, std::move(camera)), &c.route == &kRoutes[3] ? 0u : 0x01000000u);
      EXPECT_TRUE(user.finished()) << "the key ended the run";
      EXPECT_TRUE(running);
      EXPECT_TRUE(closed);
      std::vector<std::string> expected;
      if (c.defaultWrite && key.code != kEscape.code) expected.push_back(c.defaultWrite);
      EXPECT_EQ(cameraWrites(), expected);
      sim::reflex::reset();
    }
  }
}

}  // namespace
}  // namespace setuitest
