// The confirmation window of a newer editor dialog: the dialog's Set shows
// it with the values about to be written and the set (or matrix) they
// belong to; its own Set has the dialog write that set (the confirmed flag
// is set only while it does), Cancel and the window's close command hide
// it. The dialog creates it once and keeps it; its layout is modal, so the
// dialog behind cannot switch sets while it asks.
#pragma once

#include "LDialogBox.h"
#include "setui/common/LinkedControls.h"

namespace setui::newer {

template <typename Dialog>
class CEditorConfirmation : public LDialogBox {
 public:
  static constexpr MessageT msg_Set = FOUR_CHAR_CODE("setM");
  static constexpr MessageT msg_Cancel = FOUR_CHAR_CODE("cclM");

  explicit CEditorConfirmation(LStream* stream) : LDialogBox(stream) {}

  // The dialog it confirms for (null: ignored).
  void StartUp(Dialog* dialog) {
    if (dialog != nullptr) mDialog = dialog;
  }
  // Fills its texts from the dialog: 0, else the status to end the run with.
  virtual UInt32 InitializeData() = 0;
  bool CheckOK() const { return mConfirmed; }
  // The set whose values it shows, kept from when it was filled.
  void ConfirmSubject(UInt32 subject) { mSubject = subject; }
  UInt32 Subject() const { return mSubject; }

  void ListenToMessage(MessageT message, void*) override {
    if (message == msg_Cancel) {
      Hide();
    } else if (message == msg_Set) {
      DoApplyToCamera();
    }
  }
  void DoClose() override { Hide(); }

 protected:
  void FinishCreateSelf() override {
    LDialogBox::FinishCreateSelf();
    LinkBroadcasters(this, this, ResIDT(GetPaneID()));
  }
  Dialog* GetDialog() const { return mDialog; }

 private:
  // A failed write has ended the run already (the dialog's DoApply); the
  // confirmation then stays on show.
  void DoApplyToCamera() {
    if (mDialog == nullptr) return;
    mConfirmed = true;
    UInt32 status = mDialog->DoApply();
    mConfirmed = false;
    if (status == 0) Hide();
  }

  Dialog* mDialog = nullptr;
  bool mConfirmed = false;
  UInt32 mSubject = 0;
};

}  // namespace setui::newer
