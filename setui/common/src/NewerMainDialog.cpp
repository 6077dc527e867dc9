/*
 * NewerMainDialog is the main settings dialog. FinishCreateSelf builds its parts: it links the
 * dialog to its broadcasters, creates every panel, makes the CBaseViewCtl for the basic page and
 * wires up the page controller and the Apply button. SetUpCameraDialog must follow it, because it
 * uses the base view. Idle time compares the clock, idles the camera and extends auto power-off.
 * OK, Cancel and driver errors all end with Finalize or a stop of repeating, then quit.
 */
#include "setui/common/NewerMainDialog.h"

#include "LControl.h"
#include "LMultiPanelView.h"
#include "LPageController.h"
#include "UReanimator.h"
#include "setui/common/BasicSettingPanes.h"
#include "setui/common/FindPane.h"
#include "setui/common/ResultWords.h"

namespace setui {
namespace {

// Values of the page controller, also used as the panel number for GetPanel.
enum Page : SInt32 { kBasicPage = 1, kPersonalFunctionPage = 2, kDetailedPage = 3 };
// RidL listing the basic page controls that report to the base view.
constexpr ResIDT kBasicPageControls = 501;

}  // namespace

NewerMainDialog::NewerMainDialog(LStream* stream, bool formatButtons)
    : LDialogBox(stream), mFormatButtons(formatButtons) {}

NewerMainDialog::~NewerMainDialog() = default;

void NewerMainDialog::FinishCreateSelf() {
  LDialogBox::FinishCreateSelf();
  UReanimator::LinkListenerToBroadcasters(this, this, GetPaneID());
  mPanels = FindPane<LMultiPanelView>(this, FOUR_CHAR_CODE("MPVW"));
  mPanels->CreateAllPanels();
  mBaseView = new CBaseViewCtl(this, mFormatButtons);
  // All panels were created just above, so the basic panel exists here unless the resource lacks
  // it, in which case ThrowIfNil_ throws.
  UReanimator::LinkListenerToControls(mBaseView, ThrowIfNil_(mPanels->GetPanel(kBasicPage)), kBasicPageControls);
  mPageControl = FindPane<LPageController>(this, msg_PageControl);
  // The multi-panel view listens to switch panels, and the dialog listens to reset Apply for the
  // new page.
  mPageControl->AddListener(mPanels);
  mPageControl->AddListener(this);
  mApply = FindPane<LControl>(this, msg_Apply);
}

UInt32 NewerMainDialog::SetUpCameraDialog(void* table, void* cameraObject) {
  // Nothing is read without what the driver calls need.
  if (!TakeDriver(table, cameraObject, mDriver)) return kResultNoDriver;
  mBaseView->InitializeData();
  DoPageControl();
  return kResultDone;
}

void NewerMainDialog::ListenToMessage(MessageT message, void*) {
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

void NewerMainDialog::DoPageControl() {
  switch (mPageControl->GetValue()) {
    case kBasicPage:
      // On the basic page, Apply is enabled when the owner name or the date and time have changed.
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

// Only owner name and date/time changes are applied here, and 0 is always returned.
SInt32 NewerMainDialog::OnApply() {
  if (GetFlag(kOwnerNameChangeFlag) != 0 || GetFlag(kDateAndTimeChangeFlag) != 0) mBaseView->DoApply();
  StatusApplyButton(false);
  return 0;
}

// Finalize runs before the dialog quits.
void NewerMainDialog::OnOK() {
  SInt32 status = OnApply();
  Finalize();
  if (status != 0) {
    CommunicationError(UInt32(status));
    return;
  }
  ObeyCommand(cmd_Quit, nullptr);
}

void NewerMainDialog::OnCancel() {
  SetResult(kResultCancelled);
  Finalize();
  ObeyCommand(cmd_Quit, nullptr);
}

// Stopping repeating ends the idle calls to SpendTime before the status is stored as the result
// and the dialog quits.
void NewerMainDialog::CommunicationError(UInt32 status) {
  StopRepeating();
  SetResult(status);
  ObeyCommand(cmd_Quit, nullptr);
}

void NewerMainDialog::StatusApplyButton(bool on) {
  if (on) {
    mApply->Enable();
  } else {
    mApply->Disable();
  }
}

// A failed camera idle ends the dialog with that status.
void NewerMainDialog::SpendTime(const EventRecord&) {
  mBaseView->CompareTime(GetFlag(kDateAndTimeChangeFlag));
  if (UInt32 status = mDriver.CameraIdle(); status != 0) CommunicationError(status);
  if (CountAutoPowerOffPass()) ExtendAutoPowerOff();
}

void NewerMainDialog::ExtendAutoPowerOff() { setui::ExtendAutoPowerOff(mDriver); }

// Idle stops first, then auto power-off is extended, and only then is the base view finalised.
void NewerMainDialog::Finalize() {
  StopRepeating();
  ExtendAutoPowerOff();
  mBaseView->Finalize();
}

}  // namespace setui
