/*
 * Runs the main settings dialog with three pages (basic, personal functions and detailed), each
 * driven by a view controller built in FinishCreateSelf. SetUpCameraDialog takes the driver and
 * loads every page's data. The page control's value decides which change flags enable Apply. OK
 * applies and quits, and Cancel quits with a cancelled result. While the dialog is open, SpendTime
 * compares the clock, idles the camera and extends auto power-off, and a camera error stops
 * repeating and quits with its status.
 */
#include "setui/newer/MainDialog.h"

#include "LControl.h"
#include "LMultiPanelView.h"
#include "LPageController.h"
#include "LScrollerView.h"
#include "LTextEditView.h"
#include "URegistrar.h"
#include "setui/common/FindPane.h"
#include "setui/common/LinkedControls.h"
#include "setui/common/ResultWords.h"
#include "setui/newer/BasicSettingPanes.h"
#include "setui/newer/DetailedViewCtl.h"
#include "setui/newer/PFnViewCtl.h"
#include "setui/newer/WhiteBalanceDialog.h"

namespace setui::newer {
namespace {

// These are the page controller's values, also used as panel indexes in mPanels.
enum Page : SInt32 { kBasicPage = 1, kPersonalFunctionPage = 2, kDetailedPage = 3 };
// The RidL of each page's controls.
constexpr ResIDT kBasicPageControls = 501;
constexpr ResIDT kPersonalFunctionPageControls = 502;
constexpr ResIDT kDetailedPageControls = 503;

}  // namespace

void RegisterMainDialogPanes() {
  RegisterClass_(LPageController);
  RegisterClass_(LMultiPanelView);
  RegisterClass_(LTextEditView);
  RegisterClass_(LScrollerView);
}

MainDialog::MainDialog(LStream* stream, PFnModel model) : LDialogBox(stream), mModel(model) {}

MainDialog::~MainDialog() = default;

void MainDialog::FinishCreateSelf() {
  LDialogBox::FinishCreateSelf();
  LinkBroadcasters(this, this, GetPaneID());
  RequireClosingButtons(*this, {msg_OK, msg_Cancel});
  mPanels = FindPane<LMultiPanelView>(this, FOUR_CHAR_CODE("MPVW"));
  // All panels are created up front, so each page's controls exist before the controllers are
  // linked to them.
  mPanels->CreateAllPanels();
  // setui_w12 builds its pages in page order, setui_r230 page 3 before
  // page 2; setui_w12's page 3 creates its dialogs as it is built.
  const bool w12 = mModel == PFnModel::kW12;
  // Controllers are built in their model's order: W12 builds basic, personal functions, then
  // detailed, while other models build detailed before personal functions; the flag passed to each
  // constructor also depends on the model.
  mBaseView = new CBaseViewCtl(this, !w12);
  if (!w12) mDetailedView = new CDetailedViewCtl(this, false);
  mPFnView = new CPFnViewCtl(this, mModel);
  if (w12) mDetailedView = new CDetailedViewCtl(this, true);
  LinkControls(mBaseView, ThrowIfNil_(mPanels->GetPanel(kBasicPage)), kBasicPageControls);
  LinkControls(mPFnView, ThrowIfNil_(mPanels->GetPanel(kPersonalFunctionPage)), kPersonalFunctionPageControls);
  LinkControls(mDetailedView, ThrowIfNil_(mPanels->GetPanel(kDetailedPage)), kDetailedPageControls);
  mPageControl = FindPane<LPageController>(this, msg_PageControl);
  // The panel view, this dialog and the personal function view all hear page changes.
  mPageControl->AddListener(mPanels);
  mPageControl->AddListener(this);
  mPageControl->AddListener(mPFnView);
  mApply = FindPane<LControl>(this, msg_Apply);
}

UInt32 MainDialog::SetUpCameraDialog(void* table, void* cameraObject) {
  // Nothing is read without what the driver calls need.
  if (!TakeDriver(table, cameraObject, mDriver)) return kResultNoDriver;
  // Basic and personal function data load in opposite orders for the two models, and the detailed
  // page always loads last.
  if (mModel == PFnModel::kW12) {
    mBaseView->InitializeData();
    mPFnView->InitializeData();
  } else {
    mPFnView->InitializeData();
    mBaseView->InitializeData();
  }
  mDetailedView->InitializeData();
  // This sets Apply's state for whichever page shows at start.
  DoPageControl();
  return kResultDone;
}

void MainDialog::ListenToMessage(MessageT message, void*) {
  switch (message) {
    case msg_OK:
      OnOK();
      break;
    case msg_Cancel:
      OnCancel();
      break;
    case msg_Apply:
      OnApply();
      break;
    case msg_PageControl:
      DoPageControl();
      break;
    default:
      break;
  }
}

void MainDialog::DoPageControl() {
  switch (mPageControl->GetValue()) {
    case kBasicPage:
      // On the basic page, Apply is enabled when the owner name or the date and time has changed.
      StatusApplyButton(GetFlag(kOwnerNameChangeFlag) != 0 || GetFlag(kDateAndTimeChangeFlag) != 0);
      break;
    case kPersonalFunctionPage:
      StatusApplyButton(GetFlag(kPFnChangeFlag) != 0);
      break;
    case kDetailedPage:
      // The detailed settings' dialogs have buttons of their own.
      StatusApplyButton(false);
      break;
    default:
      break;
  }
}

SInt32 MainDialog::OnApply() {
  // Only pages whose change flags are set get applied, and Apply is then disabled whichever page
  // shows.
  if (GetFlag(kOwnerNameChangeFlag) != 0 || GetFlag(kDateAndTimeChangeFlag) != 0) mBaseView->DoApply();
  if (GetFlag(kPFnChangeFlag) != 0) mPFnView->DoApply();
  StatusApplyButton(false);
  return 0;
}

void MainDialog::OnOK() {
  SInt32 status = OnApply();
  // Finalize runs before quitting either way, stopping idle time and extending auto power-off one
  // last time.
  Finalize();
  if (status != 0) {
    CommunicationError(UInt32(status));
    return;
  }
  ObeyCommand(cmd_Quit, nullptr);
}

void MainDialog::OnCancel() {
  SetResult(kResultCancelled);
  Finalize();
  ObeyCommand(cmd_Quit, nullptr);
}

void MainDialog::CommunicationError(UInt32 status) {
  StopRepeating();
  SetResult(status);
  ObeyCommand(cmd_Quit, nullptr);
}

void MainDialog::StatusApplyButton(bool on) {
  if (on) {
    mApply->Enable();
  } else {
    mApply->Disable();
  }
}

void MainDialog::SpendTime(const EventRecord&) {
  // Each idle pass compares the clock, idles the camera (a nonzero status quits), and extends auto
  // power-off when the pass count calls for it.
  mBaseView->CompareTime(GetFlag(kDateAndTimeChangeFlag));
  if (UInt32 status = mDriver.CameraIdle(); status != 0) CommunicationError(status);
  if (CountAutoPowerOffPass()) ExtendAutoPowerOff();
}

void MainDialog::ExtendAutoPowerOff() { setui::ExtendAutoPowerOff(mDriver); }

void MainDialog::Finalize() {
  StopRepeating();
  ExtendAutoPowerOff();
  mBaseView->Finalize();
  mDetailedView->Finalize();
  mPFnView->Finalize();
}

void MainDialog::Suspend() {
  mBaseView->Suspend();
  mPFnView->Suspend();
  LDialogBox::Suspend();
}

void MainDialog::Resume() {
  mBaseView->Resume();
  mPFnView->Resume();
  LDialogBox::Resume();
}

void MainDialog::ClickInContent(const EventRecord& event) {
  // Pending edits of functions 20 and 23 are checked before the click itself is handled.
  mPFnView->CheckPFn20Data();
  mPFnView->CheckPFn23Data();
  LDialogBox::ClickInContent(event);
}

UInt32 MainDialog::CheckWhiteBalanceData() const {
  // This throws when the detailed view or its white balance dialog does not exist.
  return ThrowIfNil_(ThrowIfNil_(mDetailedView)->WBDlgPointer())->CheckWhiteBalanceSetting();
}

UInt32 MainDialog::CheckPFn25_ForWhiteBalance() const { return ThrowIfNil_(mPFnView)->CheckPFn25_ForWhiteBalance(); }

UInt32 MainDialog::SetPFn25_ForWhiteBalance() { return ThrowIfNil_(mPFnView)->SetPFn25_ForWhiteBalance(); }

}  // namespace setui::newer
