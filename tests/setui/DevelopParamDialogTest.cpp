// The newer development-parameter dialog and its confirmation from
// setui_w12's resources, over a camera of the test's own: the tone-curve
// menu from the user curves the camera holds, sets out of range, Apply
// through the confirmation, closing with a changed set, failures that end
// the run; then both plug-ins through the emulated driver.
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "EditorDialogFixture.h"
#include "LPopupButton.h"
#include "LPushButton.h"
#include "LSlider.h"
#include "LTabsControl.h"
#include "LWindow.h"
#include "Pictures.h"
#include "PluginMessages.h"
#include "ReflexRoute.h"
#include "ScriptedUser.h"
#include "SetuiFixture.h"
#include "URegistrar.h"
#include "platform/PascalString.h"
#include "setui/common/ClassRegistration.h"
#include "setui/newer/DevelopParamDialog.h"
#include "setui/newer/GammaTablePane.h"
#include "setui/newer/ToneCurveDialog.h"
#include "sim/ReflexSettingRecords.h"

// A namespace of its own: the test program is built as one unit.
namespace setuitest::developparam {
namespace {

using camlink::tagDS_DEVELOP_R230;
using setui::newer::CDevelopParamConfirmation;
using setui::newer::CDevelopParamDialog;
using setui::newer::CToneCurveDialog;
using testsupport::ScriptedUser;

tagDS_DEVELOP_R230 Set(SInt32 number, SInt32 toneCurve, SInt32 first, SInt32 second) {
  return {number, 1, toneCurve, first, {0x11, 0x22, 0x33}, second};
}

struct Camera {
  std::map<SInt32, tagDS_DEVELOP_R230> sets = {{1, Set(1, 0, 2, 0)}, {2, Set(2, 0, 4, 1)}, {3, Set(3, 0, 5, -2)}};
  UInt32 userCurves = 0;  // bit k - 1: user tone curve k stored
  std::map<SInt32, UInt32> getStatus;
  std::vector<std::string> calls;
  std::optional<UInt32> result;
};
Camera* gCamera = nullptr;
bool gNoTable = false;

setui::RecordDriver CameraDriver() {
  if (gNoTable) return {};
  return {[](UInt32 size, void* record) -> UInt32 {
            EXPECT_EQ(size, sizeof(tagDS_DEVELOP_R230));
            auto* set = static_cast<tagDS_DEVELOP_R230*>(record);
            gCamera->calls.push_back("get " + std::to_string(set->setNumber));
            if (UInt32 status = gCamera->getStatus[set->setNumber]) return status;
            *set = gCamera->sets[set->setNumber];
            return 0;
          },
          [](UInt32 size, void* record) -> UInt32 {
            EXPECT_EQ(size, sizeof(tagDS_DEVELOP_R230));
            auto* set = static_cast<tagDS_DEVELOP_R230*>(record);
            gCamera->calls.push_back("set " + std::to_string(set->setNumber));
            gCamera->sets[set->setNumber] = *set;
            return 0;
          },
          [](UInt32 result) { gCamera->result = result; }};
}

// The tone-curve dialog's camera: the tables of the stored user curves hold a line.
setui::ToneCurveDriver ToneCurveCamera() {
  return {[](UInt32, void* record) -> UInt32 {
            auto* table = static_cast<camlink::tagDS_DEV_GAMMA_SETTING*>(record);
            if ((gCamera->userCurves >> (table->tableNumber - 1)) & 1u) {
              const camlink::tagLUTPOINT line = {2, {{0, 0}, {255, 255}}};
              *table = {table->tableNumber, 1, line, line, line};
            } else {
              *table = {table->tableNumber, 0, {}, {}, {}};
            }
            return 0;
          },
          [](UInt32, void*) -> UInt32 { return 0; }, [](UInt32) {}};
}

class DevelopParamDialogTest : public SetuiTest {
 protected:
  void SetUp() override {
    SetuiTest::SetUp();
    gCamera = &camera;
    gNoTable = false;
    setui::RegisterFrameworkClasses();
    setui::newer::CGammaTablePane::Register(setui::newer::HiddenGraph::Blank);
    URegistrar::RegisterClass(CToneCurveDialog::class_ID, [](LStream* stream) -> LStreamable* {
      return new CToneCurveDialog(stream, ToneCurveCamera(), setui::newer::CheckedSlots::FirstCount);
    });
    URegistrar::RegisterClass(CDevelopParamDialog::class_ID, [](LStream* stream) -> LStreamable* {
      return new CDevelopParamDialog(stream, CameraDriver());
    });
    RegisterClass_(CDevelopParamConfirmation);
    ASSERT_TRUE(OpenPluginResources(kPlugins[0]));
  }
  void TearDown() override {
    dialog.reset();
    toneCurves.reset();
    gCamera = nullptr;
    SetuiTest::TearDown();
  }

  // The tone-curve dialog read first, as the page does, then this dialog.
  UInt32 Open() {
    EXPECT_EQ(openDialog(toneCurves, setui::newer::kToneCurveDialogID, &owner), 0u);
    toneCurves->Hide();
    camera.calls.clear();
    return openDialog<CDevelopParamDialog>(
        dialog, setui::newer::kDevelopParamDialogID, &owner,
        [this](CDevelopParamDialog& opened) { opened.TransferToneCurveWinPointer(toneCurves.get()); });
  }
  template <typename T = LPane>
  T* Pane(const char (&id)[5]) {
    return dynamic_cast<T*>(dialog->FindPaneByID(FOUR_CHAR_CODE(id)));
  }
  // Tone-curve item, first and second slider.
  std::vector<SInt32> Shown() { return {Pane("tncP")->GetValue(), Pane("ShSl")->GetValue(), Pane("CoSl")->GetValue()}; }
  std::vector<std::string> MenuItems() {
    std::vector<std::string> items;
    auto* popup = Pane<LPopupButton>("tncP");
    for (SInt16 i = 1; i <= popup->CountMenuItems(); ++i) {
      Str255 text;
      items.push_back(platform::pascalToString(popup->GetMenuItemText(i, text)));
    }
    return items;
  }
  void ShowTab(SInt32 tab) { Pane("Dtab")->SetValue(tab); }
  bool ApplyEnabled() { return Pane("setB")->IsEnabled(); }
  std::string ConfirmationText(PaneIDT id) {
    Str255 text;
    dialog->GetConfirmation()->FindPaneByID(id)->GetDescriptor(text);
    return platform::pascalToString(text);
  }

  Camera camera;
  QuitRecorder owner;
  std::unique_ptr<CToneCurveDialog> toneCurves;
  std::unique_ptr<CDevelopParamDialog> dialog;
};

// Without user curves the menu has the standard curve only; a set naming
// a curve the camera does not hold keeps its item, without an alert.
TEST_F(DevelopParamDialogTest, WithoutUserCurvesTheMenuHasTheStandardCurve) {
  camera.sets[1] = Set(1, 2, 1, 0);
  ASSERT_EQ(Open(), 0u);
  EXPECT_EQ(camera.calls, (std::vector<std::string>{"get 1", "get 2", "get 3"}));
  EXPECT_EQ(MenuItems(), std::vector<std::string>{"Standard"});
  EXPECT_EQ(Shown(), (std::vector<SInt32>{1, 1, 3}));
  ShowTab(3);
  EXPECT_EQ(Shown(), (std::vector<SInt32>{1, 5, 1}));
  EXPECT_FALSE(ApplyEnabled());
}

// Curves 1 and 3 stored: curve 3 is item 3; item 3 writes curve 3, item 2
// curve 1.
TEST_F(DevelopParamDialogTest, StoredUserCurvesAreNumberedInTheMenu) {
  camera.userCurves = 0b101;
  camera.sets[1] = Set(1, 3, 0, 0);
  ASSERT_EQ(Open(), 0u);
  EXPECT_EQ(MenuItems(), (std::vector<std::string>{"Standard", pluginString(kPlugins[0], 902, 1),
                                                   pluginString(kPlugins[0], 902, 3)}));
  EXPECT_EQ(Shown()[0], 3);
  for (SInt32 item : {3, 2}) {
    SCOPED_TRACE(item);
    Pane("tncP")->SetValue(item == 3 ? 1 : 2);  // a change, so Apply is on
    Pane("tncP")->SetValue(item);
    dialog->ListenToMessage(CDevelopParamDialog::msg_Apply, nullptr);
    dialog->GetConfirmation()->ListenToMessage(CDevelopParamConfirmation::msg_Set, nullptr);
    EXPECT_EQ(camera.sets[1].toneCurve, item == 3 ? 3 : 1);
  }
}

// A set whose item names a user curve the dialog no longer knows of (the
// item kept from an earlier opening, as for a curve that is not stored; here
// the tone-curve dialog is gone) cannot be written: the alert of item 24,
// nothing sent, the run goes on.
TEST_F(DevelopParamDialogTest, ACurveThatCannotBeMappedIsNotSent) {
  camera.userCurves = 0b011;
  camera.sets[2] = Set(2, 2, 1, 0);
  ASSERT_EQ(Open(), 0u);
  ShowTab(2);
  ASSERT_EQ(Shown()[0], 3);
  ShowTab(1);
  dialog->TransferToneCurveWinPointer(nullptr);
  ASSERT_EQ(dialog->InitializeData(), 0u);
  ASSERT_EQ(MenuItems().size(), 1u);
  camera.calls.clear();

  std::string shown;
  ScriptedUser user;
  user.look([&] { shown = frontAlertText(); }).pressReturn();
  EXPECT_EQ(dialog->OnSetDevelopParam(2), 0u);
  EXPECT_TRUE(user.finished());
  EXPECT_EQ(shown, expectedMessage(kPlugins[0], 24));
  EXPECT_TRUE(camera.calls.empty()) << "nothing reaches the camera";
  EXPECT_EQ(camera.sets[2].toneCurve, 2);
  EXPECT_EQ(owner.quits, 0);
}

// A set out of range shows the alert and the standard curve with both
// levels 0; the next set is read as it is.
TEST_F(DevelopParamDialogTest, ASetOutOfRangeGetsTheDefaults) {
  camera.sets[2] = Set(2, 0, 4, 3);
  std::string shown;
  ScriptedUser user;
  user.look([&] { shown = frontAlertText(); }).pressReturn();
  ASSERT_EQ(Open(), 0u);
  EXPECT_TRUE(user.finished());
  EXPECT_EQ(shown, expectedMessage(kPlugins[0], 24));
  ShowTab(2);
  EXPECT_EQ(Shown(), (std::vector<SInt32>{1, 0, 3}));
  ShowTab(3);
  EXPECT_EQ(Shown(), (std::vector<SInt32>{1, 5, 1}));
}

// Apply on tab 2 shows the set in the confirmation; Cancel writes nothing
// and leaves the set changed; Set writes set 2 only, with the bytes the
// dialog does not edit as the camera gave them.
TEST_F(DevelopParamDialogTest, ApplyWritesTheTabsSetAfterTheConfirmation) {
  ASSERT_EQ(Open(), 0u);
  ShowTab(2);
  Pane("ShSl")->SetValue(3);
  EXPECT_TRUE(ApplyEnabled());
  ShowTab(1);
  EXPECT_FALSE(ApplyEnabled());
  ShowTab(2);
  EXPECT_TRUE(ApplyEnabled());
  dialog->ListenToMessage(CDevelopParamDialog::msg_Apply, nullptr);
  ASSERT_TRUE(dialog->GetConfirmation()->IsVisible());
  EXPECT_EQ(ConfirmationText(1000), pluginString(kPlugins[0], 901, 2));
  EXPECT_EQ(ConfirmationText(1001), "Standard");
  EXPECT_EQ(ConfirmationText(1002), "3");
  EXPECT_EQ(ConfirmationText(1003), "+1");
  testsupport::saveWindowPicture(dialog->GetConfirmation()->GetMacWindow(),
                                 "setui_w12-development-parameters-confirmation");

  dialog->GetConfirmation()->ListenToMessage(CDevelopParamConfirmation::msg_Cancel, nullptr);
  EXPECT_FALSE(dialog->GetConfirmation()->IsVisible());
  EXPECT_EQ(camera.calls.size(), 3u);
  EXPECT_TRUE(ApplyEnabled());

  dialog->ListenToMessage(CDevelopParamDialog::msg_Apply, nullptr);
  dialog->GetConfirmation()->ListenToMessage(CDevelopParamConfirmation::msg_Set, nullptr);
  EXPECT_EQ(camera.calls.back(), "set 2");
  EXPECT_EQ(camera.calls.size(), 4u);
  const tagDS_DEVELOP_R230& written = camera.sets[2];
  EXPECT_EQ(std::vector<SInt32>({written.setNumber, written.valid, written.toneCurve, written.firstLevel,
                                 written.reserved[0], written.reserved[2], written.secondLevel}),
            (std::vector<SInt32>{2, 1, 0, 3, 0x11, 0x33, 1}));
  EXPECT_FALSE(dialog->GetConfirmation()->IsVisible());
  EXPECT_FALSE(ApplyEnabled());
  EXPECT_EQ(owner.quits, 0);
}

// The confirmation keeps the set it was opened for: that one is written
// even when the dialog behind shows another tab by then (its layout is
// modal, so a person cannot switch).
TEST_F(DevelopParamDialogTest, TheConfirmedSetIsWritten) {
  ASSERT_EQ(Open(), 0u);
  ShowTab(2);
  Pane("ShSl")->SetValue(3);
  dialog->ListenToMessage(CDevelopParamDialog::msg_Apply, nullptr);
  ASSERT_TRUE(dialog->GetConfirmation()->IsVisible());
  EXPECT_TRUE(dialog->GetConfirmation()->HasAttribute(windAttr_Modal));
  ShowTab(3);
  dialog->GetConfirmation()->ListenToMessage(CDevelopParamConfirmation::msg_Set, nullptr);
  EXPECT_EQ(camera.calls.back(), "set 2");
  EXPECT_EQ(camera.sets[2].firstLevel, 3);
  EXPECT_EQ(owner.quits, 0);
}

TEST_F(DevelopParamDialogTest, ClosingWithAChangedSetAsks) {
  ASSERT_EQ(Open(), 0u);
  Pane("CoSl")->SetValue(5);
  std::string shown;
  ScriptedUser cancel;
  cancel.look([&] { shown = frontAlertText(); }).pressEscape();
  dialog->ListenToMessage(CDevelopParamDialog::msg_Close, nullptr);
  EXPECT_TRUE(cancel.finished());
  EXPECT_EQ(shown, expectedMessage(kPlugins[0], 7));
  EXPECT_TRUE(dialog->IsVisible());
  EXPECT_EQ(Shown()[2], 5);
  ScriptedUser ok;
  ok.pressReturn();
  dialog->ProcessCommand(cmd_Close);
  EXPECT_TRUE(ok.finished());
  EXPECT_FALSE(dialog->IsVisible());
}

TEST_F(DevelopParamDialogTest, FailuresEndTheRun) {
  camera.getStatus[2] = 0x45;
  EXPECT_EQ(Open(), 0x45u);
  EXPECT_EQ(camera.calls, (std::vector<std::string>{"get 1", "get 2"}));
  EXPECT_EQ(camera.result, 0x45u);
  EXPECT_EQ(owner.quits, 1);
  EXPECT_EQ(dialog->OnGetDevelopParam(0), 99u);
  EXPECT_EQ(dialog->OnSetDevelopParam(4), 99u);
}

TEST_F(DevelopParamDialogTest, NoDriverTableEndsTheRunWith98) {
  gNoTable = true;
  EXPECT_EQ(Open(), 98u);
  EXPECT_GE(owner.quits, 1);
}

// Both plug-ins through the emulated driver: the sets read (a camera holds
// none yet: the standard curve, both levels 0), Apply written; a missing
// slot ends the run with 7.
using DevelopParamThroughTheDriverTest = ReflexSetuiTest;

TEST_F(DevelopParamThroughTheDriverTest, SetsTravelThroughTheDriver) {
  for (const Route& route : {kRoutes[0], kRoutes[1]}) {
    SCOPED_TRACE(route.plugin.name);
    std::vector<SInt32> shown;
    mainWindowAnswers([&](void*, void*) -> UInt32 {
      std::unique_ptr<LWindow> window(
          LWindow::CreateWindow(setui::newer::kDevelopParamDialogID, LCommander::GetDefaultCommander()));
      auto* dialog = dynamic_cast<CDevelopParamDialog*>(window.get());
      if (!dialog) return 0xFFFF;
      if (UInt32 status = dialog->InitializeData()) return status;
      shown = {dialog->FindPaneByID(FOUR_CHAR_CODE("tncP"))->GetValue(),
               dialog->FindPaneByID(FOUR_CHAR_CODE("ShSl"))->GetValue(),
               dialog->FindPaneByID(FOUR_CHAR_CODE("CoSl"))->GetValue()};
      dialog->FindPaneByID(FOUR_CHAR_CODE("Dtab"))->SetValue(3);
      dialog->FindPaneByID(FOUR_CHAR_CODE("ShSl"))->SetValue(4);
      dialog->ListenToMessage(CDevelopParamDialog::msg_Apply, nullptr);
      dialog->GetConfirmation()->ListenToMessage(CDevelopParamConfirmation::msg_Set, nullptr);
      window->Finalize();
      return 1;
    });
    EXPECT_EQ(showSettings(route), 0x01000001u);
    EXPECT_EQ(shown, (std::vector<SInt32>{1, 0, 3}));
    auto written =
        sim::reflex::storedRecord<tagDS_DEVELOP_R230>(sim::reflex::camera(route.driver, 0), "DevelopParamSetting", 3);
    EXPECT_EQ(std::vector<SInt32>({written.setNumber, written.valid, written.firstLevel, written.secondLevel}),
              (std::vector<SInt32>{3, 1, 4, 0}));
    sim::reflex::reset();
  }
}

TEST_F(DevelopParamThroughTheDriverTest, AMissingSlotEndsTheRunWithSeven) {
  for (const Route& route : {kRoutes[0], kRoutes[1]}) {
    SCOPED_TRACE(route.plugin.name);
    mainWindowAnswers([](void*, void*) -> UInt32 {
      std::unique_ptr<LWindow> window(
          LWindow::CreateWindow(setui::newer::kDevelopParamDialogID, LCommander::GetDefaultCommander()));
      auto* dialog = dynamic_cast<CDevelopParamDialog*>(window.get());
      return dialog ? dialog->InitializeData() : 0xFFFF;
    });
    sim::reflex::Camera camera = routeCamera(route);
    sim::reflex::hideSlots(route.driver, {"getDevelopParamSetting"});
    ScriptedUser user;
    user.pressReturn();
    EXPECT_EQ(showSettings(route, camera), 0x01000007u);
    EXPECT_TRUE(user.finished());
    sim::reflex::reset();
  }
}

}  // namespace
}  // namespace setuitest::developparam
