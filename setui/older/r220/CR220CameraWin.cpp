#include "CR220CameraWin.h"

#include "LException.h"
#include "R220Plugin.h"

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
    .getResult = [] { return App().GetResultValue(); },
    .setResult = [](UInt32 value) { App().SetResultValue(value); },
};

}  // namespace

CR220CameraWin::CR220CameraWin(LStream* stream) : LDialogBox(stream), mLogic(*this, *this, *this, kFlavour) {}

void CR220CameraWin::FinishCreateSelf() {
  LDialogBox::FinishCreateSelf();
  mLogic.FinishCreate(kFirstPanelLinks, kSecondPanelLinks);
}

UInt32 CR220CameraWin::SetUpCameraDialog(void* table, void*) {
  if (table == nullptr) return kResultNoTableForWindow;
  return mLogic.ReadCamera(static_cast<older::Table*>(table));
}

void CR220CameraWin::ListenToMessage(MessageT message, void* ioParam) {
  if (!mLogic.ListenToMessage(message)) LDialogBox::ListenToMessage(message, ioParam);
}

void CR220CameraWin::SpendTime(const EventRecord&) { mLogic.SpendTime(); }

}  // namespace setui::r220
