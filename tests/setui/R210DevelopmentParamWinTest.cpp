// setui_r210's processing-parameter window with its add-set window and
// confirmation, from the plug-in's resources over a camera of the test's
// own: the sets the camera holds on tabs, adding, deleting (personal
// function 25 first when it selects the set), writing after the
// confirmation, values outside their ranges, and failing or missing
// driver operations.
#include <array>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "LPageController.h"
#include "LTextColumn.h"
#include "OlderMessages.h"
#include "OlderToneCurveCamera.h"
#include "Pictures.h"
#include "ScriptedUser.h"
#include "MissingPane.h"
#include "SetuiFixture.h"
#include "URegistrar.h"
#include "platform/PascalString.h"
#include "setui/older/PFnSettingRecord.h"
#include "setui/older/PluginTraits.h"
#include "setui/older/R210DevelopmentParamWin.h"
#include "setui/older/UsrGammaTableWin.h"

namespace setuitest::r210developwindow {
namespace {

using camlink::dsDEVELOP_PARAM_SETTING;
using setui::r210::CDevelopmentParamWin;
using testsupport::ScriptedUser;

const Plugin& kR210 = kPlugins[3];

// What a person reads in the window and its alerts.
constexpr const char* kNoSets = "The camera holds no processing-parameter set. Press Add to make one.";
constexpr const char* kInUse =
    "Personal function 25 uses this setting. Delete it and set personal function 25 back to its standard?";
constexpr const char* kDeleteSet2 = "Do you want to delete Set 2?";
constexpr const char* kNoUserCurve = "The camera holds no user tone curve.";

// The camera's sets (setNumber, bValid, toneCurve, intensity,
// edgeFrequency, normal, fine) and what the window asked of it.
struct Camera {
  std::array<dsDEVELOP_PARAM_SETTING, 3> sets{{{1, 1, 1, 2, 2, 3, 8}, {2, 1, 0, 0, 5, 1, 9}, {3, 0, 0, 0, 0, 0, 0}}};
  camlink::dsPERSONAL_FUNCTION_SETTING functions = setui::EmptyPFnSetting();
  std::vector<std::string> calls;
  UInt32 setStatus = 0;
  UInt32 pfnSetStatus = 0;
  std::optional<UInt32> result;
  camlink::dsEXPBASEAPI_FUNCTBL table{};
};
Camera* gCamera = nullptr;
setui::ToneCurveDriver gToneCurve;

UInt32 GetSet(UInt32 size, void* record) {
  auto* r = static_cast<dsDEVELOP_PARAM_SETTING*>(record);
  EXPECT_EQ(size, sizeof *r);
  gCamera->calls.push_back("get " + std::to_string(r->setNumber));
  *r = gCamera->sets.at(r->setNumber - 1);
  return 0;
}
UInt32 PutSet(UInt32 size, void* record) {
  auto* r = static_cast<dsDEVELOP_PARAM_SETTING*>(record);
  EXPECT_EQ(size, sizeof *r);
  gCamera->calls.push_back("set " + std::to_string(r->setNumber) + (r->bValid ? "" : " deleted"));
  if (gCamera->setStatus) return gCamera->setStatus;
  gCamera->sets.at(r->setNumber - 1) = *r;
  return 0;
}
UInt32 GetFunctions(UInt32, void* record) {
  gCamera->calls.push_back("get pfn");
  *static_cast<camlink::dsPERSONAL_FUNCTION_SETTING*>(record) = gCamera->functions;
  return 0;
}
UInt32 PutFunctions(UInt32, void* record) {
  gCamera->calls.push_back("set pfn");
  if (gCamera->pfnSetStatus) return gCamera->pfnSetStatus;
  gCamera->functions = *static_cast<camlink::dsPERSONAL_FUNCTION_SETTING*>(record);
  return 0;
}

setui::older::WindowDriver CameraDriver() {
  return {&gCamera->table, [](UInt32 result) { gCamera->result = result; }};
}

class R210DevelopmentParamWinTest : public SetuiTest {
 protected:
  void SetUp() override {
    SetuiTest::SetUp();
    gCamera = &camera;
    camera.table.getDevelopParamSetting = GetSet;
    camera.table.setDevelopParamSetting = PutSet;
    camera.table.getPersonalFunctionSetting = GetFunctions;
    camera.table.setPersonalFunctionSetting = PutFunctions;
    curve.tables[0] = Record(1, 0, {});
    gToneCurve = curve.Driver();
    setui::older::PluginTraits::RegisterClasses();
    URegistrar::RegisterClass(setui::older::CUsrGammaTableWin::class_ID, [](LStream* stream) -> LStreamable* {
      return new setui::older::CUsrGammaTableWin(stream, gToneCurve);
    });
    setui::r210::RegisterDevelopmentParamWindows<CameraDriver>();
    ASSERT_TRUE(OpenPluginResources(kR210));
  }
  void TearDown() override {
    window.reset();
    gCamera = nullptr;
    gToneCurve = {};
    SetuiTest::TearDown();
  }

  // The main window's 'Bdev': built, set up, shown.
  bool Open() {
    window.reset(dynamic_cast<CDevelopmentParamWin*>(
        LWindow::CreateWindow(setui::r210::kDevelopmentParamWinID, &owner)));
    EXPECT_NE(window, nullptr);
    if (!window || !window->SetUp()) return false;
    window->Show();
    return true;
  }
  LPane* Pane(PaneIDT id) { return window->FindPaneByID(id); }
  std::array<SInt32, 5> Items() {
    std::array<SInt32, 5> items{};
    for (PaneIDT i = 0; i < 5; ++i) items[i] = Pane(220 + i)->GetValue();
    return items;
  }
  bool Enabled(const char (&id)[5]) { return Pane(FOUR_CHAR_CODE(id))->IsEnabled(); }
  void Press(const char (&id)[5]) { window->ListenToMessage(FOUR_CHAR_CODE(id), nullptr); }
  LPageController& Tabs() { return *dynamic_cast<LPageController*>(Pane(FOUR_CHAR_CODE("Dpcl"))); }
  std::vector<std::string> TabTitles() {
    std::vector<std::string> titles;
    for (UInt16 t = 1; t <= Tabs().GetPageCount(); ++t) titles.push_back(Tabs().GetPageTitle(t));
    return titles;
  }
  // The alert the next step shows, answered with Return (OK) or Escape.
  std::string AlertOf(const std::function<void()>& step, bool ok = true) {
    std::string shown;
    ScriptedUser user;
    user.look([&] { shown = frontAlertText(); });
    if (ok) {
      user.pressReturn();
    } else {
      user.pressEscape();
    }
    step();
    EXPECT_TRUE(user.finished());
    return shown;
  }

  Camera camera;
  OlderToneCurveCamera curve;
  QuitRecorder owner;
  std::unique_ptr<CDevelopmentParamWin> window;
};

// Sets 1 and 2 are in the camera: their tabs, set 1's items, set 3 to add.
TEST_F(R210DevelopmentParamWinTest, ShowsTheSetsTheCameraHolds) {
  ASSERT_TRUE(Open());
  EXPECT_EQ(camera.calls, (std::vector<std::string>{"get pfn", "get 1", "get 2", "get 3"}));
  EXPECT_EQ(TabTitles(), (std::vector<std::string>{"Set 1", "Set 2"}));
  EXPECT_EQ(Tabs().GetValue(), 1);
  // Tone curve 1, intensity 2, edge frequency 2, fine 8, normal 3.
  EXPECT_EQ(Items(), (std::array<SInt32, 5>{2, 3, 4, 3, 3}));
  EXPECT_TRUE(Pane(FOUR_CHAR_CODE("Dvie"))->IsVisible());
  EXPECT_FALSE(Pane(FOUR_CHAR_CODE("TEXT"))->IsVisible());
  EXPECT_FALSE(Enabled("Bset"));
  EXPECT_TRUE(Enabled("Bdel"));
  EXPECT_TRUE(Enabled("Badd"));
  Tabs().SetValue(2);
  EXPECT_EQ(Items(), (std::array<SInt32, 5>{1, 1, 1, 4, 1}));
  EXPECT_EQ(owner.quits, 0);
}

// No set in the camera: only the message; Add offers the three sets.
TEST_F(R210DevelopmentParamWinTest, NoSetShowsTheMessageAndAddOffersAll) {
  for (auto& set : camera.sets) set.bValid = 2;
  ASSERT_TRUE(Open());
  Str255 text;
  Pane(FOUR_CHAR_CODE("TEXT"))->GetDescriptor(text);
  EXPECT_EQ(platform::pascalToString(text), kNoSets);
  EXPECT_TRUE(Pane(FOUR_CHAR_CODE("TEXT"))->IsVisible());
  EXPECT_FALSE(Pane(FOUR_CHAR_CODE("Dvie"))->IsVisible());
  EXPECT_FALSE(Enabled("Bdel"));
  Press("Badd");
  auto* adder = window->GetAddSetWindow();
  ASSERT_TRUE(adder->IsVisible());
  auto* rows = dynamic_cast<LTextColumn*>(adder->FindPaneByID(FOUR_CHAR_CODE("Tadd")));
  TableIndexT count = 0;
  TableIndexT cols = 0;
  rows->GetTableSize(count, cols);
  EXPECT_EQ(count, 3u);
  EXPECT_FALSE(adder->FindPaneByID(FOUR_CHAR_CODE("B_ok"))->IsEnabled());
  rows->SelectCell(STableCell(2, 1));
  EXPECT_TRUE(adder->FindPaneByID(FOUR_CHAR_CODE("B_ok"))->IsEnabled());
  adder->ListenToMessage(FOUR_CHAR_CODE("B_ok"), nullptr);
  EXPECT_FALSE(adder->IsVisible());
  EXPECT_EQ(TabTitles(), (std::vector<std::string>{"Set 2"}));
  EXPECT_EQ(Items(), (std::array<SInt32, 5>{1, 1, 3, 3, 3})) << "a new set";
  EXPECT_TRUE(Enabled("Bset"));
}

// With one set missing Add adds it at once; a set added and not written
// is deleted without a question or a camera call.
TEST_F(R210DevelopmentParamWinTest, AddingTheLastSetAndDeletingIt) {
  ASSERT_TRUE(Open());
  Press("Badd");
  EXPECT_FALSE(window->GetAddSetWindow()->IsVisible());
  EXPECT_EQ(TabTitles(), (std::vector<std::string>{"Set 1", "Set 2", "Set 3"}));
  EXPECT_EQ(Tabs().GetValue(), 3);
  EXPECT_FALSE(Enabled("Badd"));
  EXPECT_TRUE(Enabled("Bset"));
  camera.calls.clear();
  Press("Bdel");
  EXPECT_TRUE(camera.calls.empty());
  EXPECT_EQ(TabTitles(), (std::vector<std::string>{"Set 1", "Set 2"}));
  EXPECT_EQ(Tabs().GetValue(), 2) << "the new last tab";
  EXPECT_TRUE(Enabled("Badd"));
}

// Set writes the set on show after the confirmation named it and reads
// it back; the confirmation's Cancel writes nothing.
TEST_F(R210DevelopmentParamWinTest, TheConfirmationWritesTheSet) {
  ASSERT_TRUE(Open());
  Pane(222)->SetValue(5);
  Pane(224)->SetValue(4);
  EXPECT_TRUE(Enabled("Bset"));
  Press("Bset");
  auto* confirmation = window->GetConfirmation();
  ASSERT_TRUE(confirmation->IsVisible());
  const std::array<std::string, 6> expected = {"Set 1", "User curve", "2", "1 (low)", "8", "4"};
  for (PaneIDT k = 0; k < 6; ++k) {
    Str255 text;
    confirmation->FindPaneByID(1000 + k)->GetDescriptor(text);
    EXPECT_EQ(platform::pascalToString(text), expected[k]) << k;
  }
  testsupport::saveWindowPicture(confirmation->GetMacWindow(), "setui_r210-processing-parameters-confirmation");
  camera.calls.clear();
  confirmation->ListenToMessage(FOUR_CHAR_CODE("Bccl"), nullptr);
  EXPECT_TRUE(camera.calls.empty());
  EXPECT_FALSE(confirmation->IsVisible());
  Press("Bset");
  confirmation->ListenToMessage(FOUR_CHAR_CODE("Bset"), nullptr);
  EXPECT_EQ(camera.calls, (std::vector<std::string>{"set 1", "get 1"}));
  const dsDEVELOP_PARAM_SETTING written = {1, 1, 1, 2, 1, 4, 8};
  EXPECT_EQ(std::memcmp(&camera.sets[0], &written, sizeof written), 0);
  EXPECT_FALSE(Enabled("Bset"));
  EXPECT_FALSE(confirmation->IsVisible());
}

// Deleting asks with the set's name; the set personal function 25 selects
// asks once whether to change that function, which is written first.
TEST_F(R210DevelopmentParamWinTest, DeletingASet) {
  camera.functions.optionB[21] = 4;  // P.Fn 25 develops with set 2
  ASSERT_TRUE(Open());
  Tabs().SetValue(2);
  camera.calls.clear();
  EXPECT_EQ(AlertOf([&] { Press("Bdel"); }, false), kInUse);
  EXPECT_TRUE(camera.calls.empty()) << "cancelled";
  EXPECT_EQ(AlertOf([&] { Press("Bdel"); }), kInUse);
  EXPECT_EQ(camera.calls, (std::vector<std::string>{"set pfn", "get pfn", "set 2 deleted", "get 2"}));
  EXPECT_EQ(camera.functions.optionB[21], 1) << "the standard parameters";
  EXPECT_EQ(TabTitles(), (std::vector<std::string>{"Set 1"}));

  camera.functions.optionB[21] = 1;
  camera.sets[1].bValid = 1;
  ASSERT_TRUE(Open());
  Tabs().SetValue(2);
  camera.calls.clear();
  EXPECT_EQ(AlertOf([&] { Press("Bdel"); }, false), kDeleteSet2);
  EXPECT_TRUE(camera.calls.empty());
  EXPECT_EQ(AlertOf([&] { Press("Bdel"); }), kDeleteSet2);
  EXPECT_EQ(camera.calls, (std::vector<std::string>{"set 2 deleted", "get 2"}));
  EXPECT_EQ(owner.quits, 0);
}

// A camera value outside its range shows its replacement, says so and
// marks the set changed; a user curve the camera lacks cannot be chosen.
TEST_F(R210DevelopmentParamWinTest, ValuesOutsideTheirRangesAndMissingCurves) {
  camera.sets[0].edgeFrequency = 0;
  EXPECT_EQ(AlertOf([&] { ASSERT_TRUE(Open()); }), OlderMessage(kR210, 9));
  EXPECT_EQ(Items()[2], 3) << "edge frequency 3";
  EXPECT_TRUE(Enabled("Bset"));
  Pane(220)->SetValue(1);
  EXPECT_EQ(AlertOf([&] { Pane(220)->SetValue(2); }), kNoUserCurve);
  EXPECT_EQ(Pane(220)->GetValue(), 1);
}

// Closing with a change asks; Cancel keeps the window.
TEST_F(R210DevelopmentParamWinTest, ClosingWithAChangeAsks) {
  ASSERT_TRUE(Open());
  Pane(221)->SetValue(6);
  EXPECT_EQ(AlertOf([&] { Press("Bclo"); }, false), OlderMessage(kR210, 7));
  EXPECT_TRUE(window->IsVisible());
}

// A missing write slot fails as a failed call does; a missing read of the
// personal functions is skipped; a failed write of them stops a deletion.
TEST_F(R210DevelopmentParamWinTest, MissingAndFailingOperations) {
  camera.table.getPersonalFunctionSetting = nullptr;
  ASSERT_TRUE(Open());
  camera.table.setDevelopParamSetting = nullptr;
  Pane(224)->SetValue(5);
  Press("Bset");
  EXPECT_EQ(AlertOf([&] { window->GetConfirmation()->ListenToMessage(FOUR_CHAR_CODE("Bset"), nullptr); }),
            OlderMessage(kR210, 9));
  EXPECT_EQ(camera.result, 7u);
  EXPECT_EQ(owner.quits, 1);

  camera.table.getPersonalFunctionSetting = GetFunctions;
  camera.table.setDevelopParamSetting = PutSet;
  camera.functions.optionB[21] = 2;  // set 1
  ASSERT_TRUE(Open());
  camera.pfnSetStatus = 0x33;
  camera.calls.clear();
  ScriptedUser user;
  user.pressReturn().look([] {}).pressReturn();
  Press("Bdel");
  EXPECT_TRUE(user.finished());
  EXPECT_EQ(camera.calls, (std::vector<std::string>{"set pfn"})) << "the set stays";
  EXPECT_EQ(camera.result, 0x33u);

  camera.table.getDevelopParamSetting = nullptr;
  EXPECT_EQ(AlertOf([&] { EXPECT_FALSE(Open()); }), OlderMessage(kR210, 9));
  EXPECT_EQ(camera.result, 7u);
}

// A layout without a pane the window or its companions work with throws
// 'nilP': while they are built, while set 1's items are shown (the pop-ups)
// or while the confirmation is filled (its texts).
TEST_F(R210DevelopmentParamWinTest, AMissingPaneThrowsNilPointer) {
  const std::initializer_list<ResIDT> layouts = {2200, 2201, 2202, 2203};
  ExpectEachMissingPaneThrows(
      layouts,
      {FOUR_CHAR_CODE("Dpcl"), FOUR_CHAR_CODE("TEXT"), FOUR_CHAR_CODE("Dvie"), FOUR_CHAR_CODE("Tadd"),
       FOUR_CHAR_CODE("Gmpa"), 220, 222, 224, FOUR_CHAR_CODE("Bset"), FOUR_CHAR_CODE("Badd"), FOUR_CHAR_CODE("Bdel")},
      [&] {
        Open();
        window.reset();
      });
  for (PaneIDT text : {1000, 1005}) {
    SCOPED_TRACE(text);
    HiddenPane hidden(layouts, text);
    ASSERT_TRUE(hidden.Found());
    ASSERT_TRUE(Open());
    Pane(221)->SetValue(4);
    EXPECT_EQ(ThrownBy([&] { Press("Bset"); }), err_NilPointer);
    window.reset();
  }
}

}  // namespace
}  // namespace setuitest::r210developwindow
