// The newer JPEG-quality dialog from setui_w12's resources, over a camera of
// the test's own: the icons each level shows, levels out of range from the
// camera, a slider move, Apply, closing with and without changes, the main
// dialog's JPEG-quality flag, and failing reads and writes that end the run.
#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "EditorDialogFixture.h"
#include "LIconControl.h"
#include "LMultiPanelView.h"
#include "LPageController.h"
#include "LPushButton.h"
#include "LSlider.h"
#include "LWindow.h"
#include "ReflexRoute.h"
#include "ScriptedUser.h"
#include "SetuiFixture.h"
#include "URegistrar.h"
#include "platform/quickdraw/PixelBuffer.h"
#include "platform/quickdraw/Ports.h"
#include "setui/common/ClassRegistration.h"
#include "setui/common/OrvaEditText.h"
#include "setui/common/OrvaTextColumn.h"
#include "setui/newer/JpegQualityDialog.h"
#include "setui/newer/MainDialog.h"
#include "setui/newer/RcStaticText.h"
#include "sim/ReflexSettingRecords.h"

// A namespace of its own: the test program is built as one unit.
namespace setuitest::jpegquality {
namespace {

using camlink::dsJPEG_QUALITY;
using setui::newer::CJpegQualityDialog;
using testsupport::ScriptedUser;

struct Camera {
  dsJPEG_QUALITY levels{{8, 8, 8, 8}};
  UInt32 getStatus = 0;
  UInt32 setStatus = 0;
  std::vector<std::string> calls;
  std::optional<UInt32> result;
};
Camera* gCamera = nullptr;
bool gNoTable = false;

setui::RecordDriver CameraDriver() {
  if (gNoTable) return {};
  return {[](UInt32 size, void* record) -> UInt32 {
            EXPECT_EQ(size, sizeof(dsJPEG_QUALITY));
            gCamera->calls.push_back("get");
            if (gCamera->getStatus) return gCamera->getStatus;
            *static_cast<dsJPEG_QUALITY*>(record) = gCamera->levels;
            return 0;
          },
          [](UInt32 size, void* record) -> UInt32 {
            EXPECT_EQ(size, sizeof(dsJPEG_QUALITY));
            gCamera->calls.push_back("set");
            if (gCamera->setStatus) return gCamera->setStatus;
            gCamera->levels = *static_cast<dsJPEG_QUALITY*>(record);
            return 0;
          },
          [](UInt32 result) { gCamera->result = result; }};
}

// setui_w12's main dialog as the JPEG dialog sees it: its change flags.
class FlagsMainDialog : public setui::newer::MainDialog {
 public:
  explicit FlagsMainDialog(LStream* stream) : MainDialog(stream, false) {}
  void SetResult(UInt32) override {}

 protected:
  bool TakeDriver(void*, void*, setui::DriverSlots&) override { return false; }
};

constexpr const char* kFine[] = {"LIco", "M1Ic", "M2Ic", "SIco"};
constexpr const char* kNormal[] = {"LIcN", "M1IN", "M2IN", "SIcN"};
constexpr const char* kSliders[] = {"LQSl", "M1Sl", "M2Sl", "SQSl"};

PaneIDT Id(const char* four) {
  return PaneIDT(UInt32(UInt8(four[0])) << 24 | UInt32(UInt8(four[1])) << 16 | UInt32(UInt8(four[2])) << 8 |
                 UInt8(four[3]));
}

class JpegQualityDialogTest : public SetuiTest {
 protected:
  void SetUp() override {
    SetuiTest::SetUp();
    gCamera = &camera;
    gNoTable = false;
    setui::RegisterFrameworkClasses();
    URegistrar::RegisterClass(CJpegQualityDialog::class_ID, [](LStream* stream) -> LStreamable* {
      return new CJpegQualityDialog(stream, CameraDriver());
    });
    ASSERT_TRUE(OpenPluginResources(kPlugins[0]));
  }
  void TearDown() override {
    dialog.reset();
    mainDialog.reset();
    gCamera = nullptr;
    SetuiTest::TearDown();
  }

  UInt32 Open() {
    return openDialog<CJpegQualityDialog>(dialog, setui::newer::kJpegQualityDialogID, &owner,
                                          [this](CJpegQualityDialog& opened) {
                                            if (mainDialog) opened.SetMainWindowPointer(mainDialog.get());
                                          });
  }
  // setui_w12's main dialog from its resources, for its flags.
  void UseMainDialog() {
    RegisterClass_(LPageController);
    RegisterClass_(LMultiPanelView);
    RegisterClass_(setui::OrvaEditText);
    RegisterClass_(setui::C_RcStaticText);
    RegisterClass_(setui::COrvaTextColumn);
    URegistrar::RegisterClass(setui::newer::MainDialog::class_ID,
                              [](LStream* stream) -> LStreamable* { return new FlagsMainDialog(stream); });
    mainDialog.reset(dynamic_cast<setui::newer::MainDialog*>(LWindow::CreateWindow(500, &owner)));
    ASSERT_NE(mainDialog, nullptr);
  }
  template <typename T = LPane>
  T* Pane(const char* id) {
    return dynamic_cast<T*>(dialog->FindPaneByID(Id(id)));
  }
  // The icon shown for each size, fine or normal, or "both"/"none".
  std::vector<std::string> ShownIcons() {
    std::vector<std::string> shown;
    for (int i = 0; i < 4; ++i) {
      bool fine = Pane(kFine[i])->IsVisible(), normal = Pane(kNormal[i])->IsVisible();
      shown.push_back(fine && normal ? "both" : fine ? kFine[i] : normal ? kNormal[i] : "none");
    }
    return shown;
  }
  std::vector<SInt32> SliderValues() {
    std::vector<SInt32> values;
    for (const char* id : kSliders) values.push_back(Pane(id)->GetValue());
    return values;
  }
  bool ApplyEnabled() { return Pane<LPushButton>("setB")->IsEnabled(); }
  void Close(ScriptedUser& user) {
    dialog->ListenToMessage(CJpegQualityDialog::msg_Close, nullptr);
    EXPECT_TRUE(user.finished());
  }

  Camera camera;
  QuitRecorder owner;
  std::unique_ptr<setui::newer::MainDialog> mainDialog;
  std::unique_ptr<CJpegQualityDialog> dialog;
};

// Each size shows the fine icon from level 6 up; levels out of range from
// the camera (in any size) show the alert and put every slider at 8.
TEST_F(JpegQualityDialogTest, LevelsSetTheSlidersAndIcons) {
  const struct {
    const char* what;
    dsJPEG_QUALITY levels;
    bool alert;
    std::vector<SInt32> sliders;
    std::vector<std::string> icons;
  } cases[] = {
      {"1, 5, 6, 10", {{1, 5, 6, 10}}, false, {1, 5, 6, 10}, {"LIcN", "M1IN", "M2Ic", "SIco"}},
      {"0, 3, 3, 3", {{0, 3, 3, 3}}, true, {8, 8, 8, 8}, {"LIco", "M1Ic", "M2Ic", "SIco"}},
      {"3, 3, 3, 11", {{3, 3, 3, 11}}, true, {8, 8, 8, 8}, {"LIco", "M1Ic", "M2Ic", "SIco"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    camera.levels = c.levels;
    std::string shown;
    ScriptedUser user;
    if (c.alert) user.look([&] { shown = frontAlertText(); }).pressReturn();
    EXPECT_EQ(Open(), 0u);
    EXPECT_TRUE(user.finished());
    EXPECT_EQ(shown, c.alert ? pluginString(kPlugins[0], 300, 24) : "");
    EXPECT_EQ(SliderValues(), c.sliders);
    EXPECT_EQ(ShownIcons(), c.icons);
    EXPECT_FALSE(ApplyEnabled());
  }
  EXPECT_EQ(owner.quits, 0);
}

// A slider moved across 5/6 swaps its size's icons and enables Apply, which
// writes the four levels and disables itself again.
TEST_F(JpegQualityDialogTest, AMovedSliderIsWrittenWithApply) {
  camera.levels = {{7, 7, 6, 7}};
  ASSERT_EQ(Open(), 0u);
  Pane<LSlider>("M2Sl")->SetValue(5);
  EXPECT_EQ(ShownIcons(), (std::vector<std::string>{"LIco", "M1Ic", "M2IN", "SIco"}));
  EXPECT_TRUE(ApplyEnabled());
  EXPECT_EQ(camera.calls, std::vector<std::string>{"get"});

  dialog->ListenToMessage(CJpegQualityDialog::msg_Apply, nullptr);
  EXPECT_EQ(camera.calls, (std::vector<std::string>{"get", "set"}));
  EXPECT_EQ(std::vector<UInt16>(camera.levels.quality, camera.levels.quality + 4), (std::vector<UInt16>{7, 7, 5, 7}));
  EXPECT_FALSE(ApplyEnabled());
  EXPECT_EQ(owner.quits, 0);
}

// Closing after a move asks: Cancel keeps the dialog and its change, OK
// hides it and disables Apply without writing; unchanged, it just hides.
TEST_F(JpegQualityDialogTest, ClosingAsksOnlyAfterAChange) {
  ASSERT_EQ(Open(), 0u);
  Pane<LSlider>("LQSl")->SetValue(3);
  std::string shown;
  ScriptedUser cancel;
  cancel.look([&] { shown = frontAlertText(); }).pressEscape();
  Close(cancel);
  EXPECT_EQ(shown, pluginString(kPlugins[0], 300, 7));
  EXPECT_TRUE(dialog->IsVisible());
  EXPECT_TRUE(ApplyEnabled());

  ScriptedUser ok;
  ok.pressReturn();
  Close(ok);
  EXPECT_FALSE(dialog->IsVisible());
  EXPECT_FALSE(ApplyEnabled());
  EXPECT_EQ(camera.calls, std::vector<std::string>{"get"});

  // Reopened: the camera's levels again, nothing to ask about.
  dialog->InitializeData();
  dialog->Show();
  EXPECT_EQ(SliderValues(), (std::vector<SInt32>{8, 8, 8, 8}));
  ScriptedUser none;
  Close(none);
  EXPECT_FALSE(dialog->IsVisible());
}

// The window's own close (Command-W) goes the same way: it hides the dialog
// the page still holds instead of deleting it.
TEST_F(JpegQualityDialogTest, TheCloseCommandHidesTheDialog) {
  ASSERT_EQ(Open(), 0u);
  dialog->ProcessCommand(cmd_Close);
  EXPECT_FALSE(dialog->IsVisible());
}

// In setui_w12 the changed flag is the main dialog's JPEG-quality flag.
TEST_F(JpegQualityDialogTest, TheMainDialogsFlagIsTheChangedFlag) {
  UseMainDialog();
  ASSERT_EQ(Open(), 0u);
  EXPECT_EQ(mainDialog->GetFlag(setui::kJpegQualityFlag), 0);
  Pane<LSlider>("SQSl")->SetValue(2);
  EXPECT_EQ(mainDialog->GetFlag(setui::kJpegQualityFlag), 1);
  EXPECT_TRUE(ApplyEnabled());
  // The main dialog's own logic may clear it: the dialog follows.
  mainDialog->SetFlag(setui::kJpegQualityFlag, 0);
  ScriptedUser none;
  Close(none);
  EXPECT_FALSE(dialog->IsVisible());
  dialog->Show();
  Pane<LSlider>("SQSl")->SetValue(4);
  dialog->ListenToMessage(CJpegQualityDialog::msg_Apply, nullptr);
  EXPECT_EQ(mainDialog->GetFlag(setui::kJpegQualityFlag), 0);
  EXPECT_EQ(camera.levels.quality[3], 4);
}

// A failed read ends the run with its status; the sliders keep the levels
// held before. A failed write ends it too.
TEST_F(JpegQualityDialogTest, FailedDriverCallsEndTheRun) {
  camera.levels = {{2, 3, 4, 9}};
  ASSERT_EQ(Open(), 0u);
  camera.getStatus = 0x45;
  EXPECT_EQ(dialog->InitializeData(), 0x45u);
  EXPECT_EQ(camera.result, 0x45u);
  EXPECT_EQ(owner.quits, 1);
  EXPECT_EQ(SliderValues(), (std::vector<SInt32>{2, 3, 4, 9}));

  Pane<LSlider>("LQSl")->SetValue(10);
  camera.setStatus = 0x46;
  dialog->ListenToMessage(CJpegQualityDialog::msg_Apply, nullptr);
  EXPECT_EQ(camera.result, 0x46u);
  EXPECT_EQ(owner.quits, 2);
}

TEST_F(JpegQualityDialogTest, NoDriverTableEndsTheRunWith98) {
  gNoTable = true;
  dialog.reset(dynamic_cast<CJpegQualityDialog*>(LWindow::CreateWindow(setui::newer::kJpegQualityDialogID, &owner)));
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(owner.quits, 1);
  EXPECT_EQ(dialog->InitializeData(), 98u);
}

// The frames around the icons: black top and left edges, white bottom and
// right edges.
TEST_F(JpegQualityDialogTest, TheIconFramesAreEngraved) {
  ASSERT_EQ(Open(), 0u);
  dialog->UpdatePort();
  auto pixels = platform::quickdraw::portPixels(GetWindowPort(dialog->GetMacWindowRef()));
  const platform::quickdraw::Rgba black{0, 0, 0, 255};
  for (SInt16 top : {16, 62, 108, 154}) {
    SCOPED_TRACE(top);
    EXPECT_EQ(pixels.at(90, top), black);
    EXPECT_EQ(pixels.at(67, top + 20), black);
    EXPECT_EQ(pixels.at(90, top + 40), platform::quickdraw::kWhitePixel);
    EXPECT_EQ(pixels.at(117, top + 20), platform::quickdraw::kWhitePixel);
  }
}

// Both plug-ins' dialogs reach the camera through the emulated driver's
// table: the factory levels read, a moved slider written; a missing slot or
// a failing read ends the run with its status and the error alert.
class JpegQualityThroughTheDriverTest : public ReflexSetuiTest {
 protected:
  // The main window opens the dialog from the plug-in's resources, moves
  // the middle-2 slider to 3 and applies; it answers the read's status, or
  // 1 (cancelled) when the read succeeded.
  static void mainWindowEditsTheLevels(std::vector<SInt32>& read) {
    mainWindowAnswers([&read](void*, void*) -> UInt32 {
      std::unique_ptr<LWindow> window(
          LWindow::CreateWindow(setui::newer::kJpegQualityDialogID, LCommander::GetDefaultCommander()));
      auto* dialog = dynamic_cast<CJpegQualityDialog*>(window.get());
      if (!dialog) return 0xFFFF;
      if (UInt32 status = dialog->InitializeData()) return status;
      for (const char* id : kSliders) read.push_back(dialog->FindPaneByID(Id(id))->GetValue());
      dynamic_cast<LSlider*>(dialog->FindPaneByID(Id("M2Sl")))->SetValue(3);
      dialog->ListenToMessage(CJpegQualityDialog::msg_Apply, nullptr);
      return 1;
    });
  }
};

TEST_F(JpegQualityThroughTheDriverTest, TheLevelsTravelThroughTheDriver) {
  for (const Route& route : {kRoutes[0], kRoutes[1]}) {
    SCOPED_TRACE(route.plugin.name);
    std::vector<SInt32> read;
    mainWindowEditsTheLevels(read);
    EXPECT_EQ(showSettings(route), 0x01000001u);
    EXPECT_EQ(read, (std::vector<SInt32>{8, 8, 8, 8}));
    auto written = sim::reflex::storedRecord<dsJPEG_QUALITY>(sim::reflex::camera(route.driver, 0), "JpegQuality");
    EXPECT_EQ(std::vector<UInt16>(written.quality, written.quality + 4), (std::vector<UInt16>{8, 8, 3, 8}));
    sim::reflex::reset();
  }
}

TEST_F(JpegQualityThroughTheDriverTest, AMissingSlotOrAFailedReadEndsTheRun) {
  const struct {
    const char* what;
    bool hide;
    UInt32 word;
  } cases[] = {{"no getJpegQuality slot", true, 0x01000007}, {"the read fails with 0x45", false, 0x01000045}};
  for (const Route& route : {kRoutes[0], kRoutes[1]}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(route.plugin.name) + ": " + c.what);
      std::vector<SInt32> read;
      mainWindowEditsTheLevels(read);
      sim::reflex::Camera camera = routeCamera(route);
      if (c.hide) {
        sim::reflex::hideSlots(route.driver, {"getJpegQuality"});
      } else {
        sim::reflex::failNext(route.driver, "getJpegQuality", {0x45});
      }
      std::optional<std::string> shown;
      ScriptedUser user;
      user.look([&] { shown = frontAlertText(); }).pressReturn();
      EXPECT_EQ(showSettings(route, camera), c.word);
      EXPECT_TRUE(user.finished());
      EXPECT_EQ(shown, pluginString(route.plugin, 300, 9));
      EXPECT_TRUE(read.empty());
      auto calls = sim::reflex::callNames(route.driver);
      EXPECT_EQ(std::count(calls.begin(), calls.end(), "setJpegQuality"), 0);
      sim::reflex::reset();
    }
  }
}

}  // namespace
}  // namespace setuitest::jpegquality
