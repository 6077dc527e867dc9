/*
 * Window that maps keyboard shortcuts to its default and cancel buttons, named by pane IDs read
 * from the stream. Return or Enter without Command presses the default button. Escape, or
 * Command-period, presses the cancel button. A key that finds no usable button goes on to LWindow.
 */
#include "LDialogBox.h"

#include "Controls.h"
#include "LControl.h"
#include "LStream.h"

namespace {

constexpr unsigned char kReturnChar = 0x0D;
constexpr unsigned char kEnterChar = 0x03;
constexpr unsigned char kEscapeChar = 0x1B;

}  // namespace

LDialogBox::LDialogBox(const SWindowInfo& info, LCommander* superCommander) : LWindow(info, superCommander) {}

LDialogBox::LDialogBox(LStream* stream) : LWindow(stream) { *stream >> mDefaultButtonID >> mCancelButtonID; }

bool LDialogBox::ClickButton(PaneIDT buttonID) {
  if (buttonID == PaneIDT_Undefined) return false;
  LControl* button = dynamic_cast<LControl*>(FindPaneByID(buttonID));
  // A pane that is not a control, or is hidden or disabled, is not clicked, and the key falls
  // through.
  if (button == nullptr || !button->IsVisible() || !button->IsEnabled()) return false;
  // The click goes through SimulateHotSpotClick, so the button broadcasts as if clicked.
  button->SimulateHotSpotClick(kControlButtonPart);
  return true;
}

bool LDialogBox::HandleKeyPress(const EventRecord& keyEvent) {
  unsigned char character = UInt8(keyEvent.message & charCodeMask);
  bool command = (keyEvent.modifiers & cmdKey) != 0;
  if (!command && (character == kReturnChar || character == kEnterChar)) {
    if (ClickButton(mDefaultButtonID)) return true;
  } else if ((!command && character == kEscapeChar) || (command && character == '.')) {
    if (ClickButton(mCancelButtonID)) return true;
  }
  return LWindow::HandleKeyPress(keyEvent);
}

void LDialogBox::ListenToMessage(MessageT message, void* ioParam) {
  static_cast<void>(message);
  static_cast<void>(ioParam);
}
