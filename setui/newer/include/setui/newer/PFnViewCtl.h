// Page 2 of the newer main dialog, the personal functions (setui_w12's
// CPFnViewCtl, setui_r230's CR230PFViewCtl). The page is no pane: it is a
// commander under the main dialog that binds itself to the panes of panel 2
// and its sub-panels (chosen by the pop-up 'PPop'), keeps one UI record per
// personal function, reads and writes the camera's block through its data
// object, keeps the rules between the controls and the range checks,
// summarises the page in its text view and loads and saves pfd files.
//
// Change flags: "changed" (Apply), PF20 and PF23 changed are the dialog's
// flags 4, 7 and 8 in both plug-ins; setui_w12's file flags are the
// dialog's 5 (a file was loaded or saved) and 6 (changed since), setui_r230
// keeps its own has-file and file-shown.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "Files.h"
#include "LCommander.h"
#include "LListener.h"
#include "setui/common/PluginOpenDialog.h"
#include "setui/newer/PFnPagePanes.h"
#include "setui/newer/PFnSetting.h"
#include "setui/newer/WhiteBalanceUser.h"

class LCheckBox;
class LControl;
class LMultiPanelView;
class LPane;
class LPopupButton;
class LStdPopupMenu;
class LTextEditView;

namespace setui::newer {

class MainDialog;

class CPFnViewCtl : public LListener, public LCommander, public WhiteBalanceUser {
 public:
  static constexpr MessageT msg_GetSetting = FOUR_CHAR_CODE("Bget");
  static constexpr MessageT msg_Reset = FOUR_CHAR_CODE("Brst");
  static constexpr MessageT msg_OpenFile = FOUR_CHAR_CODE("Bopn");
  static constexpr MessageT msg_Save = FOUR_CHAR_CODE("Bsvn");
  static constexpr MessageT msg_SaveAs = FOUR_CHAR_CODE("Bsva");
  static constexpr MessageT msg_SubPanel = FOUR_CHAR_CODE("PFnM");

  // setui_w12 binds its panes here (a missing one throws 'nilP'),
  // setui_r230 in InitializeData.
  CPFnViewCtl(MainDialog* window, PFnModel model);
  ~CPFnViewCtl() override;

  // Makes the data object and reads the camera; a failed read ends the run.
  void InitializeData();
  void ListenToMessage(MessageT message, void* ioParam) override;

  // Writes the page to the camera (Apply, OK).
  void DoApply();
  // Range checks of functions 20 and 23, at a click in the dialog. They,
  // Suspend and Resume do nothing before the page has bound its panes
  // (setui_r230 binds them only when it reads the camera).
  void CheckPFn20Data();
  void CheckPFn23Data();
  void Suspend();
  void Resume();
  void Finalize();

  // The PC white-balance register (1 to 3) that function 25's white
  // balance selects, else 0.
  UInt32 CheckPFn25_ForWhiteBalance() const override;
  // Reads the camera, sets function 25's white balance back to its first
  // item there and reads it again: the write's status.
  UInt32 SetPFn25_ForWhiteBalance() override;

  // The controls from the table (and the summary).
  void SetDataToUI();
  // The table from the controls.
  void GetDataFromUI();
  const PFnUITable& Table() const { return mTable; }

  void CommunicationError(UInt32 status);
  void SetResult(UInt32 status);

 private:
  struct BoundFunction {
    const PFnFunctionPanes* panes;
    LCheckBox* box;
    std::array<LControl*, kPFnMostSubValues> subs{};  // radio buttons are looked up
    std::array<LPane*, kPFnMostSubValues> labels{};
  };

  void BindPanes();
  void MakeUIControl();
  void InitializeStructData();
  void KeepLastGoodValues();
  void OnReset();
  void OnGetSetting();
  void DoGetPersonalFunction();
  void DoSetPersonalFunction();
  bool MarksChange(MessageT message) const;
  void ChangeUI();
  void ShowAlert(SInt16 item);

  // Control rules (PFnViewRules.cpp). `message`: the control that
  // changed; 0 when the page filled the controls.
  void ApplyRule(const BoundFunction& function, MessageT message);
  void CountedBoxesRule(const BoundFunction& function, MessageT message, SInt16& checked, SInt16 most);
  void PFn5Rule(const BoundFunction& function);
  static bool IsActive(const BoundFunction& function);
  void EnableSubControls(const BoundFunction& function, bool on);
  const BoundFunction* FunctionOfMessage(MessageT message) const;
  const BoundFunction& Function(UInt16 number) const;
  LControl* RadioButton(PaneIDT id) const;

  // White-balance coupling of function 25.
  void CheckWhiteBalanceData();
  void ChangePFn25_WhiteBalanceItems();

  // File commands (PFnViewFiles.cpp).
  void OnOpenFile();
  void OnSave();
  void OnSaveAs();
  void StatusSaveAsButton();
  void FileSaved();

  // Summary (PFnViewSummary.cpp).
  void TextOutToCombination();

  bool Changed() const;
  void SetChanged(bool changed);

  MainDialog* mWindow;
  const PFnModel mModel;
  std::unique_ptr<PFnSetting> mSetting;
  bool mBound = false;  // the panes are found
  LMultiPanelView* mSubPanels = nullptr;
  LPopupButton* mSubPanelChooser = nullptr;
  std::vector<BoundFunction> mFunctions;
  LStdPopupMenu* mWhiteBalance = nullptr;
  LTextEditView* mSummary = nullptr;
  LControl* mSaveAs = nullptr;
  UInt32 mRegisteredRegisters = 0;
  std::array<SInt32, 2> mLastPFn5{};
  SInt32 mLastPFn20 = 0;
  std::array<SInt32, 3> mLastPFn23{};
  FSSpec mCurrentFile{};
  RememberedFile mOpenStart;     // the file last chosen in the open dialog
  RememberedFile mLastLocation;  // the file last saved through the save dialog
  bool mHasFile = false;         // setui_r230
  bool mFileShown = false;       // setui_r230
  SInt16 mCheckedPFn1 = 0;
  SInt16 mCheckedPFn2 = 0;
  PFnUITable mTable{};
};

}  // namespace setui::newer
