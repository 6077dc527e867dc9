// The framework's save dialog: Navigation Services' save dialog asking for
// a folder and a name, for a file of a given type and creator. The dialog
// creates nothing; the caller writes the file and then completes the save.
#pragma once

#include "LNavServicesDialog.h"

namespace UNavServicesDialogs {

class LFileDesignator : public LNavServicesDialog {
 public:
  LFileDesignator() = default;

  void SetFileType(OSType fileType) { mFileType = fileType; }
  void SetFileCreator(OSType creator) { mFileCreator = creator; }

  // The save dialog with `defaultName` (NULL: the options' name) in its
  // name field. True when the person named a file (GetFileSpec(1, ...) or
  // GetFileSpec(spec)), false when cancelled; other failures are thrown.
  bool AskDesignateFile(ConstStr255Param defaultName);
  void GetFileSpec(FSSpec& outFileSpec) const { LNavServicesDialog::GetFileSpec(1, outFileSpec); }
  using LNavServicesDialog::GetFileSpec;
  // The named file exists and the person chose to replace it.
  bool IsReplacing() const { return GetNumberOfFiles() > 0 && Reply().replacing; }
  // Tells Navigation Services the file is written.
  void CompleteSave(NavTranslationOptions howToTranslate = kNavTranslateInPlace);

 private:
  OSType mFileType = 0;
  OSType mFileCreator = 0;
};

}  // namespace UNavServicesDialogs
