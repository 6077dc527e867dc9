/*
 * Holds the state around one Navigation Services dialog: options filled with the defaults at
 * construction, an optional default location kept as an Apple event descriptor, and a reply
 * record. FreshReply hands out a cleared reply for the dialog call to fill, Confirmed reads that
 * call's status, and GetNumberOfFiles and GetFileSpec read the selection afterwards. The
 * destructor disposes of whatever reply and location are still held.
 */
#include "LNavServicesDialog.h"

#include "LException.h"

namespace UNavServicesDialogs {

LNavServicesDialog::LNavServicesDialog() { NavGetDefaultDialogOptions(&mOptions); }

LNavServicesDialog::~LNavServicesDialog() {
  DisposeReply();
  ClearDefaultLocation();
}

// Any earlier descriptor is disposed of first, so at most one is held; the select flag only sets
// or clears kNavSelectDefaultLocation in the options.
void LNavServicesDialog::SetDefaultLocation(const FSSpec& location, bool select) {
  ClearDefaultLocation();
  OSErr status = AECreateDesc(typeFSS, &location, sizeof(location), &mLocation);
  if (status != noErr) Throw_(status);
  mHasLocation = true;
  if (select) {
    mOptions.dialogOptionFlags |= kNavSelectDefaultLocation;
  } else {
    mOptions.dialogOptionFlags &= ~NavDialogOptionFlags(kNavSelectDefaultLocation);
  }
}

void LNavServicesDialog::ClearDefaultLocation() {
  if (!mHasLocation) return;
  AEDisposeDesc(&mLocation);
  mHasLocation = false;
}

SInt32 LNavServicesDialog::GetNumberOfFiles() const {
  long count = 0;
  // No reply, a reply that is not a valid record, or a failed count all read as zero files.
  if (!mHasReply || !mReply.validRecord || AECountItems(&mReply.selection, &count) != noErr) return 0;
  return SInt32(count);
}

void LNavServicesDialog::GetFileSpec(SInt32 index, FSSpec& outFileSpec) const {
  if (GetNumberOfFiles() == 0) Throw_(err_NilPointer);
  DescType type = 0;
  Size size = 0;
  OSErr status =
      AEGetNthPtr(&mReply.selection, index, typeFSS, nullptr, &type, &outFileSpec, sizeof(outFileSpec), &size);
  if (status != noErr) Throw_(status);
}

NavReplyRecord* LNavServicesDialog::FreshReply() {
  DisposeReply();
  mHasReply = true;
  return &mReply;
}

bool LNavServicesDialog::Confirmed(OSErr status) {
  // A cancel returns false without throwing and leaves the reply marked as held.
  if (status == userCanceledErr) return false;
  if (status != noErr) {
    // On any other error the reply is marked as not held before throwing, so a later DisposeReply
    // skips NavDisposeReply for it.
    mHasReply = false;
    Throw_(status);
  }
  return mReply.validRecord;
}

void LNavServicesDialog::DisposeReply() {
  if (mHasReply) NavDisposeReply(&mReply);
  // The record is reset even when none was held.
  mReply = NavReplyRecord{};
  mHasReply = false;
}

}  // namespace UNavServicesDialogs
