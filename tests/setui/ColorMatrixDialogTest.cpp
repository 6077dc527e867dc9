// The newer colour-matrix dialog and its confirmation from setui_w12's
// resources, over a camera of the test's own: the matrix each plug-in opens
// on, values out of range from the camera, edits kept per user matrix, Set
// through the confirmation, closing with a modified matrix, and failures
// that end the run; then both plug-ins through the emulated driver.
#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "EditorDialogFixture.h"
#include "LPopupButton.h"
#include "LPushButton.h"
#include "LWindow.h"
#include "Pictures.h"
#include "PluginMessages.h"
#include "ReflexRoute.h"
#include "ScriptedUser.h"
#include "SetuiFixture.h"
#include "URegistrar.h"
#include "platform/PascalString.h"
#include "setui/common/ClassRegistration.h"
#include "setui/newer/ColorMatrixDialog.h"
#include "sim/ReflexSettingRecords.h"

// A namespace of its own: the test program is built as one unit.
namespace setuitest::colormatrix {
namespace {

using camlink::dsUSER_COLOR_MATRIX;
using setui::newer::CColorMatrixConfirmation;
using setui::newer::CColorMatrixDialog;
using testsupport::ScriptedUser;

struct Camera {
  std::map<SInt32, dsUSER_COLOR_MATRIX> matrices = {{6, {6, 2, 1, -1}}, {7, {7, 1, 0, 2}}};
  std::map<SInt32, UInt32> getStatus;
  UInt32 setStatus = 0;
  std::vector<std::string> calls;
  std::optional<UInt32> result;
};
Camera* gCamera = nullptr;
SInt32 gOpening = 6;
bool gNoTable = false;

setui::RecordDriver CameraDriver() {
  if (gNoTable) return {};
  return {[](UInt32 size, void* record) -> UInt32 {
            EXPECT_EQ(size, sizeof(dsUSER_COLOR_MATRIX));
            auto* matrix = static_cast<dsUSER_COLOR_MATRIX*>(record);
            gCamera->calls.push_back("get " + std::to_string(matrix->matrixNumber));
            if (UInt32 status = gCamera->getStatus[matrix->matrixNumber]) return status;
            *matrix = gCamera->matrices[matrix->matrixNumber];
            return 0;
          },
          [](UInt32 size, void* record) -> UInt32 {
            EXPECT_EQ(size, sizeof(dsUSER_COLOR_MATRIX));
            auto* matrix = static_cast<dsUSER_COLOR_MATRIX*>(record);
            gCamera->calls.push_back("set " + std::to_string(matrix->matrixNumber));
            if (gCamera->setStatus) return gCamera->setStatus;
            gCamera->matrices[matrix->matrixNumber] = *matrix;
            return 0;
          },
          [](UInt32 result) { gCamera->result = result; }};
}

class ColorMatrixDialogTest : public SetuiTest {
 protected:
  void SetUp() override {
    SetuiTest::SetUp();
    gCamera = &camera;
    gOpening = 6;
    gNoTable = false;
    setui::RegisterFrameworkClasses();
    URegistrar::RegisterClass(CColorMatrixDialog::class_ID, [](LStream* stream) -> LStreamable* {
      return new CColorMatrixDialog(stream, CameraDriver(), gOpening);
    });
    RegisterClass_(CColorMatrixConfirmation);
    ASSERT_TRUE(OpenPluginResources(kPlugins[0]));
  }
  void TearDown() override {
    dialog.reset();
    gCamera = nullptr;
    SetuiTest::TearDown();
  }

  UInt32 Open() { return openDialog(dialog, setui::newer::kColorMatrixDialogID, &owner); }
  LPopupButton* Popup(const char (&id)[5]) {
    return dynamic_cast<LPopupButton*>(dialog->FindPaneByID(FOUR_CHAR_CODE(id)));
  }
  // Matrix on display, then the colour-space and level items.
  std::vector<SInt32> Shown() {
    return {Popup("PBct")->GetValue(), Popup("Col1")->GetValue(), Popup("Col2")->GetValue(), Popup("Col3")->GetValue()};
  }
  bool PopupsEnabled() {
    return Popup("Col1")->IsEnabled() && Popup("Col2")->IsEnabled() && Popup("Col3")->IsEnabled();
  }
  bool SetEnabled() { return dialog->FindPaneByID(FOUR_CHAR_CODE("setB"))->IsEnabled(); }
  CColorMatrixConfirmation* Confirmation() { return dialog->GetConfirmation(); }
  std::string ConfirmationText(PaneIDT id) {
    Str255 text;
    Confirmation()->FindPaneByID(id)->GetDescriptor(text);
    return platform::pascalToString(text);
  }

  Camera camera;
  QuitRecorder owner;
  std::unique_ptr<CColorMatrixDialog> dialog;
};

// setui_w12 opens on user matrix 6, setui_r230 on the fixed matrix 1,
// whose pop-ups and Set are off.
TEST_F(ColorMatrixDialogTest, EachPluginOpensOnItsMatrix) {
  const struct {
    SInt32 opening;
    std::vector<SInt32> shown;
    bool popups;
  } cases[] = {{6, {6, 2, 4, 2}, true}, {1, {1, 1, 3, 3}, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.opening);
    gOpening = c.opening;
    camera.calls.clear();
    ASSERT_EQ(Open(), 0u);
    EXPECT_EQ(camera.calls, (std::vector<std::string>{"get 6", "get 7"}));
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_EQ(PopupsEnabled(), c.popups);
    EXPECT_FALSE(SetEnabled());
  }
}

// The fixed matrices as the pop-ups show them.
TEST_F(ColorMatrixDialogTest, TheFixedMatricesAreShownDisabled) {
  ASSERT_EQ(Open(), 0u);
  const std::vector<SInt32> fixed[] = {{1, 1, 3, 3}, {2, 1, 3, 1}, {3, 1, 5, 3}, {4, 2, 3, 3}, {5, 1, 1, 3}};
  for (const auto& matrix : fixed) {
    Popup("PBct")->SetValue(matrix[0]);
    EXPECT_EQ(Shown(), matrix);
    EXPECT_FALSE(PopupsEnabled());
  }
}

// A record out of range (or naming another matrix) gives that matrix the
// defaults after the alert; the other matrix is read as it is.
TEST_F(ColorMatrixDialogTest, ValuesOutOfRangeFromTheCameraGiveTheDefaults) {
  const struct {
    const char* what;
    dsUSER_COLOR_MATRIX seven;
  } cases[] = {
      {"first level 5", {7, 1, 5, 0}},
      {"colour space 3", {7, 3, 0, 0}},
      {"second level -3", {7, 2, 0, -3}},
      {"matrix 6 answered for 7", {6, 2, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    camera.matrices[7] = c.seven;
    std::string shown;
    ScriptedUser user;
    user.look([&] { shown = frontAlertText(); }).pressReturn();
    ASSERT_EQ(Open(), 0u);
    EXPECT_TRUE(user.finished());
    EXPECT_EQ(shown, expectedMessage(kPlugins[0], 24));
    EXPECT_EQ(Shown(), (std::vector<SInt32>{6, 2, 4, 2}));
    Popup("PBct")->SetValue(7);
    EXPECT_EQ(Shown(), (std::vector<SInt32>{7, 1, 3, 3}));
  }
}

// Each user matrix keeps its own edits and modified flag.
TEST_F(ColorMatrixDialogTest, EditsAreKeptPerUserMatrix) {
  ASSERT_EQ(Open(), 0u);
  Popup("Col2")->SetValue(1);
  EXPECT_TRUE(SetEnabled());
  Popup("PBct")->SetValue(7);
  EXPECT_EQ(Shown(), (std::vector<SInt32>{7, 1, 3, 5}));
  EXPECT_FALSE(SetEnabled());
  Popup("PBct")->SetValue(6);
  EXPECT_EQ(Shown(), (std::vector<SInt32>{6, 2, 1, 2}));
  EXPECT_TRUE(SetEnabled());
  EXPECT_EQ(camera.calls.size(), 2u) << "nothing written";
}

// Set shows the confirmation with the new values; its Cancel writes
// nothing, its Set writes the matrix on display and turns Set off.
TEST_F(ColorMatrixDialogTest, SetWritesAfterTheConfirmation) {
  ASSERT_EQ(Open(), 0u);
  Popup("Col1")->SetValue(1);
  Popup("Col3")->SetValue(5);
  dialog->ListenToMessage(CColorMatrixDialog::msg_Set, nullptr);
  ASSERT_TRUE(Confirmation()->IsVisible());
  EXPECT_EQ(ConfirmationText(1000), pluginString(kPlugins[0], 900, 1));
  EXPECT_EQ(ConfirmationText(1001), "sRGB");
  EXPECT_EQ(ConfirmationText(1002), "+1");
  EXPECT_EQ(ConfirmationText(1003), "+2");
  testsupport::saveWindowPicture(Confirmation()->GetMacWindow(), "setui_w12-colour-matrix-confirmation");

  Confirmation()->ListenToMessage(CColorMatrixConfirmation::msg_Cancel, nullptr);
  EXPECT_FALSE(Confirmation()->IsVisible());
  EXPECT_EQ(camera.calls.size(), 2u);
  EXPECT_TRUE(SetEnabled());

  dialog->ListenToMessage(CColorMatrixDialog::msg_Set, nullptr);
  Confirmation()->ListenToMessage(CColorMatrixConfirmation::msg_Set, nullptr);
  EXPECT_EQ(camera.calls.back(), "set 6");
  const dsUSER_COLOR_MATRIX& written = camera.matrices[6];
  EXPECT_EQ(std::vector<SInt32>({written.matrixNumber, written.colorSpace, written.firstLevel, written.secondLevel}),
            (std::vector<SInt32>{6, 1, 1, 2}));
  EXPECT_FALSE(Confirmation()->IsVisible());
  EXPECT_FALSE(Confirmation()->CheckOK());
  EXPECT_FALSE(SetEnabled());
  EXPECT_EQ(owner.quits, 0);

  // Nothing modified any more: closing asks nothing.
  dialog->ListenToMessage(CColorMatrixDialog::msg_Close, nullptr);
  EXPECT_FALSE(dialog->IsVisible());
}

// The confirmation keeps the matrix it was opened for: that one is written
// even when the dialog behind shows another by then (its layout is modal,
// so a person cannot switch).
TEST_F(ColorMatrixDialogTest, TheConfirmedMatrixIsWritten) {
  ASSERT_EQ(Open(), 0u);
  Popup("Col3")->SetValue(5);
  dialog->ListenToMessage(CColorMatrixDialog::msg_Set, nullptr);
  ASSERT_TRUE(Confirmation()->IsVisible());
  EXPECT_TRUE(Confirmation()->HasAttribute(windAttr_Modal));
  Popup("PBct")->SetValue(7);
  Confirmation()->ListenToMessage(CColorMatrixConfirmation::msg_Set, nullptr);
  EXPECT_EQ(camera.calls.back(), "set 6");
  EXPECT_EQ(camera.matrices[6].secondLevel, 2);
  EXPECT_EQ(owner.quits, 0);
}

// Closing with a modified user matrix asks; only OK closes, and the
// window's close command goes the same way.
TEST_F(ColorMatrixDialogTest, ClosingWithAModifiedMatrixAsks) {
  ASSERT_EQ(Open(), 0u);
  Popup("PBct")->SetValue(7);
  Popup("Col2")->SetValue(2);
  std::string shown;
  ScriptedUser cancel;
  cancel.look([&] { shown = frontAlertText(); }).pressEscape();
  dialog->ProcessCommand(cmd_Close);
  EXPECT_TRUE(cancel.finished());
  EXPECT_EQ(shown, expectedMessage(kPlugins[0], 7));
  EXPECT_TRUE(dialog->IsVisible());
  ScriptedUser ok;
  ok.pressReturn();
  dialog->ListenToMessage(CColorMatrixDialog::msg_Close, nullptr);
  EXPECT_TRUE(ok.finished());
  EXPECT_FALSE(dialog->IsVisible());
  EXPECT_FALSE(SetEnabled());
}

TEST_F(ColorMatrixDialogTest, AFailedReadEndsTheRunWithItsStatus) {
  camera.getStatus[6] = 0x45;
  EXPECT_EQ(Open(), 0x45u);
  EXPECT_EQ(camera.calls, std::vector<std::string>{"get 6"});
  EXPECT_EQ(camera.result, 0x45u);
  EXPECT_EQ(owner.quits, 1);
}

// A failed write ends the run; the confirmation stays on show.
TEST_F(ColorMatrixDialogTest, AFailedWriteEndsTheRunWithItsStatus) {
  ASSERT_EQ(Open(), 0u);
  Popup("Col1")->SetValue(1);
  dialog->ListenToMessage(CColorMatrixDialog::msg_Set, nullptr);
  camera.setStatus = 0x46;
  Confirmation()->ListenToMessage(CColorMatrixConfirmation::msg_Set, nullptr);
  EXPECT_EQ(camera.result, 0x46u);
  EXPECT_EQ(owner.quits, 1);
  EXPECT_TRUE(Confirmation()->IsVisible());
  EXPECT_FALSE(Confirmation()->CheckOK());
}

TEST_F(ColorMatrixDialogTest, NoDriverTableAndNoUserMatrix) {
  gNoTable = true;
  EXPECT_EQ(Open(), 98u);
  EXPECT_GE(owner.quits, 1);
  EXPECT_EQ(dialog->OnGetColorMatrix(5), 99u);
  EXPECT_EQ(dialog->OnSetColorMatrix(8), 99u);
  std::array<Str255, 4> texts{};
  Popup("PBct")->SetValue(2);
  EXPECT_EQ(dialog->GetTextDataForConf(texts), 99u);
}

// Both plug-ins through the emulated driver: the factory matrices read, a
// confirmed Set written; a missing slot ends the run with 7.
using ColorMatrixThroughTheDriverTest = ReflexSetuiTest;

TEST_F(ColorMatrixThroughTheDriverTest, MatricesTravelThroughTheDriver) {
  const struct {
    const Route& route;
    SInt32 opening;
  } cases[] = {{kRoutes[0], 6}, {kRoutes[1], 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.route.plugin.name);
    std::vector<SInt32> opened, seven;
    mainWindowAnswers([&](void*, void*) -> UInt32 {
      std::unique_ptr<LWindow> window(
          LWindow::CreateWindow(setui::newer::kColorMatrixDialogID, LCommander::GetDefaultCommander()));
      auto* dialog = dynamic_cast<CColorMatrixDialog*>(window.get());
      if (!dialog) return 0xFFFF;
      if (UInt32 status = dialog->InitializeData()) return status;
      auto popup = [&](const char(&id)[5]) {
        return dynamic_cast<LPopupButton*>(dialog->FindPaneByID(FOUR_CHAR_CODE(id)));
      };
      opened = {popup("PBct")->GetValue(), popup("Col1")->GetValue()};
      popup("PBct")->SetValue(7);
      seven = {popup("Col1")->GetValue(), popup("Col2")->GetValue(), popup("Col3")->GetValue()};
      popup("Col1")->SetValue(2);
      popup("Col2")->SetValue(5);
      dialog->ListenToMessage(CColorMatrixDialog::msg_Set, nullptr);
      dialog->GetConfirmation()->ListenToMessage(CColorMatrixConfirmation::msg_Set, nullptr);
      window->Finalize();
      return 1;
    });
    EXPECT_EQ(showSettings(c.route), 0x01000001u);
    EXPECT_EQ(opened, (std::vector<SInt32>{c.opening, 1}));
    EXPECT_EQ(seven, (std::vector<SInt32>{1, 3, 3}));
    auto written =
        sim::reflex::storedRecord<dsUSER_COLOR_MATRIX>(sim::reflex::camera(c.route.driver, 0), "UserColorMatrix", 7);
    EXPECT_EQ(std::vector<SInt32>({written.matrixNumber, written.colorSpace, written.firstLevel, written.secondLevel}),
              (std::vector<SInt32>{7, 2, 2, 0}));
    sim::reflex::reset();
  }
}

TEST_F(ColorMatrixThroughTheDriverTest, AMissingSlotEndsTheRunWithSeven) {
  for (const Route& route : {kRoutes[0], kRoutes[1]}) {
    SCOPED_TRACE(route.plugin.name);
    mainWindowAnswers([](void*, void*) -> UInt32 {
      std::unique_ptr<LWindow> window(
          LWindow::CreateWindow(setui::newer::kColorMatrixDialogID, LCommander::GetDefaultCommander()));
      auto* dialog = dynamic_cast<CColorMatrixDialog*>(window.get());
      return dialog ? dialog->InitializeData() : 0xFFFF;
    });
    sim::reflex::Camera camera = routeCamera(route);
    sim::reflex::hideSlots(route.driver, {"getUserColorMatrix"});
    ScriptedUser user;
    user.pressReturn();
    EXPECT_EQ(showSettings(route, camera), 0x01000007u);
    EXPECT_TRUE(user.finished());
    sim::reflex::reset();
  }
}

}  // namespace
}  // namespace setuitest::colormatrix
