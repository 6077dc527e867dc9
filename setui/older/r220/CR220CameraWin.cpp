#include "CR220CameraWin.h"

#include "LException.h"
#include "R220Plugin.h"
#include "R220WhiteBalanceWin.h"
#include "UDesktop.h"

namespace setui::r220 {
namespace {

constexpr ResIDT kFirstPanelLinks = 501;
constexpr ResIDT kSecondPanelLinks = 502;

CR220CameraApp& App() { return *ThrowIfNil_(CR220CameraApp::GetBoss()); }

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

void CR220CameraWin::FinishCreateSelf() {
  LDialogBox::FinishCreateSelf();
  mLogic.FinishCreate(kFirstPanelLinks, kSecondPanelLinks);
  LWindow* window = LWindow::CreateWindow(kWhiteBalanceWinID, this);
  mWhiteBalance = dynamic_cast<CR220WhiteBalanceWin*>(window);
  if (mWhiteBalance == nullptr) {
    delete window;
    Throw_(err_NilPointer);
  }
}

UInt32 CR220CameraWin::SetUpCameraDialog(void* table, void*) {
  if (table == nullptr) return kResultNoTableForWindow;
  return mLogic.ReadCamera(static_cast<older::Table*>(table));
}

void CR220CameraWin::ListenToMessage(MessageT message, void* ioParam) {
  if (message == FOUR_CHAR_CODE("Bwbd")) {
    DoCustomWhiteBalance();
    return;
  }
  if (!mLogic.ListenToMessage(message)) LDialogBox::ListenToMessage(message, ioParam);
}

void CR220CameraWin::DoCustomWhiteBalance() {
  if (mWhiteBalance->InitializeData() != 0) {
    mLogic.Fail(kResultException);
    return;
  }
  mWhiteBalance->Show();
  UDesktop::SelectDeskWindow(mWhiteBalance);
}

void CR220CameraWin::SpendTime(const EventRecord&) { mLogic.SpendTime(); }

}  // namespace setui::r220
