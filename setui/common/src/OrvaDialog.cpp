/*
 * PutAlertText sets a pane's text when the window has that pane. RunAlert first checks an
 * LDialogBox's default and cancel buttons against endings, then runs the dialog until it returns
 * one of those messages.
 */
#include "setui/common/OrvaDialog.h"

#include <algorithm>

#include "LDialogBox.h"
#include "setui/common/LinkedControls.h"

namespace setui {

void PutAlertText(LWindow* dialog, PaneIDT paneID, ConstStringPtr text) {
  if (LPane* pane = dialog->FindPaneByID(paneID)) pane->SetDescriptor(text);
}

MessageT RunAlert(StDialogHandler& handler, std::initializer_list<MessageT> endings) {
  if (auto* box = dynamic_cast<LDialogBox*>(handler.GetDialog())) RequireClosingButtons(*box, endings);
  for (;;) {
    const MessageT message = handler.DoDialog();
    if (std::find(endings.begin(), endings.end(), message) != endings.end()) return message;
  }
}

}  // namespace setui
