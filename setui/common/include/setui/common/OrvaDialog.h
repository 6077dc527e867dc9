// The plug-ins' alerts: an alert view (PPob 130 to 133) run through a
// dialog handler until one of its buttons ends it. Texts are Pascal strings
// put into the panes 'Msg1' and 'Msg2'; NULL leaves a pane as the resource
// has it. Each generation has its own version:
//   NewerAlerts  an alert ID outside 130...133 shows alert 131 with an error
//                text instead; the one-text alert shows and selects itself
//   OlderAlerts  every ID as given; the alert view shows itself (its PPob
//                makes it visible), and the second text goes in only with
//                the first
#pragma once

#include <initializer_list>

#include "LException.h"
#include "LWindow.h"
#include "StDialogHandler.h"

namespace setui {

constexpr MessageT kAlertOK = msg_OK;          // OK or Yes
constexpr MessageT kAlertCancel = msg_Cancel;  // Cancel
constexpr MessageT kAlertNo = FOUR_CHAR_CODE("B_no");
constexpr ResIDT kAlertConfirmTwoTexts = 130;
constexpr ResIDT kAlertMessage = 131;
constexpr ResIDT kAlertQuestion = 132;
constexpr ResIDT kAlertWhiteBalance = 133;

struct NewerAlerts {
  static constexpr bool kChecksAlertID = true;
  static constexpr bool kShowsItself = true;
  static constexpr bool kSecondTextNeedsFirst = false;
};

struct OlderAlerts {
  static constexpr bool kChecksAlertID = false;
  static constexpr bool kShowsItself = false;
  static constexpr bool kSecondTextNeedsFirst = true;
};

// Puts `text` into the dialog's pane `paneID` when both exist.
void PutAlertText(LWindow* dialog, PaneIDT paneID, ConstStringPtr text);
// Runs the handler until it hears one of `endings`; answers that message.
// The dialog's default and cancel buttons must each answer with one of them
// ('strB', LinkedControls.h): else no click could end it.
MessageT RunAlert(StDialogHandler& handler, std::initializer_list<MessageT> endings);

template <typename Generation>
class COrvaDialog {
 public:
  // Answers 900, 901 or 'B_no'.
  static MessageT ShowAlert(ConstStringPtr text, ResIDT alertID, LCommander* superCommander) {
    static const unsigned char kInvalidID[] =
        "\x17"
        "ERROR!!!! INVALID_WinID";
    if (Generation::kChecksAlertID && (alertID < kAlertConfirmTwoTexts || alertID > kAlertWhiteBalance)) {
      alertID = kAlertMessage;
      text = kInvalidID;
    }
    StDialogHandler handler(alertID, superCommander);
    LWindow* dialog = ThrowIfNil_(handler.GetDialog());
    if (text != nullptr) PutAlertText(dialog, FOUR_CHAR_CODE("Msg1"), text);
    if (Generation::kShowsItself) {
      dialog->Show();
      dialog->Select();
    }
    return RunAlert(handler, {kAlertOK, kAlertCancel, kAlertNo});
  }

  // Answers 900 or 901.
  static MessageT ShowAlert(ConstStringPtr text1, ConstStringPtr text2, ResIDT alertID, LCommander* superCommander) {
    StDialogHandler handler(alertID, superCommander);
    LWindow* dialog = ThrowIfNil_(handler.GetDialog());
    if (text1 != nullptr) PutAlertText(dialog, FOUR_CHAR_CODE("Msg1"), text1);
    if (text2 != nullptr && (text1 != nullptr || !Generation::kSecondTextNeedsFirst)) {
      PutAlertText(dialog, FOUR_CHAR_CODE("Msg2"), text2);
    }
    return RunAlert(handler, {kAlertOK, kAlertCancel});
  }
};

}  // namespace setui
