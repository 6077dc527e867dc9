// The questions the older plug-ins ask before they close a window with
// changes not written or delete something from the camera, run as the host
// reaches them through the emulated FireWire driver: each offers the
// buttons a person reads as its answers, OK and Cancel; OK goes ahead as
// the question says, Cancel leaves the camera and the window as they were.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "DriverRecords.h"
#include "FrontWindow.h"
#include "OlderMessages.h"
#include "OlderToneCurveCamera.h"
#include "OlderWindowSteps.h"
#include "ReflexRoute.h"
#include "ScriptedUser.h"
#include "SetuiFixture.h"
#include "ToneCurveTestSupport.h"
#include "sim/ReflexOlderPersonalFunctions.h"
#include "sim/ReflexOlderRecords.h"
#include "sim/ReflexPersonalFunctions.h"
#include "sim/ReflexSettingRecords.h"

// A namespace of its own: the test program is built in units of several files.
namespace setuitest::olderquestions {
namespace {

using camlink::dsDEVELOP_PARAM_SETTING;
using sim::reflex::Driver;
using testsupport::ScriptedUser;

const Route& kR210 = kRoutes[3];
const Route& kR220 = kRoutes[4];

// Personal function 25's codes: processing-parameter set 1, PC white
// balance 2.
constexpr UInt16 kSet1Code = 2;
constexpr UInt16 kRegister2Code = 11;

// A camera of the route's model with three processing-parameter sets, the
// older personal functions (function 25 choosing `whiteBalance` and
// `parameters`) and PC white balance 2 registered as "Studio".
sim::reflex::Camera CameraOf(const Route& route, UInt16 whiteBalance = 0, UInt16 parameters = 1) {
  sim::reflex::Camera camera = routeCamera(route);
  std::vector<sim::reflex::PersonalFunctionItem> items = sim::reflex::olderPersonalFunctions();
  items[25].values[6] = whiteBalance;
  camera.personalFunctions = sim::reflex::personalFunctionBlock(items);
  camlink::dsPERSONAL_FUNCTION_SETTING setting = sim::reflex::personalFunctionSetting(camera);
  setting.optionB[20] = whiteBalance;
  setting.optionB[21] = parameters;
  sim::reflex::storePersonalFunctionSetting(camera, setting);
  for (UInt32 set = 1; set <= 3; ++set) {
    sim::reflex::storeRecord(camera, "DevelopParamSetting", dsDEVELOP_PARAM_SETTING{set, 1, 0, 0, 3, 3, 8});
  }
  sim::reflex::storeWhiteBalanceRegister(camera, 2, "Studio");
  return camera;
}

sim::reflex::Camera& TheCamera() { return sim::reflex::camera(Driver::kFireWire, 0); }

bool Set1Deleted() {
  return sim::reflex::storedRecord<dsDEVELOP_PARAM_SETTING>(TheCamera(), "DevelopParamSetting", 1).bValid == 0;
}
bool Register2Deleted() { return sim::reflex::whiteBalanceRegister(TheCamera(), 2).registered == 0; }

class OlderQuestionsTest : public ReflexSetuiTest {
 protected:
  FileFolder folder;
};

void OpenParameters(ScriptedUser& user) {
  clickPage(user, 2);
  clickPane(user, FOUR_CHAR_CODE("Bdev"));
}

void OpenWhiteBalance(ScriptedUser& user) {
  clickPage(user, 2);
  clickPane(user, FOUR_CHAR_CODE("Bwbd"));
  ClickRow(user, "Tpcc", 2);
}

TEST_F(OlderQuestionsTest, EveryQuestionAnswersWithOKOrCancel) {
  const std::array<std::array<SInt32, 2>, 4> line{{{0, 0}, {8192, 8192}, {16384, 16384}, {65535, 65535}}};
  folder.Write("curve.tcd", OlderToneCurveFileBytes(1, line, line, line));
  struct Case {
    const char* question;
    const Route& route;
    std::function<sim::reflex::Camera()> camera;
    // The steps from the main window to the window that asks, and its
    // button that asks.
    std::function<void(ScriptedUser&)> open;
    char button[5];
    std::string text;
    std::vector<std::string> okWrites;
    // Whether OK has deleted what the question names; a question before
    // closing: OK closes the window that asked.
    std::function<bool()> deleted;
  };
  std::vector<Case> cases = {
      {"close the tone curve with a file not written", kR210, [] { return CameraOf(kR210); },
       [](ScriptedUser& user) {
         OpenParameters(user);
         ClickPane(user, "Bgmt");
         ClickPane(user, "Bopn");
         user.pickFile("curve.tcd");
       },
       "Bclo", OlderMessage(kR210.plugin, 5), {}, nullptr},
      {"close the tone curves with a file not written", kR220, [] { return CameraOf(kR220); },
       [](ScriptedUser& user) {
         OpenParameters(user);
         ClickPane(user, "gmtB");
         ClickPane(user, "opnB");
         user.pickFile("curve.tcd");
       },
       "cloB", OlderMessage(kR220.plugin, 5), {}, nullptr},
      {"close the parameters with a set changed", kR210, [] { return CameraOf(kR210); },
       [](ScriptedUser& user) {
         OpenParameters(user);
         user.look([] { Front()->FindPaneByID(221)->SetValue(2); });
       },
       "Bclo", OlderMessage(kR210.plugin, 7), {}, nullptr},
      {"close the parameters with a set changed", kR220, [] { return CameraOf(kR220); },
       [](ScriptedUser& user) {
         OpenParameters(user);
         user.look([] { FrontPane("itsP")->SetValue(3); });
       },
       "cloB", OlderMessage(kR220.plugin, 7), {}, nullptr},
      {"delete a set", kR210, [] { return CameraOf(kR210); }, OpenParameters, "Bdel",
       "Do you want to delete Set 1?", {"setDevelopParamSetting"}, Set1Deleted},
      {"delete the set personal function 25 uses", kR210, [] { return CameraOf(kR210, 0, kSet1Code); },
       OpenParameters, "Bdel", OlderMessage(kR210.plugin, 6),
       {"setPersonalFunctionSetting", "setDevelopParamSetting"},
       [] { return Set1Deleted() && sim::reflex::personalFunctionSetting(TheCamera()).optionB[21] == 1; }},
  };
  for (const Route* route : {&kR210, &kR220}) {
    const std::string personalFunctionWrite =
        route == &kR210 ? "setPersonalFunctionSetting" : "setPersonalFunctionEx";
    cases.push_back({"delete a white balance", *route, [route] { return CameraOf(*route); }, OpenWhiteBalance,
                     "Bdel", "Do you want to delete PC-2?", {"setWhiteBalanceParameters"}, Register2Deleted});
    cases.push_back({"delete the white balance personal function 25 uses", *route,
                     [route] { return CameraOf(*route, kRegister2Code); }, OpenWhiteBalance, "Bdel",
                     OlderMessage(route->plugin, 6), {personalFunctionWrite, "setWhiteBalanceParameters"},
                     Register2Deleted});
  }
  for (const Case& c : cases) {
    for (bool ok : {true, false}) {
      SCOPED_TRACE(std::string(c.route.plugin.name) + ": " + c.question + (ok ? ", OK" : ", Cancel"));
      ScriptedUser user;
      LWindow* asking = nullptr;
      std::optional<std::string> shown;
      std::vector<std::string> buttons;
      bool closed = false;
      c.open(user);
      user.look([&] { asking = Front(); });
      ClickPane(user, c.button);
      user.look([&] { buttons = FrontButtonTitles(); });
      answerAlert(user, shown, ok);
      user.look([&] { closed = Front() != asking; });
      quitTheRun(user);
      showSettings(c.route, c.camera());
      EXPECT_TRUE(user.finished());
      EXPECT_EQ(shown, c.text);
      EXPECT_EQ(buttons, (std::vector<std::string>{"Cancel", "OK"}));
      EXPECT_EQ(cameraWrites(), ok ? c.okWrites : std::vector<std::string>{});
      if (c.deleted) {
        EXPECT_EQ(c.deleted(), ok);
      } else {
        EXPECT_EQ(closed, ok) << "OK closes the window that asked, Cancel keeps it";
      }
      sim::reflex::reset();
    }
  }
}

}  // namespace
}  // namespace setuitest::olderquestions
