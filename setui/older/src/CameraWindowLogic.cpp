/*
 * Sits between a camera window and its controls, and ends the run when something fails.
 * FinishCreate wires the panes and keeps pointers to the clocks and the owner field.
 * ListenToMessage sends each button or clock message to its handler. SpendTime runs on every tick
 * of the repeater and polls the camera. Fail and SpendTime both stop the repeater and store the
 * status through the flavour before Quit, so no later tick calls the driver.
 */
#include "setui/older/CameraWindowLogic.h"

#include <cstring>

#include "LException.h"
#include "LMultiPanelView.h"
#include "LPageController.h"
#include "Resources.h"
#include "setui/common/ErrorAlerts.h"
#include "setui/common/LinkedControls.h"
#include "setui/common/OrvaDialog.h"

namespace setui::older {

CameraWindowLogic::CameraWindowLogic(LWindow& window, LListener& listener, LPeriodical& repeater,
                                     const CameraWindowFlavour& flavour)
    : mWindow(window), mListener(listener), mRepeater(repeater), mFlavour(flavour) {}

// The page controller must be listening to the multi-panel view before CreateAllPanels. Panels 1
// and 2 must exist before their controls can be linked to the listener.
void CameraWindowLogic::FinishCreate(ResIDT firstLinks, ResIDT secondLinks) {
  LinkBroadcasters(&mListener, &mWindow, mWindow.GetPaneID());
  auto* panels = ThrowIfNotA_<LMultiPanelView>(mWindow.FindPaneByID(FOUR_CHAR_CODE("MPVW")));
  auto* pages = ThrowIfNotA_<LPageController>(mWindow.FindPaneByID(FOUR_CHAR_CODE("PCTL")));
  pages->AddListener(panels);
  panels->CreateAllPanels();
  LinkControls(&mListener, ThrowIfNil_(panels->GetPanel(1)), firstLinks);
  LinkControls(&mListener, ThrowIfNil_(panels->GetPanel(2)), secondLinks);
  // The window opens on its first page.
  pages->SetValue(2);
  // Setting page 2 first makes this a change of value, even when the controller already stood at
  // 1.
  pages->SetValue(1);
  mDateClock = ThrowIfNotA_<LClock>(mWindow.FindPaneByID(FOUR_CHAR_CODE("Date")));
  mTimeClock = ThrowIfNotA_<LClock>(mWindow.FindPaneByID(FOUR_CHAR_CODE("Time")));
  mOwnerField = ThrowIfNotA_<OrvaEditText>(mWindow.FindPaneByID(FOUR_CHAR_CODE("Name")));
  mOwnerField->SetUseStrFilter();
}

// Returns false for any message it does not handle, so the caller can pass that message on.
bool CameraWindowLogic::ListenToMessage(MessageT message) {
  switch (message) {
    case kAlertOK:
      DoOK();
      return true;
    case kAlertCancel:
      DoCancel();
      return true;
    case kMessageDateClock:
    case kMessageTimeClock:
      DoDateAndTime();
      return true;
    case FOUR_CHAR_CODE("B_pc"):
      DoSynchronize();
      return true;
    case FOUR_CHAR_CODE("Bapp"):
      DoApply();
      return true;
    case FOUR_CHAR_CODE("Bfmt"):
      DoFormat();
      return true;
    case FOUR_CHAR_CODE("Name"):
      DoOwnerName();
      return true;
    default:
      return false;
  }
}

// The clock keeps running from the offset unless an edit has frozen it. The camera is polled on
// every tick, so a lost camera is noticed within one tick.
void CameraWindowLogic::SpendTime() {
  if (!mClockFrozen) CompareTime();
  UInt32 status = mSlots.CameraIdle();
  if (status == 0) return;
  // The camera is gone or asleep: the run ends with its status, without the
  // alert of a failed call in setui_r210.
  mRepeater.StopRepeating();
  mFlavour.setResult(status);
  Quit();
}

// The alert shows only when the flavour asks for it. The result is stored before the quit command
// either way.
void CameraWindowLogic::Fail(UInt32 status) {
  mRepeater.StopRepeating();
  mFlavour.setResult(status);
  if (mFlavour.alertsAtFailingCall) ShowMessageAlert(kItemCommunicationError);
  Quit();
}

void CameraWindowLogic::Quit() { mWindow.ObeyCommand(cmd_Quit, nullptr); }

void CameraWindowLogic::ShowMessageAlert(SInt16 item) {
  Str255 text;
  GetIndString(text, mFlavour.messages, item);
  COrvaDialog<OlderAlerts>::ShowAlert(text, kAlertMessage, &mWindow);
}

void CameraWindowLogic::SetPaneText(PaneIDT pane, ConstStr255Param text) {
  ThrowIfNil_(mWindow.FindPaneByID(pane))->SetDescriptor(text);
}

// A Pascal string's length is one byte, so longer text is cut, e.g. 300 characters show as the
// first 255.
void CameraWindowLogic::SetPaneText(PaneIDT pane, const char* text) {
  Str255 pascal;
  pascal[0] = UInt8(strnlen(text, 255));
  std::memcpy(pascal + 1, text, pascal[0]);
  SetPaneText(pane, pascal);
}

void CameraWindowLogic::SetPaneItem(PaneIDT pane, ResIDT list, SInt16 item) {
  Str255 text;
  GetIndString(text, list, item);
  SetPaneText(pane, text);
}

}  // namespace setui::older
