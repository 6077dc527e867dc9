/*
 * Implements setui_r210's white-balance window, with the shared WhiteBalanceWindow logic in the
 * r210 flavour and a choice object holding a copy of the camera's personal-function record. Setup
 * points the choice at the running application's table and then reads. A failure inside the logic
 * and a failing read both go through Fail, which stores the status, alerts and quits. Close asks
 * to save first.
 */
#include "WhiteBalanceWin.h"

#include "Controls.h"
#include "LControl.h"
#include "R210Plugin.h"
#include "setui/common/ErrorAlerts.h"
#include "setui/common/LinkedControls.h"
#include "setui/older/PFnSettingRecord.h"
#include "setui/older/R210PFnData.h"
#include "setui/older/ReturnKeyClick.h"

namespace setui::r210 {
namespace {

// With results of 0, a caption that is too long only leaves its register unwritten, and an
// unreadable file stores no result.
const older::WhiteBalanceFlavour kWhiteBalanceFlavour = {
    .messages = kR210MessagesSTR,
    .registerNames = 305,
    .registerStates = 306,
    .unreadableFileItem = 19,
    .forgetsOnReading = false,
    .deleteFollowsReading = false,
    .captionTooLongResult = 0,
    .unreadableFileResult = 0,
};

}  // namespace

UInt32 RecordWhiteBalanceChoice::Read() {
  // Without a table no call is made and the read answers kResultNoTable.
  if (mTable == nullptr) return kResultNoTable;
  return GetPFnSetting(*mTable, &mRecord);
}

// The code 9 + r chooses register r, so 11 means register 2.
UInt32 RecordWhiteBalanceChoice::SelectedCode() const { return mRecord.optionB[kOptWBmode]; }

void RecordWhiteBalanceChoice::ClearSelection() { mRecord.optionB[kOptWBmode] = 0; }

UInt32 RecordWhiteBalanceChoice::Write() {
  if (mTable == nullptr) return kResultNoTable;
  return SetPFnSetting(*mTable, mRecord);
}

CWhiteBalanceWin::CWhiteBalanceWin(LStream* stream)
    : LWindow(stream), mLogic(*this, *this, kWhiteBalanceFlavour, mChoice) {}

void CWhiteBalanceWin::FinishCreateSelf() {
  LWindow::FinishCreateSelf();
  mLogic.FinishCreate();
  // Kept so that Return and Enter can click it.
  mClose = FindClosingButton(this, FOUR_CHAR_CODE("Bclo"), {FOUR_CHAR_CODE("Bclo")});
}

bool CWhiteBalanceWin::Setup() {
  CR210App* app = CR210App::GetBoss();
  const camlink::dsEXPBASEAPI_FUNCTBL* table = app ? app->GetTable() : nullptr;
  mChoice.SetTable(table);
  UInt32 status = mLogic.ReadCamera(
      {table, [this](UInt32 failed) { Fail(failed); }, [](UInt32 result) { gCameraIdleResult = result; }});
  if (status == 0) return true;
  Fail(status);
  return false;
}

void CWhiteBalanceWin::Fail(UInt32 status) {
  gCameraIdleResult = status;
  ShowMessageAlert<OlderAlerts>(kItemCommunicationError, this, kR210MessagesSTR);
  ProcessCommand(cmd_Quit);
}

void CWhiteBalanceWin::ListenToMessage(MessageT message, void* ioParam) {
  if (message == FOUR_CHAR_CODE("Bclo")) {
    // Saved, nothing waiting and failed all close the window; only a cancelled prompt keeps it
    // open.
    if (mLogic.SavePrompt() != older::SavePromptResult::kCancelled) DoClose();
    return;
  }
  if (mLogic.ListenToMessage(message)) return;
  // Negative messages are commands.
  if (message < 0 && GetSuperCommander() != nullptr) ProcessCommand(CommandT(message), ioParam);
}

bool CWhiteBalanceWin::HandleKeyPress(const EventRecord& keyEvent) {
  if (!IsReturnOrEnter(keyEvent)) return LWindow::HandleKeyPress(keyEvent);
  // A simulated click sends 'Bclo', so the save prompt runs as it does for a real click.
  mClose->SimulateHotSpotClick(kControlButtonPart);
  return true;
}

}  // namespace setui::r210
