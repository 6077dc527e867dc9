// The personal-function page's pfd files: 'Bopn' loads one into the page,
// 'Bsvn' saves the page into a file named in the save dialog, 'Bsva' saves
// it again into the current file. A file refused on reading changes
// nothing, not even which file is current.
#include <cctype>
#include <string>

#include "LControl.h"
#include "Resources.h"
#include "UDesktop.h"
#include "platform/PascalString.h"
#include "setui/newer/MainDialog.h"
#include "setui/newer/PFnViewCtl.h"
#include "setui/newer/SettingUIFlag.h"

namespace setui::newer {
namespace {

constexpr OSType kPFnFileType = FOUR_CHAR_CODE(".PFD");
constexpr ResIDT kDefaultNameSTR = 313;
constexpr SInt16 kItemNotThisPlugInsFile = 19;
constexpr SInt16 kItemNotRead = 25;
constexpr SInt16 kItemNotWritten = 26;
constexpr char kExtension[] = "pfd";

bool HasPFnExtension(const std::string& name) {
  // Only the text after the last period counts: "a.b.PfD" matches after lowering, "a" has no
  // extension.
  const std::size_t period = name.rfind('.');
  if (period == std::string::npos) return false;
  std::string extension = name.substr(period + 1);
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension == kExtension;
}

Boolean PFnFileFilter(AEDesc* item, void* info, void*, NavFilterModes filterMode) {
  // The open dialog shows files of the .PFD type or with the pfd extension.
  return ShowsInOpenDialog(item, info, filterMode, kPFnFileType, kExtension);
}

}  // namespace

void CPFnViewCtl::OnOpenFile() {
  std::optional<FSSpec> chosen = AskOpenFile(mOpenStart, PFnFileFilter);
  // A cancelled dialog leaves the page as it was.
  if (!chosen) return;
  const UInt32 status = mSetting->ReadPFDFile(*chosen, mTable);
  if (status != 0) {
    // kPFnFileInvalid means the file does not fit this page; any other failure means it could not
    // be read.
    ShowAlert(status == kPFnFileInvalid ? kItemNotThisPlugInsFile : kItemNotRead);
    return;
  }
  mCurrentFile = *chosen;
  SetDataToUI();
  // A loaded file marks the page changed against the camera, so Apply comes on.
  SetChanged(true);
  if (mModel == PFnModel::kW12) {
    mWindow->SetFlag(kPFnOpenFileFlag, 1);
    mWindow->SetFlag(kPFnEditFileFlag, 0);
  } else {
    mHasFile = true;
    mFileShown = true;
  }
  ChangeUI();
}

void CPFnViewCtl::OnSave() {
  Str255 defaultName;
  GetIndString(defaultName, kDefaultNameSTR, 1);
  // On cancel nothing is written, but the window is still brought back below.
  if (std::optional<FSSpec> named = AskSaveFile(mLastLocation, nullptr, kPFnFileType, 0, defaultName)) {
    // The chosen file becomes current before the write, whether or not the write works.
    mCurrentFile = *named;
    GetDataFromUI();
    if (mSetting->WritePFDFile(mCurrentFile, mTable) != 0) {
      ShowAlert(kItemNotWritten);
    } else {
      const std::string name = platform::pascalToString(mCurrentFile.name);
      if (!HasPFnExtension(name)) {
        FSSpec renamed = mCurrentFile;
        // Example: a file saved as "Mine" is renamed "Mine.pfd"; if the rename fails the file
        // keeps its name and stays current.
        platform::setPascal(renamed.name, name + ".pfd");
        if (FSpRename(&mCurrentFile, renamed.name) == noErr) {
          mCurrentFile = renamed;
          mLastLocation.file = renamed;
        }
      }
      FileSaved();
    }
  }
  UDesktop::SelectDeskWindow(mWindow);
}

void CPFnViewCtl::OnSaveAs() {
  GetDataFromUI();
  // Writes into the current file without asking; StatusSaveAsButton only enables this command once
  // there is a file.
  if (mSetting->WritePFDFile(mCurrentFile, mTable) != 0) {
    ShowAlert(kItemNotWritten);
    return;
  }
  FileSaved();
}

void CPFnViewCtl::FileSaved() {
  if (mModel == PFnModel::kW12) {
    mWindow->SetFlag(kPFnOpenFileFlag, 1);
    mWindow->SetFlag(kPFnEditFileFlag, 0);
  } else {
    mFileShown = true;
    mHasFile = true;
  }
  ChangeUI();
}

void CPFnViewCtl::StatusSaveAsButton() {
  // setui_w12 enables Save As only after an edit to an opened or saved file; setui_r230 once any
  // file was opened or saved.
  const bool on = mModel == PFnModel::kW12 ? mWindow->GetFlag(kPFnEditFileFlag) != 0 : mHasFile;
  if (on) {
    mSaveAs->Enable();
  } else {
    mSaveAs->Disable();
  }
}

}  // namespace setui::newer
