// A dialog box: a window whose default button answers Return and Enter and
// whose cancel button answers Escape and Command-period.
#pragma once

#include "LListener.h"
#include "LWindow.h"

class LDialogBox : public LWindow, public LListener {
 public:
  static constexpr ClassIDT class_ID = FOUR_CHAR_CODE("dlog");

  LDialogBox(const SWindowInfo& info, LCommander* superCommander);
  // LWindow's record, then the default and cancel button IDs (s32 each; 0:
  // none).
  explicit LDialogBox(LStream* stream);

  PaneIDT GetDefaultButtonID() const { return mDefaultButtonID; }
  PaneIDT GetCancelButtonID() const { return mCancelButtonID; }
  void SetDefaultButton(PaneIDT buttonID) { mDefaultButtonID = buttonID; }
  void SetCancelButton(PaneIDT buttonID) { mCancelButtonID = buttonID; }

  bool HandleKeyPress(const EventRecord& keyEvent) override;
  // Messages are its own classes' to handle; the box ignores them.
  void ListenToMessage(MessageT message, void* ioParam) override;

 private:
  bool ClickButton(PaneIDT buttonID);

  PaneIDT mDefaultButtonID = PaneIDT_Undefined;
  PaneIDT mCancelButtonID = PaneIDT_Undefined;
};
