// Runs a dialog box modally: it builds the dialog from its PPob under the
// handler, listens to its controls, and each DoDialog handles one event
// and answers the last message heard. Periodicals get no time meanwhile.
// Handlers nest: each answers only its own dialog's messages.
#pragma once

#include "LCommander.h"
#include "LEventDispatcher.h"
#include "LListener.h"

class LWindow;

class StDialogHandler : public LCommander, public LEventDispatcher, public LListener {
 public:
  // Throws err_NilPointer when the PPob is missing.
  StDialogHandler(ResIDT dialogID, LCommander* superCommander);
  // Deletes the dialog.
  ~StDialogHandler() override;

  LWindow* GetDialog() const { return mDialog; }
  // One event (or an idle pass); the message heard meanwhile, or msg_Nothing.
  MessageT DoDialog();

  void ListenToMessage(MessageT message, void* ioParam) override;

 protected:
  bool AcceptsClickIn(WindowRef macWindow) const override;

 private:
  LWindow* mDialog = nullptr;
  MessageT mMessage = msg_Nothing;
};
