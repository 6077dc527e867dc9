// Formatting the first card: a confirmation, then the format in a progress
// dialog that shows how it ended, then the card read again.
#include "LControl.h"
#include "LException.h"
#include "Resources.h"
#include "StDialogHandler.h"
#include "setui/common/OrvaDialog.h"
#include "setui/common/VolumeList.h"
#include "setui/older/CameraWindowLogic.h"

namespace setui::older {
namespace {

// The format's status when the driver lists no card.
constexpr UInt32 kFormatNoCard = 96;

}  // namespace

void CameraWindowLogic::DoFormat() {
  Str255 question;
  Str255 warning;
  GetIndString(question, mFlavour.messages, kItemFormatQuestion);
  GetIndString(warning, mFlavour.messages, kItemFormatLosesPictures);
  if (COrvaDialog<OlderAlerts>::ShowAlert(question, warning, kAlertConfirmTwoTexts, &mWindow) == kAlertOK) {
    // A failed format has been shown in its dialog; the run goes on.
    if (FormatFirstCard() != 0) return;
  } else if (!mFlavour.readsCardAfterDeclinedFormat) {
    return;
  }
  if (UInt32 status = OnGetVols()) Fail(status);
}

UInt32 CameraWindowLogic::FormatFirstCard() {
  StDialogHandler handler(kFormatProgressDialog, &mWindow);
  LWindow* dialog = ThrowIfNil_(handler.GetDialog());
  LPane* message = ThrowIfNil_(dialog->FindPaneByID(FOUR_CHAR_CODE("Msg1")));
  LPane* done = ThrowIfNil_(dialog->FindPaneByID(FOUR_CHAR_CODE("begs")));
  Str255 text;
  GetIndString(text, mFlavour.messages, kItemFormatting);
  message->SetDescriptor(text);
  done->Disable();
  // Drawn before the driver blocks this thread.
  dialog->UpdatePort();

  VolumeBuffer buffer{};
  std::optional<VolumeEntry> card;
  UInt32 status = CallGetVols(buffer, mFlavour.formatVolumeRoom, card);
  // A card that has gone since the window read it is not formatted.
  if (status == 0) status = card ? mSlots.FormatVol(card->name) : kFormatNoCard;

  GetIndString(text, mFlavour.messages, status == 0 ? kItemFormatted : kItemFormatFailed);
  message->SetDescriptor(text);
  done->Enable();
  while (handler.DoDialog() != kAlertOK) {
  }
  return status;
}

}  // namespace setui::older
