// setui_r220's personal-function window (PPob 600, class 'PFnc'): built
// hidden with the main camera window and shown on its personal-function
// button. It reads the camera's personal-function block, shows the 32
// functions as control groups on the pages of a multi-panel view with
// their summary on the last page, loads and saves pfd files (header pair
// 1, 1) and writes the block back on Apply or OK. Closing hides it.
#pragma once

#include <optional>
#include <vector>

#include "LDialogBox.h"
#include "URegistrar.h"
#include "setui/common/PluginOpenDialog.h"
#include "setui/older/WindowDriver.h"
#include "setui/older/PFnWindowParts.h"
#include "setui/older/R220PFnData.h"

class LMultiPanelView;
class LPushButton;
class LTextEditView;

namespace setui {
class OrvaEditText;
}

namespace setui::r220 {

inline constexpr ResIDT kPersonalFncWinID = 600;
// The names of the PC white-balance registers, appended to 'P25g'.
inline constexpr ResIDT kWhiteBalanceRegisterNames = 800;

// What a file operation answers besides 0: the person was told (an alert
// was shown) and the run goes on.
constexpr UInt32 kPFnFileTold = 32;
// No driver table.
constexpr UInt32 kPFnNoTable = 98;

class CR220PersonalFncWin : public LDialogBox {
 public:
  static constexpr ClassIDT class_ID = FOUR_CHAR_CODE("PFnc");

  CR220PersonalFncWin(LStream* stream, older::WindowDriver driver);

  // Reads the white-balance registers (when asked) and the block and shows
  // them: 0, or the status of the failure (the caller ends the run).
  UInt32 InitializeData(bool readWhiteBalance);
  // Forgets the current file and the last location and shows page 1.
  void SetInitializeTabIndex();

  void ListenToMessage(MessageT message, void* ioParam) override;
  bool HandleKeyPress(const EventRecord& keyEvent) override;
  void ClickInContent(const EventRecord& event) override;
  void Suspend() override;
  void Resume() override;

  // Loads a pfd file into the items: 0, or kPFnFileTold after its alert
  // (the items as they were).
  UInt32 Open(const FSSpec& file);
  // Writes the items to a pfd file: 0, kPFnFileTold after its alert (the
  // current file and the flags as they were), or the summary's status.
  UInt32 Save(const FSSpec& file);
  // The open dialog shows folders, files of type '.PFD' and names ending
  // in ".pfd" in any case.
  static Boolean PFnFileFilter(AEDesc* item, void* info, void* callBackUD, NavFilterModes filterMode);

  const PFnItems& GetItems() const { return mItems; }
  bool IsChanged() const { return mChanged; }
  std::optional<FSSpec> GetCurrentFile() const;

 protected:
  void FinishCreateSelf() override;

 private:
  // The camera.
  UInt32 OnGetWhiteBalanceParameters();
  UInt32 OnGetPersonalFunctionEx(std::vector<UInt8>& block);
  UInt32 OnSetPersonalFunctionEX(std::vector<UInt8>& block);
  bool WriteToCamera();
  // The items written into a copy of the camera's block: 0 or 96.
  UInt32 SetSendData(std::vector<UInt8>& block) const;
  void InitializePopupMenu_PF25();
  void CommunicationError(UInt32 status);

  // The items and their controls.
  void TakeRestoreValues();
  void SetValueToControl();
  bool Filter_PF5(MessageT message);
  void Changed();
  void Status_ApplyButton();
  void Status_SaveAsButton();
  UInt32 CombinationTextOut();
  UInt32 DoPageControl();

  // The buttons.
  void DoGetSet();
  void DoReset();
  void DoApply();
  void DoOK();
  void DoOpen();
  void DoSave();
  void DoSaveAs();
  void Hide_();

  void Alert(SInt16 item);

  older::WindowDriver mDriver;
  PFnItems mItems;
  std::vector<UInt8> mBlock;
  PFnLayout mTable{};
  LMultiPanelView* mPanels = nullptr;
  LTextEditView* mSummary = nullptr;
  OrvaEditText* mFn20 = nullptr;
  OrvaEditText* mFn23[3] = {};
  LPushButton* mApply = nullptr;
  LPushButton* mSave = nullptr;
  bool mChanged = false;
  bool mFileShown = false;
  bool mHasFile = false;
  FSSpec mFile{};
  RememberedFile mLastLocation;
  bool mReadOnly = false;
  bool mShowingItems = false;  // SetValueToControl is at work
};

// Registers the window and the classes of its panes; each window built
// takes the driver kDriverOf answers.
template <older::WindowDriver (*kDriverOf)()>
void RegisterR220PersonalFncWin() {
  RegisterPFnWindowPanes();
  URegistrar::RegisterClass(CR220PersonalFncWin::class_ID, [](LStream* stream) -> LStreamable* {
    return new CR220PersonalFncWin(stream, kDriverOf());
  });
}

}  // namespace setui::r220
