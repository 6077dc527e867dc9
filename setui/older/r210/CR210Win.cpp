/*
 * Runs setui_r210's main camera window. The shared camera-window logic does the reading, listening
 * and idling; this class adds the three buttons that open sub-windows and maps its own OK and
 * Cancel buttons onto the alert messages. A sub-window is built with this window as its super
 * commander and is shown only when its own reading method succeeds. Any failure ends the run with
 * the quit command, and closing the window while the application runs ends it too.
 */
#include "CR210Win.h"

#include "Controls.h"
#include "LControl.h"
#include "LException.h"
#include "R210Plugin.h"
#include "WhiteBalanceWin.h"
#include "setui/common/LinkedControls.h"
#include "setui/older/R210DevelopmentParamWin.h"
#include "setui/older/R210PersonalFncWin.h"
#include "setui/older/ReturnKeyClick.h"

namespace setui::r210 {
namespace {

// Resource IDs of the two control-link lists passed to the logic's FinishCreate, in that order.
constexpr ResIDT kCurrentPanelLinks = 1001;
constexpr ResIDT kSecondPanelLinks = 1003;

// The r210 settings of the shared logic: the run's result is the global gCameraIdleResult, read
// and written through the two lambdas, and a failing call alerts where it happens.
const older::CameraWindowFlavour kFlavour = {
    .messages = 130,
    .cardStates = 311,
    .sizeFormats = 312,
    .bodyIDLabel = FOUR_CHAR_CODE("Str1"),
    .ownerBytes = 32,
    .formatVolumeRoom = 3,
    .missingReadSucceeds = true,
    .anyBodyIDFailureMeansNone = true,
    .readsFunctionInfo = false,
    .showsGigabytes = false,
    .alertsAtFailingCall = true,
    .okEndsAfterRefusedClock = true,
    .readsCardAfterDeclinedFormat = false,
    .getResult = [] { return gCameraIdleResult; },
    .setResult = [](UInt32 value) { gCameraIdleResult = value; },
};

}  // namespace

// The window itself fills all three of the logic's references.
CR210Win::CR210Win(LStream* stream) : LWindow(stream), mLogic(*this, *this, *this, kFlavour) {}

CR210Win::~CR210Win() {
  // A window closed while its run goes on ends the run; one deleted with
  // its application has no run left to end.
  if (CR210App* app = CR210App::GetBoss()) app->ObeyCommand(cmd_Quit, nullptr);
}

void CR210Win::FinishCreateSelf() {
  LWindow::FinishCreateSelf();
  mLogic.FinishCreate(kCurrentPanelLinks, kSecondPanelLinks);
  // ListenToMessage turns the messages of these two buttons into kAlertOK and kAlertCancel.
  FindClosingButton(this, FOUR_CHAR_CODE("B_ok"), {FOUR_CHAR_CODE("B_ok")});
  FindClosingButton(this, FOUR_CHAR_CODE("Bccl"), {FOUR_CHAR_CODE("Bccl")});
}

bool CR210Win::Setup() {
  // ThrowIfNil_ throws when no application runs, so the read never starts without one.
  auto* app = ThrowIfNil_(CR210App::GetBoss());
  return mLogic.ReadCamera(app->GetTable()) == 0;
}

// The table and camera arguments are ignored because the table comes from the running application;
// a failure answers whatever status the failed read left in gCameraIdleResult.
UInt32 CR210Win::SetUpCameraDialog(void*, void*) { return Setup() ? kResultDone : gCameraIdleResult; }

bool CR210Win::HandleKeyPress(const EventRecord& keyEvent) {
  // Return and Enter click Bccl, so they cancel; every other key goes to LWindow.
  return ClickOnReturn(*this, FOUR_CHAR_CODE("Bccl"), keyEvent) || LWindow::HandleKeyPress(keyEvent);
}

void CR210Win::ListenToMessage(MessageT message, void* ioParam) {
  // OK and Cancel are renamed before the logic sees them, so it handles them as the alert's OK and
  // Cancel.
  if (message == FOUR_CHAR_CODE("B_ok")) message = kAlertOK;
  if (message == FOUR_CHAR_CODE("Bccl")) message = kAlertCancel;
  if (message == FOUR_CHAR_CODE("Bpfn")) {
    OpenSubWindow(kPersonalFncWinID, &CPersonalFncWin::Setup);
    return;
  }
  if (message == FOUR_CHAR_CODE("Bwbd")) {
    OpenSubWindow(kWhiteBalanceWinID, &CWhiteBalanceWin::Setup);
    return;
  }
  if (message == FOUR_CHAR_CODE("Bdev")) {
    OpenSubWindow(kDevelopmentParamWinID, &CDevelopmentParamWin::SetUp);
    return;
  }
  if (mLogic.ListenToMessage(message)) return;
  // Negative messages are commands.
  if (message < 0 && GetSuperCommander() != nullptr) ProcessCommand(CommandT(message), ioParam);
}

void CR210Win::SpendTime(const EventRecord&) { mLogic.SpendTime(); }

template <class Window>
void CR210Win::OpenSubWindow(ResIDT id, bool (Window::*setUp)()) {
  LWindow* window = LWindow::CreateWindow(id, this);
  auto* sub = dynamic_cast<Window*>(window);
  // A window of another class is deleted before throwing 'nilP', so it is not left behind.
  if (sub == nullptr) {
    delete window;
    Throw_(err_NilPointer);
  }
  if ((sub->*setUp)()) {
    sub->Show();
    sub->Select();
    return;
  }
  // The failing read has stored its status and shown its alert.
  delete sub;
  // The sub-window is gone before the main window quits the run.
  ObeyCommand(cmd_Quit, nullptr);
}

}  // namespace setui::r210
