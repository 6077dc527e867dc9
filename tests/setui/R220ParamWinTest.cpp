// setui_r220's processing-parameter window and its confirmation from the
// plug-in's resources, over a camera of the test's own: the three sets on
// their tabs, the value tables of the pop-ups as tables of cases, values
// outside their ranges, the user tone curves the camera holds, writing a
// set after the confirmation, closing with a change, and failures.
#include <array>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "LPageController.h"
#include "LPushButton.h"
#include "LStaticText.h"
#include "LStdPopupMenu.h"
#include "OlderMessages.h"
#include "OlderToneCurveCamera.h"
#include "Pictures.h"
#include "ScriptedUser.h"
#include "MissingPane.h"
#include "SetuiFixture.h"
#include "URegistrar.h"
#include "platform/PascalString.h"
#include "setui/common/ClassRegistration.h"
#include "setui/older/R220ParamWin.h"
#include "setui/older/R220ToneCurveWin.h"

namespace setuitest::r220paramwindow {
namespace {

using camlink::dsDEVELOP_PARAM_SETTING;
using setui::r220::CR220ParamWin;
using testsupport::ScriptedUser;

const Plugin& kR220 = kPlugins[4];

// What a person reads in the alerts.
constexpr const char* kNoUserCurve = "The camera holds no user tone curve.";

// The camera's three sets and what the window asked of it.
struct Camera {
  // setNumber, bValid, toneCurve, intensity, edgeFrequency, normal, fine
  std::array<dsDEVELOP_PARAM_SETTING, 3> sets{{{1, 1, 1, 2, 2, 3, 8}, {2, 1, 0, 0, 5, 1, 6}, {3, 1, 3, 5, 1, 5, 10}}};
  std::vector<std::string> calls;
  std::optional<dsDEVELOP_PARAM_SETTING> written;
  UInt32 getStatus = 0;
  UInt32 setStatus = 0;
  std::optional<UInt32> result;
};
Camera* gCamera = nullptr;
setui::ToneCurveDriver gToneCurves;

setui::RecordDriver CameraDriver() {
  return {[](UInt32 size, void* record) -> UInt32 {
            auto* r = static_cast<dsDEVELOP_PARAM_SETTING*>(record);
            EXPECT_EQ(size, sizeof *r);
            gCamera->calls.push_back("get " + std::to_string(r->setNumber));
            if (gCamera->getStatus) return gCamera->getStatus;
            *r = gCamera->sets.at(r->setNumber - 1);
            return 0;
          },
          [](UInt32 size, void* record) -> UInt32 {
            auto* r = static_cast<dsDEVELOP_PARAM_SETTING*>(record);
            EXPECT_EQ(size, sizeof *r);
            gCamera->calls.push_back("set " + std::to_string(r->setNumber));
            if (gCamera->setStatus) return gCamera->setStatus;
            gCamera->written = *r;
            gCamera->sets.at(r->setNumber - 1) = *r;
            return 0;
          },
          [](UInt32 result) { gCamera->result = result; }};
}

class R220ParamWinTest : public SetuiTest {
 protected:
  void SetUp() override {
    SetuiTest::SetUp();
    gCamera = &camera;
    curves.tables[0] = Record(1, 1, {{{0, 0}, {16384, 16384}, {32768, 32768}, {65535, 65535}}});
    curves.tables[1] = Record(2, 0, {});
    curves.tables[2] = Record(3, 1, {{{0, 0}, {16384, 20000}, {32768, 40000}, {65535, 65535}}});
    gToneCurves = curves.Driver();
    setui::RegisterFrameworkClasses();
    RegisterClass_(LPageController);
    RegisterClass_(setui::older::CGammaTablePane);
    URegistrar::RegisterClass(setui::older::CR220ToneCurveWin::class_ID, [](LStream* stream) -> LStreamable* {
      return new setui::older::CR220ToneCurveWin(stream, gToneCurves);
    });
    setui::r220::RegisterR220ParamWindows<CameraDriver>();
    ASSERT_TRUE(OpenPluginResources(kR220));
  }
  void TearDown() override {
    window.reset();
    gCamera = nullptr;
    gToneCurves = {};
    SetuiTest::TearDown();
  }

  void Build() {
    window.reset(dynamic_cast<CR220ParamWin*>(LWindow::CreateWindow(setui::r220::kParamWinID, &owner)));
    ASSERT_NE(window, nullptr);
  }
  // The main window's 'Bdev': the sets read, the window shown.
  UInt32 Open() {
    if (!window) Build();
    const UInt32 status = window->InitializeData();
    if (status == 0) window->Show();
    return status;
  }
  LPane* Pane(const char (&id)[5]) { return window->FindPaneByID(FOUR_CHAR_CODE(id)); }
  SInt32 Value(const char (&id)[5]) { return Pane(id)->GetValue(); }
  std::array<SInt32, 5> Items() {
    return {Value("tncP"), Value("itsP"), Value("objP"), Value("finP"), Value("nmlP")};
  }
  void Tab(SInt32 tab) { Pane("pclC")->SetValue(tab); }
  void Send(const char (&message)[5]) { window->ListenToMessage(FOUR_CHAR_CODE(message), nullptr); }
  bool ApplyEnabled() { return Pane("setB")->IsEnabled(); }
  std::string ConfirmationText(PaneIDT pane) {
    Str255 text;
    window->GetConfirmation()->FindPaneByID(pane)->GetDescriptor(text);
    return platform::pascalToString(text);
  }
  // The alerts the next step shows, each answered with Return.
  std::vector<std::string> AlertsOf(const std::function<void()>& step, int count = 1) {
    std::vector<std::string> shown;
    ScriptedUser user;
    for (int i = 0; i < count; ++i) user.look([&] { shown.push_back(frontAlertText()); }).pressReturn();
    step();
    EXPECT_TRUE(user.finished());
    return shown;
  }

  Camera camera;
  OlderToneCurveCamera curves;
  QuitRecorder owner;
  std::unique_ptr<CR220ParamWin> window;
};

TEST_F(R220ParamWinTest, OpensOnSetOneWithNothingModified) {
  Build();
  EXPECT_EQ(curves.calls, (std::vector<std::string>{"get 1", "get 2", "get 3"})) << "the curves, when built";
  ASSERT_EQ(Open(), 0u);
  EXPECT_EQ(camera.calls, (std::vector<std::string>{"get 1", "get 2", "get 3"}));
  EXPECT_EQ(Value("pclC"), 1);
  EXPECT_EQ(Items(), (std::array<SInt32, 5>{2, 3, 4, 3, 3}));
  EXPECT_FALSE(ApplyEnabled());
  for (UInt32 set = 1; set <= 3; ++set) EXPECT_FALSE(window->IsModified(set));
  EXPECT_EQ(owner.quits, 0);
}

// Each field's camera values and the items that show them, both ways.
TEST_F(R220ParamWinTest, ValueTablesOfThePopups) {
  const struct {
    const char* pane;
    UInt32 dsDEVELOP_PARAM_SETTING::*field;
    std::vector<std::pair<UInt32, SInt32>> valueItem;
  } cases[] = {
      {"tncP", &dsDEVELOP_PARAM_SETTING::toneCurve, {{0, 1}, {1, 2}, {3, 4}}},
      {"itsP", &dsDEVELOP_PARAM_SETTING::intensity, {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}}},
      {"objP", &dsDEVELOP_PARAM_SETTING::edgeFrequency, {{1, 5}, {2, 4}, {3, 3}, {4, 2}, {5, 1}}},
      {"finP", &dsDEVELOP_PARAM_SETTING::fine, {{6, 1}, {7, 2}, {8, 3}, {9, 4}, {10, 5}}},
      {"nmlP", &dsDEVELOP_PARAM_SETTING::normal, {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}}},
  };
  for (const auto& c : cases) {
    for (auto [value, item] : c.valueItem) {
      SCOPED_TRACE(std::string(c.pane) + " " + std::to_string(value));
      camera.sets[0] = {1, 1, 0, 0, 3, 3, 8};
      camera.sets[0].*c.field = value;
      ASSERT_EQ(Open(), 0u);
      EXPECT_EQ(window->FindPaneByID(PaneIDT(c.pane[0]) << 24 | PaneIDT(c.pane[1]) << 16 | PaneIDT(c.pane[2]) << 8 |
                                     PaneIDT(c.pane[3]))
                    ->GetValue(),
                item);
      // Written back as it was read.
      EXPECT_EQ(window->ApplyToCameraConf(), 0u);
      ASSERT_TRUE(camera.written);
      EXPECT_EQ((*camera.written).*c.field, value);
    }
  }
}

// A value outside its range shows its replacement with alert 131; the set
// counts as changed, except while the window opens.
TEST_F(R220ParamWinTest, ValuesOutsideTheirRangesAreReplaced) {
  camera.sets[1].intensity = 7;
  camera.sets[0].fine = 11;
  std::vector<std::string> shown = AlertsOf([&] { ASSERT_EQ(Open(), 0u); });
  EXPECT_EQ(shown, (std::vector<std::string>{OlderMessage(kR220, 9)}));
  EXPECT_EQ(Value("finP"), 3) << "the item of 8";
  EXPECT_FALSE(ApplyEnabled());

  shown = AlertsOf([&] { Tab(2); });
  EXPECT_EQ(shown, (std::vector<std::string>{OlderMessage(kR220, 9)}));
  EXPECT_EQ(Value("itsP"), 1);
  EXPECT_TRUE(ApplyEnabled());
  EXPECT_EQ(window->ApplyToCameraConf(), 0u);
  ASSERT_TRUE(camera.written);
  EXPECT_EQ(camera.written->setNumber, 2u);
  EXPECT_EQ(camera.written->intensity, 0u);
  EXPECT_FALSE(ApplyEnabled());
}

// A change stays with its set while the person looks at another; Apply
// follows the set on show.
TEST_F(R220ParamWinTest, ChangesStayWithTheirSet) {
  ASSERT_EQ(Open(), 0u);
  Pane("nmlP")->SetValue(5);
  EXPECT_TRUE(ApplyEnabled());
  EXPECT_TRUE(window->IsModified(1));
  Tab(2);
  EXPECT_FALSE(ApplyEnabled());
  EXPECT_EQ(Value("nmlP"), 1);
  Tab(1);
  EXPECT_TRUE(ApplyEnabled());
  EXPECT_EQ(Value("nmlP"), 5);
  EXPECT_EQ(window->GetSet(1).normal, 5u);

  // The main window's button again: the camera's values, nothing modified.
  ASSERT_EQ(Open(), 0u);
  EXPECT_EQ(Value("nmlP"), 3);
  EXPECT_FALSE(ApplyEnabled());
}

// User curve 2 is not in the camera: choosing it says so and the pop-up
// goes back to the curve chosen before.
TEST_F(R220ParamWinTest, OnlyUserCurvesTheCameraHoldsCanBeChosen) {
  ASSERT_EQ(Open(), 0u);
  Pane("tncP")->SetValue(4);
  EXPECT_TRUE(window->IsModified(1));
  EXPECT_EQ(AlertsOf([&] { Pane("tncP")->SetValue(3); }), (std::vector<std::string>{kNoUserCurve}));
  EXPECT_EQ(Value("tncP"), 4);
  Pane("tncP")->SetValue(1);
  EXPECT_EQ(window->GetSet(1).toneCurve, 1u) << "kept in the set only when the tab changes";
}

// Apply shows the set and the chosen items; the confirmation's Cancel
// writes nothing, its Set writes, reads back and leaves Apply off.
TEST_F(R220ParamWinTest, TheConfirmationWritesTheSetOnShow) {
  ASSERT_EQ(Open(), 0u);
  Tab(3);
  Pane("itsP")->SetValue(2);
  Send("setM");
  ASSERT_TRUE(window->GetConfirmation()->IsVisible());
  const std::array<std::string, 6> expected = {"Set 3", "User curve 3", "1", "1 (low)", "10", "5"};
  for (PaneIDT k = 0; k < 6; ++k) EXPECT_EQ(ConfirmationText(1000 + k), expected[k]) << k;
  testsupport::saveWindowPicture(window->GetConfirmation()->GetMacWindow(),
                                 "setui_r220-processing-parameters-confirmation");
  camera.calls.clear();
  window->GetConfirmation()->ListenToMessage(FOUR_CHAR_CODE("cclM"), nullptr);
  EXPECT_FALSE(window->GetConfirmation()->IsVisible());
  EXPECT_TRUE(camera.calls.empty());

  Send("setM");
  window->GetConfirmation()->ListenToMessage(FOUR_CHAR_CODE("setM"), nullptr);
  EXPECT_EQ(camera.calls, (std::vector<std::string>{"set 3", "get 3"}));
  ASSERT_TRUE(camera.written);
  const dsDEVELOP_PARAM_SETTING written = {3, 1, 3, 1, 1, 5, 10};
  EXPECT_EQ(std::memcmp(&*camera.written, &written, sizeof written), 0);
  EXPECT_FALSE(window->GetConfirmation()->IsVisible());
  EXPECT_FALSE(ApplyEnabled());
  EXPECT_EQ(owner.quits, 0);
}

// Closing with a set changed and not written asks; Cancel keeps the window.
TEST_F(R220ParamWinTest, ClosingWithAChangeAsksFirst) {
  ASSERT_EQ(Open(), 0u);
  Send("cloM");
  EXPECT_FALSE(window->IsVisible());
  ASSERT_EQ(Open(), 0u);
  Pane("finP")->SetValue(1);
  std::string text;
  ScriptedUser cancel;
  cancel.look([&] { text = frontAlertText(); }).pressEscape();
  Send("cloM");
  EXPECT_EQ(text, OlderMessage(kR220, 7));
  EXPECT_TRUE(window->IsVisible());
  ScriptedUser ok;
  ok.pressReturn();
  Send("cloM");
  EXPECT_TRUE(ok.finished());
  EXPECT_FALSE(window->IsVisible());
  EXPECT_TRUE(camera.calls.size() == 6) << "nothing written";
}

// The tone-curve window opens from here, with the camera's curves.
TEST_F(R220ParamWinTest, OpensTheToneCurveWindow) {
  ASSERT_EQ(Open(), 0u);
  Send("gmtM");
  EXPECT_TRUE(window->GetToneCurveWindow()->IsVisible());
}

// Reads that fail are answered to the main window; a set 1 whose bValid
// lies outside 1 to 3 cannot be shown; a write that fails ends the run.
TEST_F(R220ParamWinTest, Failures) {
  camera.getStatus = 0x46;
  EXPECT_EQ(Open(), 0x46u);
  EXPECT_EQ(camera.calls, (std::vector<std::string>{"get 1"}));
  camera.getStatus = 0;
  camera.sets[0].bValid = 4;
  EXPECT_EQ(Open(), 96u);
  camera.sets[0].bValid = 3;
  ASSERT_EQ(Open(), 0u);
  EXPECT_EQ(owner.quits, 0);
  camera.setStatus = 5;
  Pane("itsP")->SetValue(6);
  Send("setM");
  window->GetConfirmation()->ListenToMessage(FOUR_CHAR_CODE("setM"), nullptr);
  EXPECT_EQ(camera.result, 5u);
  EXPECT_EQ(owner.quits, 1);
}

// A layout without a pane the window or its companions work with throws
// 'nilP': while they are built, or while the confirmation is filled.
TEST_F(R220ParamWinTest, AMissingPaneThrowsNilPointer) {
  const std::initializer_list<ResIDT> layouts = {700, 701, 702};
  ExpectEachMissingPaneThrows(
      layouts,
      {FOUR_CHAR_CODE("pclC"), FOUR_CHAR_CODE("tncP"), FOUR_CHAR_CODE("nmlP"), FOUR_CHAR_CODE("setB"),
       FOUR_CHAR_CODE("tcvC"), FOUR_CHAR_CODE("mpaG"), FOUR_CHAR_CODE("rgbP")},
      [&] { Build(); });
  HiddenPane hidden(layouts, 1003);
  ASSERT_TRUE(hidden.Found());
  ASSERT_EQ(Open(), 0u);
  EXPECT_EQ(ThrownBy([&] { Send("setM"); }), err_NilPointer);
}

}  // namespace
}  // namespace setuitest::r220paramwindow
