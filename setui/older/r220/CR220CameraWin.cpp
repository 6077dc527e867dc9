/*
 * Runs setui_r220's main dialog box. FinishCreateSelf builds the personal-function, parameter and
 * white-balance windows hidden, with this window as their super commander. Reading, idling and
 * most messages go to the shared logic in the r220 flavour, whose result lives in the application.
 * Each of the three buttons reads its window's data anew and then brings it to the front. A
 * failing read ends the run through the logic's Fail.
 */
#include "CR220CameraWin.h"

#include "LException.h"
#include "R220Plugin.h"
#include "R220WhiteBalanceWin.h"
#include "UDesktop.h"
#include "setui/common/LinkedControls.h"
#include "setui/common/OrvaDialog.h"

namespace setui::r220 {
namespace {

constexpr ResIDT kFirstPanelLinks = 501;
constexpr ResIDT kSecondPanelLinks = 502;

// Throws 'nilP' when no application runs, so the flavour's lambdas only ever reach a running one.
CR220CameraApp& App() { return *ThrowIfNil_(CR220CameraApp::GetBoss()); }

// A window of this plug-in built hidden with the main window `owner`;
// missing or of another class: 'nilP'.
template <typename Window>
Window* BuildHidden(ResIDT id, LCommander* owner) {
  LWindow* window = LWindow::CreateWindow(id, owner);
  auto* built = dynamic_cast<Window*>(window);
  // A missing window, or one of another class, is deleted before the throw.
  if (built == nullptr) {
    delete window;
    Throw_(err_NilPointer);
  }
  return built;
}

void Bring(LWindow& window) {
  window.Show();
  // Shown first, then selected through the desktop so it comes to the front.
  UDesktop::SelectDeskWindow(&window);
}

// The r220 settings of the shared logic: the result is the application's, reached through App(),
// and a failing call does not alert where it happens.
const older::CameraWindowFlavour kFlavour = {
    .messages = kMessagesSTR,
    .cardStates = 502,
    .sizeFormats = 503,
    .bodyIDLabel = FOUR_CHAR_CODE("BdyP"),
    .ownerBytes = 40,
    .formatVolumeRoom = 1,
    .missingReadSucceeds = false,
    .anyBodyIDFailureMeansNone = false,
    .readsFunctionInfo = true,
    .showsGigabytes = true,
    .alertsAtFailingCall = false,
    .okEndsAfterRefusedClock = false,
    .readsCardAfterDeclinedFormat = true,
    .getResult = [] { return App().GetResultValue(); },
    .setResult = [](UInt32 value) { App().SetResultValue(value); },
};

}  // namespace

CR220CameraWin::CR220CameraWin(LStream* stream) : LDialogBox(stream), mLogic(*this, *this, *this, kFlavour) {}

CR220CameraWin::~CR220CameraWin() {
  delete mParam;
  delete mPersonalFnc;
}

void CR220CameraWin::FinishCreateSelf() {
  LDialogBox::FinishCreateSelf();
  mLogic.FinishCreate(kFirstPanelLinks, kSecondPanelLinks);
  // OK and Cancel must exist as closing buttons.
  RequireClosingButtons(*this, {kAlertOK, kAlertCancel});
  // Built after the logic is linked; a window that cannot be built throws out of FinishCreateSelf.
  mParam = BuildHidden<CR220ParamWin>(kParamWinID, this);
  mPersonalFnc = BuildHidden<CR220PersonalFncWin>(kPersonalFncWinID, this);
  mWhiteBalance = BuildHidden<CR220WhiteBalanceWin>(kWhiteBalanceWinID, this);
}

UInt32 CR220CameraWin::SetUpCameraDialog(void* table, void*) {
  // A null table answers 98 without reading anything.
  if (table == nullptr) return kResultNoTableForWindow;
  return mLogic.ReadCamera(static_cast<older::Table*>(table));
}

void CR220CameraWin::ListenToMessage(MessageT message, void* ioParam) {
  if (message == FOUR_CHAR_CODE("Bpfn")) {
    DoPersonalFnc();
  } else if (message == FOUR_CHAR_CODE("Bdev")) {
    DoDevelopingParam();
  } else if (message == FOUR_CHAR_CODE("Bwbd")) {
    DoCustomWhiteBalance();
  } else if (!mLogic.ListenToMessage(message)) {
    LDialogBox::ListenToMessage(message, ioParam);
  }
}

void CR220CameraWin::DoPersonalFnc() {
  // A nonzero status ends the run through the logic, and the window stays hidden.
  if (UInt32 status = mPersonalFnc->InitializeData(true)) {
    mLogic.Fail(status);
    return;
  }
  // The tab index is reset before the window is shown.
  mPersonalFnc->SetInitializeTabIndex();
  Bring(*mPersonalFnc);
}

void CR220CameraWin::DoDevelopingParam() {
  if (UInt32 status = mParam->InitializeData()) {
    mLogic.Fail(status);
    return;
  }
  Bring(*mParam);
}

void CR220CameraWin::DoCustomWhiteBalance() {
  // The read's own status is not passed on: any failure ends the run with kResultException.
  if (mWhiteBalance->InitializeData() != 0) {
    mLogic.Fail(kResultException);
    return;
  }
  Bring(*mWhiteBalance);
}

void CR220CameraWin::SpendTime(const EventRecord&) { mLogic.SpendTime(); }

}  // namespace setui::r220
