/*
 * Runs the personal-function page: it finds the page's panes, keeps the UI table mTable, and turns
 * page messages into reads and writes of the camera through PFnSetting, resets, and file commands.
 * setui_w12 binds its panes in the constructor, setui_r230 only in InitializeData after creating
 * the setting, so InitializeData must run before handlers that touch panes. Whether the page has
 * changed lives in a window flag; setui_w12 also keeps its file state in window flags, setui_r230
 * in mHasFile and mFileShown. ChangeUI is the common tail: it updates Apply and Save As, reads the
 * controls back into mTable and rewrites the summary.
 */
#include "setui/newer/PFnViewCtl.h"

#include <algorithm>

#include "LCheckBox.h"
#include "LMultiPanelView.h"
#include "LPopupButton.h"
#include "LRadioButton.h"
#include "LStaticText.h"
#include "LStdPopupMenu.h"
#include "LTextEditView.h"
#include "Resources.h"
#include "setui/common/DamagedResource.h"
#include "setui/common/ErrorAlerts.h"
#include "setui/common/FindPane.h"
#include "setui/common/LinkedControls.h"
#include "setui/common/OrvaEditText.h"
#include "setui/newer/MainDialog.h"
#include "setui/newer/PFnWhiteBalanceItems.h"
#include "setui/newer/SettingUIFlag.h"

namespace setui::newer {
namespace {

constexpr PaneIDT kSubPanelsID = FOUR_CHAR_CODE("Pmpv");
constexpr PaneIDT kSubPanelChooserID = FOUR_CHAR_CODE("PPop");
constexpr PaneIDT kSummaryID = FOUR_CHAR_CODE("Ptev");
// Alert item shown when the camera's data break the rules.
constexpr SInt16 kItemInvalidData = 24;

}  // namespace

CPFnViewCtl::CPFnViewCtl(MainDialog* window, PFnModel model)
    : LCommander(ThrowIfNil_(window)), mWindow(window), mModel(model) {
  if (mModel == PFnModel::kW12) BindPanes();
}

CPFnViewCtl::~CPFnViewCtl() = default;

void CPFnViewCtl::BindPanes() {
  mSubPanels = FindPane<LMultiPanelView>(mWindow, kSubPanelsID);
  mSubPanelChooser = FindPane<LPopupButton>(mWindow, kSubPanelChooserID);
  // The sub-panel switches before the page hears of it.
  mSubPanelChooser->AddListener(mSubPanels);
  mSubPanelChooser->AddListener(this);
  // Creates every panel up front so LinkControls and MakeUIControl can find panes on panels not
  // yet shown.
  mSubPanels->CreateAllPanels();
  // Panels are numbered from 1; the pane ID of each panel serves as the resource ID of its linked
  // controls.
  for (UInt16 k = 1; k <= mSubPanels->GetPanelCount(); ++k) {
    if (LView* panel = mSubPanels->GetPanel(k)) {
      LinkControls(this, panel, static_cast<ResIDT>(panel->GetPaneID()));
    }
  }
  MakeUIControl();
  // mBound gates Suspend, Resume and the range checks of functions 20 and 23, which use panes
  // found here.
  mBound = true;
}

void CPFnViewCtl::MakeUIControl() {
  // Cleared first so binding again does not add duplicates.
  mFunctions.clear();
  for (const PFnFunctionPanes& panes : PFnPagePanes(mModel)) {
    // panes points into the static table of PFnPagePanes, so it stays valid.
    BoundFunction bound{&panes, FindPane<LCheckBox>(mWindow, PFnBoxID(panes.function))};
    // A box's states are 0 to 2: setting that range then keeps its value,
    // so nothing is broadcast before the page is bound.
    RequireIntact(bound.box->GetMinValue() == 0 && bound.box->GetValue() <= 2);
    bound.box->SetMaxValue(2);
    bound.box->AddListener(this);
    for (std::size_t k = 0; k < panes.count; ++k) {
      const PaneIDT id = panes.subs[k];
      // Radio buttons are not stored but looked up by ID through RadioButton each time; zero IDs,
      // as in setui_w12's function 19, get no control.
      if (id == 0 || panes.kind == PFnControlKind::kRadioButtons) continue;
      switch (panes.kind) {
        case PFnControlKind::kCheckBoxes:
          bound.subs[k] = FindPane<LCheckBox>(mWindow, id);
          break;
        case PFnControlKind::kNumbers:
          bound.subs[k] = FindPane<OrvaEditText>(mWindow, id);
          break;
        default:
          bound.subs[k] =
              id == kPFnWhiteBalancePopup ? FindPane<LStdPopupMenu>(mWindow, id) : FindPane<LPopupButton>(mWindow, id);
          break;
      }
    }
    for (std::size_t k = 0; k < kPFnMostSubValues; ++k) {
      // All label slots are bound, including those past count, such as function 23's unit labels.
      if (panes.labels[k] != 0) bound.labels[k] = FindPane<LStaticText>(mWindow, panes.labels[k]);
    }
    mFunctions.push_back(bound);
  }
  mWhiteBalance = FindPane<LStdPopupMenu>(mWindow, kPFnWhiteBalancePopup);
  mSummary = FindPane<LTextEditView>(mWindow, kSummaryID);
  // The Save As control's pane ID is the msg_SaveAs message ID.
  mSaveAs = FindPane<LControl>(mWindow, msg_SaveAs);
}

void CPFnViewCtl::InitializeData() {
  std::function<void()> reportInvalid;
  // setui_r230 alerts on invalid camera data through PFnSetting's callback; setui_w12 alerts
  // itself in DoGetPersonalFunction.
  if (mModel == PFnModel::kR230) reportInvalid = [this] { ShowAlert(kItemInvalidData); };
  mSetting = std::make_unique<PFnSetting>(PFnDriver::Of(mWindow->GetDriver()), mModel, std::move(reportInvalid));
  if (mModel == PFnModel::kR230) BindPanes();
  // The table gets its numbers, counts and types before the camera's values are read into it.
  InitializeStructData();
  DoGetPersonalFunction();
  // Takes the camera's values as the first fallback for the range checks of functions 5, 20 and
  // 23.
  KeepLastGoodValues();
}

void CPFnViewCtl::InitializeStructData() {
  // Zeroes every record, so states and values are 0 before counts and types come from the pane
  // table.
  mTable = {};
  for (UInt16 n = 0; n < kPFnItems; ++n) mTable[n].number = n;
  for (const PFnFunctionPanes& panes : PFnPagePanes(mModel)) {
    mTable[panes.function].count = panes.count;
    mTable[panes.function].type = static_cast<UInt16>(panes.kind);
  }
}

void CPFnViewCtl::KeepLastGoodValues() {
  // Snapshots for PFn5Rule, CheckPFn20Data and CheckPFn23Data to restore.
  mLastPFn5 = {mTable[5].values[0], mTable[5].values[1]};
  mLastPFn20 = mTable[20].values[0];
  mLastPFn23 = {mTable[23].values[0], mTable[23].values[1], mTable[23].values[2]};
}

void CPFnViewCtl::OnReset() {
  InitializeStructData();
  for (const PFnFunctionPanes& panes : PFnPagePanes(mModel)) {
    // Copies count reset values; Plain functions with count 0 copy nothing. States stay 0 from
    // InitializeStructData, so every box is off.
    std::copy_n(panes.afterReset.begin(), panes.count, mTable[panes.function].values);
  }
  SetDataToUI();
  SetChanged(true);
  if (mModel == PFnModel::kW12) {
    // setui_w12 forgets the open file; setui_r230 only stops showing the file name.
    mWindow->SetFlag(kPFnOpenFileFlag, 0);
    mWindow->SetFlag(kPFnEditFileFlag, 0);
  } else {
    mFileShown = false;
  }
  ChangeUI();
}

void CPFnViewCtl::OnGetSetting() {
  // Reuses the reset to clear the page before the read, so functions the camera does not fill keep
  // reset values.
  OnReset();
  // setui_r230 clears the change mark before the read, so an invalid read leaves it set; setui_w12
  // clears it afterwards, whatever the read returned.
  if (mModel == PFnModel::kR230) SetChanged(false);
  DoGetPersonalFunction();
  SetDataToUI();
  if (mModel == PFnModel::kW12) {
    SetChanged(false);
    mWindow->SetFlag(kPFnOpenFileFlag, 0);
    mWindow->SetFlag(kPFnEditFileFlag, 0);
  }
  ChangeUI();
}

void CPFnViewCtl::DoGetPersonalFunction() {
  const UInt32 status = mSetting->GetPersonalFunction(mTable);
  if (status == 0) {
    if (mModel == PFnModel::kW12) SetChanged(false);
  } else if (status == kPFnInvalidCameraData) {
    if (mModel == PFnModel::kW12) ShowAlert(kItemInvalidData);
    SetChanged(true);
  } else {
    CommunicationError(status);
  }
}

void CPFnViewCtl::DoSetPersonalFunction() {
  GetDataFromUI();
  const UInt32 status = mSetting->SetPersonalFunction(mTable);
  if (status == 0) {
    if (mModel == PFnModel::kW12) SetChanged(false);
  } else if (status == kPFnInvalidCameraData && mModel == PFnModel::kW12) {
    ShowAlert(kItemInvalidData);
    SetChanged(true);
  } else {
    CommunicationError(status);
  }
}

void CPFnViewCtl::DoApply() {
  DoSetPersonalFunction();
  // setui_r230 clears the change mark after any write; setui_w12 clears it in
  // DoSetPersonalFunction only on success.
  if (mModel == PFnModel::kR230) SetChanged(false);
  ChangeUI();
}

void CPFnViewCtl::ListenToMessage(MessageT message, void*) {
  switch (message) {
    case msg_GetSetting:
      OnGetSetting();
      return;
    case msg_Reset:
      OnReset();
      return;
    case msg_OpenFile:
      OnOpenFile();
      return;
    case msg_Save:
      OnSave();
      return;
    case msg_SaveAs:
      OnSaveAs();
      return;
    case MainDialog::msg_PageControl:
      // A page switch only refreshes the controls from mTable; it marks nothing changed.
      SetDataToUI();
      return;
    default:
      break;
  }
  if (const BoundFunction* function = FunctionOfMessage(message)) {
    const UInt16 n = function->panes->function;
    // A box applies its function's rule; so do the option boxes of 1 and 2
    // and the pop-ups of 5, whose rules look at them.
    if (message == PFnBoxID(n) || n == 1 || n == 2 || n == 5) ApplyRule(*function, message);
    // These flags tell CheckPFn20Data and CheckPFn23Data that a field was touched and must be
    // checked.
    if (n == 20) mWindow->SetFlag(kPFn20ChangeFlag, 1);
    if (n == 23) mWindow->SetFlag(kPFn23ChangeFlag, 1);
  }
  if (!MarksChange(message)) return;
  SetChanged(true);
  if (mModel == PFnModel::kW12) {
    // On setui_w12 an edit after a file was opened or saved sets the edit flag, which turns on
    // Save As.
    if (mWindow->GetFlag(kPFnOpenFileFlag) != 0) mWindow->SetFlag(kPFnEditFileFlag, 1);
  } else {
    mFileShown = false;
  }
  ChangeUI();
}

// setui_w12 counts every message but its own commands as a change;
// setui_r230 only those of its controls.
bool CPFnViewCtl::MarksChange(MessageT message) const {
  // msg_SubPanel comes from the sub-panel chooser and only switches panels.
  if (mModel == PFnModel::kW12) return message != ::msg_BroadcasterDied && message != msg_SubPanel;
  return FunctionOfMessage(message) != nullptr;
}

void CPFnViewCtl::ChangeUI() {
  mWindow->StatusApplyButton(Changed());
  StatusSaveAsButton();
  // Controls are read back into mTable before the summary is rebuilt from them.
  GetDataFromUI();
  TextOutToCombination();
}

void CPFnViewCtl::Suspend() {
  // The guard keeps setui_r230 from using mWhiteBalance before InitializeData binds it.
  if (mBound) mWhiteBalance->Disable();
}

void CPFnViewCtl::Resume() {
  // The pop-up comes back only when function 25's box is 1 or 2.
  if (mBound && IsActive(Function(25))) mWhiteBalance->Enable();
}

void CPFnViewCtl::Finalize() { mSetting.reset(); }

UInt32 CPFnViewCtl::CheckPFn25_ForWhiteBalance() const {
  const UInt16 value = PFnWhiteBalanceValueOf(mWhiteBalance->GetValue(), mRegisteredRegisters);
  // Stored values 10 to 12 give 1 to 3, e.g. 11 gives 2; any other value gives 0.
  return value >= 10 && value <= 12 ? value - 9u : 0u;
}

UInt32 CPFnViewCtl::SetPFn25_ForWhiteBalance() {
  // Refreshes from the camera, reads the controls, sets function 25's seventh value to 1 and
  // writes; on success the page is read again to show what the camera holds. The caller gets the
  // write's status.
  OnGetSetting();
  GetDataFromUI();
  mTable[25].values[6] = 1;
  const UInt32 status = mSetting->SetPersonalFunction(mTable);
  if (status == 0) OnGetSetting();
  return status;
}

void CPFnViewCtl::CheckWhiteBalanceData() {
  mRegisteredRegisters = mWindow->CheckWhiteBalanceData();
  ChangePFn25_WhiteBalanceItems();
}

void CPFnViewCtl::ChangePFn25_WhiteBalanceItems() {
  constexpr ResIDT kRegisterNames = 802;
  // Removes every item after the fixed ones, always deleting the first extra position.
  while (mWhiteBalance->CountMenuItems() > kPFnWhiteBalanceFixedItems) {
    mWhiteBalance->DeleteMenuItem(kPFnWhiteBalanceFixedItems + 1);
  }
  for (SInt16 r = 1; r <= 3; ++r) {
    // Bit r - 1 marks register r: a mask of 0b101 appends the names of registers 1 and 3.
    if ((mRegisteredRegisters & (1u << (r - 1))) == 0) continue;
    Str255 caption;
    GetIndString(caption, kRegisterNames, r);
    mWhiteBalance->AppendMenuItem(caption);
  }
  // The highest item is the fixed items plus one per registered register.
  mWhiteBalance->SetMaxValue(kPFnWhiteBalanceFixedItems + PFnRegisteredCount(mRegisteredRegisters));
  // A stored register that is not registered shows no item.
  mWhiteBalance->SetMinValue(0);
}

bool CPFnViewCtl::Changed() const { return mWindow->GetFlag(kPFnChangeFlag) != 0; }

void CPFnViewCtl::SetChanged(bool changed) { mWindow->SetFlag(kPFnChangeFlag, changed ? 1 : 0); }

void CPFnViewCtl::ShowAlert(SInt16 item) { ShowMessageAlert<NewerAlerts>(item, this); }

void CPFnViewCtl::CommunicationError(UInt32 status) {
  // The status becomes the window's result before the quit command closes it.
  SetResult(status);
  ObeyCommand(cmd_Quit, nullptr);
}

void CPFnViewCtl::SetResult(UInt32 status) { mWindow->SetResult(status); }

}  // namespace setui::newer
