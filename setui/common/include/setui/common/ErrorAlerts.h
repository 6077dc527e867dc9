// The error alert a plug-in shows when its run ends with a failure: alert
// 131 with an item of STR# 300 (the older setui_r210 has none of its own;
// each of its windows shows the alert at the failing call).
#pragma once

#include "LCommander.h"
#include "Resources.h"
#include "setui/common/OrvaDialog.h"

namespace setui {

constexpr ResIDT kMessagesSTR = 300;
// setui_r210's messages.
constexpr ResIDT kR210MessagesSTR = 130;
constexpr SInt16 kItemCommunicationError = 9;
// Every plug-in's text for a main window whose layout cannot be read.
constexpr ResIDT kLayoutDamagedSTR = 140;
constexpr SInt16 kItemLayoutDamaged = 1;
// setui_r250: its error text, and the status it shows nothing for.
constexpr SInt16 kItemR250Error = 4;
constexpr UInt32 kR250SilentStatus = 193;

// Alert 131 with item `item` of the messages `list`.
template <typename Generation>
void ShowMessageAlert(SInt16 item, LCommander* superCommander, ResIDT list = kMessagesSTR) {
  Str255 text;
  GetIndString(text, list, item);
  COrvaDialog<Generation>::ShowAlert(text, kAlertMessage, superCommander);
}

// Alert 131 saying that the plug-in's window layout is damaged, shown by
// every plug-in in place of its error alert when its main window cannot be
// read from its layout.
template <typename Generation>
void ShowLayoutDamagedAlert(LCommander* superCommander) {
  ShowMessageAlert<Generation>(kItemLayoutDamaged, superCommander, kLayoutDamagedSTR);
}

// setui_w12, setui_r230 (NewerAlerts), setui_r220 (OlderAlerts).
template <typename Generation>
struct CommunicationErrorAlert {
  template <typename Application>
  static void ShowErrorDialog(Application& app) {
    ShowMessageAlert<Generation>(kItemCommunicationError, &app);
  }
};

// setui_r250: the result value is cut to its low 16 bits first, and one
// status ends the run silently.
struct R250ErrorAlert {
  template <typename Application>
  static void ShowErrorDialog(Application& app) {
    app.SetResultValue(app.GetResultValue() & 0xFFFF);
    if (app.GetResultValue() == kR250SilentStatus) return;
    ShowMessageAlert<NewerAlerts>(kItemR250Error, &app);
  }
};

// setui_r210.
struct NoErrorAlert {
  template <typename Application>
  static void ShowErrorDialog(Application&) {}
};

}  // namespace setui
