// setui_r230's personal-function page binds its panes only when it reads the
// camera: what the dialog forwards to it before then (suspend, resume, the
// range checks at a click) does nothing; panel 2 bound in a dialog that
// never ran is torn down cleanly; and a label the summary names that the
// layout lacks ends the run as a broken layout ('nilP').
#include <memory>

#include "EditorDialogFixture.h"
#include "LCheckBox.h"
#include "LException.h"
#include "LStdPopupMenu.h"
#include "SetuiFixture.h"
#include "setui/common/ClassRegistration.h"
#include "setui/newer/EditorDialogClasses.h"
#include "setui/newer/GammaTablePane.h"
#include "setui/newer/ToneCurveDialogClass.h"
#include "setui/newer/WhiteBalanceDialogClass.h"
#include "DriverTables.h"
#include "setui/newer/MainDialog.h"
#include "setui/newer/PFnViewCtl.h"
#include "setui/newer/SettingUIFlag.h"

namespace setuitest::pfnbinding {
namespace {

using setui::newer::MainDialog;

class PFnPageBindingTest : public SetuiTest {
 protected:
  void SetUp() override {
    SetuiTest::SetUp();
    setui::RegisterFrameworkClasses();
    ASSERT_TRUE(OpenPluginResources(kPlugins[1]));
    dialog = makeFlagsMainDialog(&owner);
    ASSERT_NE(dialog, nullptr);
  }
  void TearDown() override {
    dialog.reset();
    SetuiTest::TearDown();
  }
  // A click in the dialog's content, away from its controls.
  void ClickInContent() {
    EventRecord click{};
    click.what = mouseDown;
    dialog->ClickInContent(click);
  }
  template <typename T = LPane>
  T* Pane(const char (&id)[5]) {
    return dynamic_cast<T*>(dialog->FindPaneByID(FOUR_CHAR_CODE(id)));
  }

  QuitRecorder owner;
  std::unique_ptr<MainDialog> dialog;
};

TEST_F(PFnPageBindingTest, BeforeThePageIsBoundItsHandlersDoNothing) {
  EXPECT_EQ(dialog->SetUpCameraDialog(nullptr, nullptr), setui::kResultNoDriver);
  dialog->SetFlag(setui::kPFn20ChangeFlag, 1);
  dialog->SetFlag(setui::kPFn23ChangeFlag, 1);
  EXPECT_NO_THROW(dialog->Suspend());
  EXPECT_NO_THROW(dialog->Resume());
  EXPECT_NO_THROW(ClickInContent());
  EXPECT_EQ(dialog->GetFlag(setui::kPFn20ChangeFlag), 1) << "no check ran";
  EXPECT_EQ(dialog->GetFlag(setui::kPFn23ChangeFlag), 1);
  EXPECT_EQ(Pane("P25g"), nullptr) << "the sub-panels are made when the page binds";
}

// The page binds itself (its sub-panels made) in a dialog that was never
// shown or run; the read then fails for want of a driver and ends the run,
// and the dialog goes with everything it made.
TEST_F(PFnPageBindingTest, APageBoundWithoutARunningDialogIsTornDownCleanly) {
  dialog->GetPFnView()->InitializeData();
  EXPECT_EQ(owner.quits, 1);
  ASSERT_NE(Pane<LStdPopupMenu>("P25g"), nullptr);
  for (SInt32 subPanel = 1; subPanel <= 6; ++subPanel) Pane("PPop")->SetValue(subPanel);
  Pane<LCheckBox>("P20F")->SetValue(1);
  dialog->Suspend();
  EXPECT_FALSE(Pane("P25g")->IsEnabled());
  dialog->Resume();
  EXPECT_FALSE(Pane("P25g")->IsEnabled()) << "function 25 is off";
  dialog.reset();
}

TEST_F(PFnPageBindingTest, ALabelTheSummaryNamesMissingIsABrokenLayout) {
  dialog->GetPFnView()->InitializeData();
  Pane("p20a")->SetPaneID(FOUR_CHAR_CODE("gone"));
  try {
    Pane<LCheckBox>("P20F")->SetValue(1);
    ADD_FAILURE() << "the summary was built without the label";
  } catch (const LException& e) {
    EXPECT_EQ(e.GetErrorCode(), err_NilPointer);
  }
}

// No application runs: the dialogs page 3 makes find no driver table.
struct NoApplication {
  static NoApplication* GetBoss() { return nullptr; }
  camlink::dsbaseAPI* GetTable() { return nullptr; }
  void* GetCameraObject() { return nullptr; }
  void SetResultValue(UInt32) {}
};

// setui_w12's kind binds page 2 (and page 3 makes its dialogs) while the
// dialog is built: pages, sub-panels and boxes switched in a dialog that
// never ran, then the dialog deleted with everything it made.
TEST_F(PFnPageBindingTest, Setui_w12sPageBoundWhileTheDialogIsBuiltGoesWithIt) {
  dialog.reset();
  ASSERT_TRUE(OpenPluginResources(kPlugins[0]));
  setui::newer::CGammaTablePane::Register(setui::newer::HiddenGraph::Blank);
  setui::newer::RegisterToneCurveDialog<NoApplication, setui::newer::CheckedSlots::FirstCount>();
  setui::newer::RegisterEditorDialogs<NoApplication, 6>();
  setui::newer::RegisterWhiteBalanceDialog<NoApplication, 3>();
  URegistrar::RegisterClass(MainDialog::class_ID, [](LStream* stream) -> LStreamable* { return new DriverlessMainDialog<setui::PFnModel::kW12>(stream); });
  std::unique_ptr<LWindow> window(LWindow::CreateWindow(500, &owner));
  auto* w12 = dynamic_cast<MainDialog*>(window.get());
  ASSERT_NE(w12, nullptr);
  auto pane = [&](const char (&id)[5]) { return ThrowIfNil_(window->FindPaneByID(FOUR_CHAR_CODE(id))); };
  pane("PCTL")->SetValue(2);
  for (SInt32 subPanel = 1; subPanel <= 6; ++subPanel) pane("PPop")->SetValue(subPanel);
  pane("P20F")->SetValue(1);
  EXPECT_EQ(w12->GetFlag(setui::kPFnChangeFlag), 1);
  EXPECT_TRUE(pane("Bapp")->IsEnabled());
  pane("P25F")->SetValue(1);
  w12->Suspend();
  w12->Resume();
  EXPECT_TRUE(pane("P25g")->IsEnabled());
  pane("PCTL")->SetValue(3);
  EXPECT_FALSE(pane("Bapp")->IsEnabled());
  window.reset();
}

}  // namespace
}  // namespace setuitest::pfnbinding
