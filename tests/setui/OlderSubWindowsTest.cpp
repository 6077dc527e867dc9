// The older plug-ins' main camera windows open their other windows, run as
// the host reaches them through the emulated FireWire driver: setui_r220's
// personal-function and processing-parameter windows (built hidden with the
// main window) and setui_r210's processing-parameter window, each reading
// the camera when its button is pressed; a read that fails ends the run.
#include <algorithm>
#include <optional>

#include "DriverRecords.h"
#include "MacWindows.h"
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

constexpr const char* kCommunication =
    "The camera could not be reached. Check that it is connected and switched on.";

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
  EXPECT_EQ(alert, kCommunication);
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
  EXPECT_EQ(alert, kCommunication);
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
  EXPECT_EQ(alert, kCommunication);
}

// Enter in the windows the main window's buttons open: setui_r210's close
// (each clicks its Close button); setui_r220's personal functions take
// their default button OK (the block written, the window hidden) and its
// white balance its Close. Its processing parameters have no default
// button: Enter goes on to the main window, whose default button OK ends
// the run.
TEST_F(OlderSubWindowsTest, EnterInTheWindowsOfTheMainWindow) {
  struct Case {
    const Route& route;
    const char (&button)[5];
    UInt32 result;
    std::size_t blockWrites;
  };
  const Case cases[] = {
      {kRoutes[3], "Bpfn", 1, 0},          {kRoutes[3], "Bdev", 1, 0},          {kRoutes[3], "Bwbd", 1, 0},
      {kRoutes[4], "Bpfn", 0x01000001, 1}, {kRoutes[4], "Bwbd", 0x01000001, 0}, {kRoutes[4], "Bdev", 0x01000000, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.route.plugin.name) + " " + c.button);
    ScriptedUser user;
    bool opened = false;
    bool closed = false;
    clickPage(user, 2);
    clickPane(user, FOUR_CHAR_CODE(c.button));
    user.look([&] { opened = LWindow::FetchWindowObject(FrontWindow()) != mainWindow(); });
    user.pressEnter();
    if (c.result != 0x01000000) {
      user.look([&] { closed = LWindow::FetchWindowObject(FrontWindow()) == mainWindow(); });
      clickPane(user, FOUR_CHAR_CODE("Bccl"));
    }
    EXPECT_EQ(showSettings(c.route, cameraOf(c.route)), c.result);
    EXPECT_TRUE(user.finished());
    EXPECT_TRUE(opened);
    EXPECT_EQ(closed, c.result != 0x01000000);
    EXPECT_EQ(callCount("setPersonalFunctionEx"), c.blockWrites);
    sim::reflex::reset();
  }
}

}  // namespace
}  // namespace setuitest
