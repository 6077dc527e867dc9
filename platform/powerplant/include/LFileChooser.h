// The framework's open dialog: Navigation Services' open dialog over a
// list of file types, with an optional object filter, starting where the
// caller says.
#pragma once

#include "LFileTypeList.h"
#include "LNavServicesDialog.h"

namespace UNavServicesDialogs {

class LFileChooser : public LNavServicesDialog {
 public:
  LFileChooser() = default;

  // Called for each item the dialog would list; false hides it.
  void SetObjectFilterProc(NavObjectFilterUPP filter) { mFilter = filter; }

  // The open dialog showing files of the listed types (an empty list: every
  // type). True when the person chose a file, false when cancelled; the
  // chosen files are then GetFileSpec's. Other failures are thrown.
  bool AskOpenFile(const LFileTypeList& fileTypes);
  // The dialog titled for choosing one file; the file comes back at once.
  bool AskChooseOneFile(const LFileTypeList& fileTypes, FSSpec& outFileSpec);

 private:
  NavObjectFilterUPP mFilter = nullptr;
};

}  // namespace UNavServicesDialogs
