// setui_r220's personal-function window's pfd files: the open and save
// dialogs, loading a file's functions whole or not at all, and writing one.
#include "LPushButton.h"
#include "Resources.h"
#include "platform/PascalString.h"
#include "setui/common/PersonalFunctionFile.h"
#include "setui/older/PFnFileNames.h"
#include "setui/older/R220PersonalFncWin.h"

namespace setui::r220 {
namespace {

constexpr ResIDT kSavePrompt = 313;
constexpr SInt16 kItemNotAPFnFile = 19;
constexpr SInt16 kItemUnreadable = 25;

}  // namespace

Boolean CR220PersonalFncWin::PFnFileFilter(AEDesc* item, void* info, void*, NavFilterModes filterMode) {
  return ShowsInOpenDialog(item, info, filterMode, kPFnFileType, kPFnExtension);
}

void CR220PersonalFncWin::DoOpen() {
  std::optional<FSSpec> file = AskOpenFile(mLastLocation, PFnFileFilter);
  if (!file) return;
  // Open shows its own alerts and returns kPFnFileTold for them, so only other nonzero statuses,
  // such as one from CombinationTextOut, reach CommunicationError.
  const UInt32 status = Open(*file);
  if (status == kPFnFileTold) return;
  if (status != 0) {
    CommunicationError(status);
    return;
  }
  // A loaded file marks the window changed; a read-only file keeps Save disabled, while a writable
  // one lets the Save As state decide the button.
  mChanged = true;
  if (mReadOnly) {
    mSave->Disable();
  } else {
    Status_SaveAsButton();
  }
  Status_ApplyButton();
}

UInt32 CR220PersonalFncWin::Open(const FSSpec& file) {
  PFnFileBlock read;
  const UInt32 status = ReadPFnFile(file, kPFnFileR220, PFnValueWidths::kByType, &read);
  // An I/O failure gets its own alert before anything is parsed; every other bad status is refused
  // below with the not-a-file alert.
  if (status == kPFnFileIOFailed) {
    Alert(kItemUnreadable);
    return kPFnFileTold;
  }
  // Parsed into fresh items: a file refused leaves the window as it was.
  PFnItems items = mItems;
  SetDefaultData(items);
  unsigned invalid = 0;
  if (status != kPFnFileOK || CheckDataSize_PF(read.block) != 0 ||
      InitializeClassData(read.block, read.layout, PFnSource::kFile, items, &invalid) != 0) {
    Alert(kItemNotAPFnFile);
    mChanged = false;
    return kPFnFileTold;
  }
  // InitializeClassData counts the entries it could not take; each gets an unreadable alert, but
  // the file is still accepted.
  for (unsigned i = 0; i < invalid; ++i) Alert(kItemUnreadable);
  // Writability is judged per file and decides mReadOnly, which DoOpen then uses to keep Save
  // disabled.
  mReadOnly = !IsWritableFile(file);
  mItems = std::move(items);
  mHasFile = true;
  mFile = file;
  TakeRestoreValues();
  SetValueToControl();
  mChanged = true;
  mFileShown = true;
  return CombinationTextOut();
}

void CR220PersonalFncWin::DoSave() {
  // Without a file there is nothing to save to, so the status stays 0 and Save As asks for one.
  const UInt32 status = mHasFile ? Save(mFile) : 0;
  if (!mHasFile) {
    DoSaveAs();
  } else if (status != 0 && status != kPFnFileTold) {
    CommunicationError(status);
  }
  Activate();
}

void CR220PersonalFncWin::DoSaveAs() {
  Str255 prompt;
  GetIndString(prompt, kSavePrompt, 1);
  if (std::optional<FSSpec> file = AskSaveFile(mLastLocation, prompt, kPFnFileType, kPFnFileCreator)) {
    const UInt32 status = Save(*file);
    if (status == 0) {
      // If renaming gives a new spec, mFile and the next dialog's starting place follow it;
      // otherwise Save has already stored the chosen spec.
      if (std::optional<FSSpec> renamed = RenameToPfd(*file)) {
        mFile = *renamed;
        mLastLocation.file = *renamed;
      }
      Status_SaveAsButton();
    } else if (status != kPFnFileTold) {
      CommunicationError(status);
    }
  }
  Activate();
}

UInt32 CR220PersonalFncWin::Save(const FSSpec& file) {
  std::vector<UInt8> block;
  // A packing or writing failure gets one alert and returns kPFnFileTold, so callers show nothing
  // more.
  if (SetSendData(block) != 0 ||
      WritePFnFile(file, kPFnFileR220, PFnValueWidths::kByType, block, mTable, kPFnFileType, kPFnFileCreator) != kPFnFileOK) {
    Alert(kItemUnreadable);
    return kPFnFileTold;
  }
  // Only a successful write makes this the window's file and clears read-only.
  mHasFile = true;
  mFile = file;
  mReadOnly = false;
  mFileShown = true;
  return CombinationTextOut();
}

}  // namespace setui::r220
