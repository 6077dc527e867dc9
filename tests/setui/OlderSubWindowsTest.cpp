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

class OlderSubWindowsTest : public SetuiTest {
 protected:
  void SetUp() override {
    SetuiTest::SetUp();
    useReflexDrivers();
  }
  void TearDown() override {
    SetuiTest::TearDown();
    sim::reflex::reset();
  }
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

}  // namespace
}  // namespace setuitest
