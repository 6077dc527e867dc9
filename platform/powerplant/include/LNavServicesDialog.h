// What the framework's open and save dialogs share: their Navigation
// Services options, the place they start, and the person's last answer.
#pragma once

#include "Navigation.h"

namespace UNavServicesDialogs {

class LNavServicesDialog {
 public:
  LNavServicesDialog(const LNavServicesDialog&) = delete;
  LNavServicesDialog& operator=(const LNavServicesDialog&) = delete;

  // The options the next dialog runs with (Navigation Services' defaults
  // at first), for the caller to change.
  NavDialogOptions* GetDialogOptions() { return &mOptions; }
  // Where the next dialog starts: a folder (its own spec, or a spec with an
  // empty name in it), or the folder of a file; with
  // `select`, the dialog is asked to select that item. Without a location
  // (or when it no longer exists) the dialog starts in the default folder.
  void SetDefaultLocation(const FSSpec& location, bool select);
  void ClearDefaultLocation();

  // The files of the last confirmed dialog: 0 before one and after a
  // cancel.
  SInt32 GetNumberOfFiles() const;
  // The index-th file (from 1). Without an answer: err_NilPointer; an
  // index past the files: the Apple Event Manager's status.
  void GetFileSpec(SInt32 index, FSSpec& outFileSpec) const;

 protected:
  LNavServicesDialog();
  ~LNavServicesDialog();

  // NULL without a location.
  AEDesc* DefaultLocation() { return mHasLocation ? &mLocation : nullptr; }
  // The reply record for the next dialog, the last answer forgotten.
  NavReplyRecord* FreshReply();
  // Takes the dialog's status: true when confirmed, false when cancelled;
  // any other status is thrown.
  bool Confirmed(OSErr status);
  const NavReplyRecord& Reply() const { return mReply; }

 private:
  void DisposeReply();

  NavDialogOptions mOptions{};
  AEDesc mLocation{typeNull, nullptr};
  bool mHasLocation = false;
  NavReplyRecord mReply{};
  bool mHasReply = false;
};

}  // namespace UNavServicesDialogs
