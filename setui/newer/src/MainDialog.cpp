#include "setui/newer/MainDialog.h"

#include "LControl.h"
#include "LMultiPanelView.h"
#include "LPageController.h"
#include "UReanimator.h"
#include "setui/common/FindPane.h"
#include "setui/common/ResultWords.h"
#include "setui/newer/BasicSettingPanes.h"

namespace setui::newer {
namespace {

enum Page : SInt32 { kBasicPage = 1, kPersonalFunctionPage = 2, kDetailedPage = 3 };
constexpr ResIDT kBasicPageControls = 501;

}  // namespace

MainDialog::MainDialog(LStream* stream, bool formatButtons) : LDialogBox(stream), mFormatButtons(formatButtons) {}

MainDialog::~MainDialog() = default;

void MainDialog::FinishCreateSelf() {
  LDialogBox::FinishCreateSelf();
  UReanimator::LinkListenerToBroadcasters(this, this, GetPaneID());
  mPanels = FindPane<LMultiPanelView>(this, FOUR_CHAR_CODE("MPVW"));
  mPanels->CreateAllPanels();
  mBaseView = new CBaseViewCtl(this, mFormatButtons);
  UReanimator::LinkListenerToControls(mBaseView, ThrowIfNil_(mPanels->GetPanel(kBasicPage)), kBasicPageControls);
  mPageControl = FindPane<LPageController>(this, msg_PageControl);
  mPageControl->AddListener(mPanels);
  mPageControl->AddListener(this);
  mApply = FindPane<LControl>(this, msg_Apply);
}

UInt32 MainDialog::SetUpCameraDialog(void* table, void* cameraObject) {
  // Nothing is read without what the driver calls need.
  if (!TakeDriver(table, cameraObject, mDriver)) return kResultNoDriver;
  mBaseView->InitializeData();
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
  if (GetFlag(kOwnerNameChangeFlag) != 0 || GetFlag(kDateAndTimeChangeFlag) != 0) mBaseView->DoApply();
  StatusApplyButton(false);
  return 0;
}

void MainDialog::OnOK() {
  SInt32 status = OnApply();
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
  mBaseView->CompareTime(GetFlag(kDateAndTimeChangeFlag));
  if (UInt32 status = mDriver.CameraIdle(); status != 0) CommunicationError(status);
  if (CountAutoPowerOffPass()) ExtendAutoPowerOff();
}

void MainDialog::ExtendAutoPowerOff() { setui::ExtendAutoPowerOff(mDriver); }

void MainDialog::Finalize() {
  StopRepeating();
  ExtendAutoPowerOff();
  mBaseView->Finalize();
}

}  // namespace setui::newer
