/*
 * Edits the camera's development-parameter sets 1 to kDevelopSets. mSets holds each set's defined,
 * in-camera and modified flags and its five pop-up items. SetUp reads the personal functions and
 * every set. SettingWindow rebuilds the tabs from the defined flags and shows the chosen set's
 * items. Pop-up changes go into the chosen set and mark it modified. Write opens the confirmation
 * window, whose Write calls DoSetToCamera to write the set and read it back. The add-set window
 * chooses among the undefined sets. A failed driver call goes through Failed, which alerts and
 * quits.
 */
#include "setui/older/R210DevelopmentParamWin.h"

#include "Controls.h"
#include "LControl.h"
#include "LException.h"
#include "LPageController.h"
#include "LPopupButton.h"
#include "LPushButton.h"
#include "LStaticText.h"
#include "LTextColumn.h"
#include "Resources.h"
#include "UDesktop.h"
#include "platform/PascalString.h"
#include "setui/common/ErrorAlerts.h"
#include "setui/common/FindPane.h"
#include "setui/common/LinkedControls.h"
#include "setui/common/OrvaDialog.h"
#include "setui/common/RecordDriver.h"
#include "setui/common/SummaryText.h"
#include "setui/older/PFnSettingRecord.h"
#include "setui/older/ReturnKeyClick.h"
#include "setui/older/UsrGammaTableWin.h"

namespace setui::r210 {
namespace {

// The set names as indexed strings, the index being the set number.
constexpr ResIDT kSetNames = 304;
constexpr SInt16 kItemNoUserCurve = 4;
constexpr SInt16 kItemSetSelectedByPF25 = 6;
constexpr SInt16 kItemUnwrittenSet = 7;
constexpr SInt16 kItemDeleteSet = 8;
constexpr SInt16 kItemInvalidParameter = 9;
constexpr SInt16 kItemNoSets = 15;
// The five pop-ups have pane IDs 220 to 224, in kFields order.
constexpr PaneIDT kFirstPopup = 220;
// Confirmation text k is pane 1000 + k. Pane 1000 holds the set name and panes 1001 to 1005 hold
// the pop-ups' item texts.
constexpr PaneIDT kFirstConfirmationText = 1000;
// Personal function 25's processing-parameter code in the record, and the
// code of the standard parameters.
constexpr std::size_t kPF25Develop = 21;
constexpr UInt16 kStandardParameters = 1;

using Record = camlink::dsDEVELOP_PARAM_SETTING;

// A pop-up of a set's field: the item shown for a camera value is
// `offset` + value (or `offset` - value when `reversed`), the value
// written for an item the inverse; values outside low to high show the
// item of `fallback`.
struct DevelopField {
  UInt32 Record::*field;
  SInt32 offset;
  bool reversed;
  UInt32 low;
  UInt32 high;
  UInt32 fallback;

  bool Accepts(UInt32 value) const { return value >= low && value <= high; }
  // For edge frequency (offset 6, reversed), value 1 gives item 5 and value 5 gives item 1. For
  // fine (offset -5), value 6 gives item 1 and value 10 gives item 5.
  UInt32 ItemOf(UInt32 value) const { return UInt32(reversed ? offset - SInt32(value) : offset + SInt32(value)); }
  // The inverse of ItemOf, e.g. fine item 3 gives 3 + 5 = 8, and edge-frequency item 2 gives 6 - 2
  // = 4.
  UInt32 ValueOf(UInt32 item) const { return UInt32(reversed ? offset - SInt32(item) : SInt32(item) - offset); }
};
// Pop-ups 220 (tone curve) to 224 (normal).
constexpr DevelopField kFields[] = {
    {&Record::toneCurve, 1, false, 0, 3, 0},    {&Record::intensity, 1, false, 0, 5, 0},
    {&Record::edgeFrequency, 6, true, 1, 5, 3}, {&Record::fine, -5, false, 6, 10, 8},
    {&Record::normal, 0, false, 1, 5, 3},
};
// A new set: the standard curve, intensity 0, edge frequency 3, fine 8, normal 3.
constexpr Record kNewSet = {0, 1, 0, 0, 3, 3, 8};

bool IsSet(UInt32 set) { return set >= 1 && set <= kDevelopSets; }

std::string SetName(UInt32 set) {
  Str255 name;
  GetIndString(name, kSetNames, SInt16(set));
  return platform::pascalToString(name);
}

// Shows the window and brings it to the front.
void Bring(LWindow& window) {
  window.Show();
  UDesktop::SelectDeskWindow(&window);
}

// A window that is not of the expected class is deleted before the throw, so it does not stay in
// the window list.
template <typename Window>
Window* BuildCompanion(ResIDT id, LCommander* owner) {
  LWindow* window = LWindow::CreateWindow(id, owner);
  auto* companion = dynamic_cast<Window*>(window);
  if (companion == nullptr) {
    delete window;
    Throw_(err_NilPointer);
  }
  return companion;
}

}  // namespace

void RegisterDevelopmentParamWindowPanes() {
  RegisterClass_(LPageController);
  RegisterClass_(LTextColumn);
  RegisterClass_(CSelectAddSetWin);
  RegisterClass_(ConfirmWin);
}

CDevelopmentParamWin::CDevelopmentParamWin(LStream* stream, older::WindowDriver driver)
    : LWindow(stream), mDriver(std::move(driver)) {}

// The companion windows are built with this window as their commander. The confirmation and
// add-set windows are given this window as their owner.
void CDevelopmentParamWin::FinishCreateSelf() {
  LWindow::FinishCreateSelf();
  LinkBroadcasters(this, this, ResIDT(GetPaneID()));
  mTabs = FindPane<LPageController>(this, FOUR_CHAR_CODE("Dpcl"));
  mTabs->AddListener(this);
  mClose = FindClosingButton(this, FOUR_CHAR_CODE("Bclo"), {FOUR_CHAR_CODE("Bclo")});
  mText = FindPane<LStaticText>(this, FOUR_CHAR_CODE("TEXT"));
  mView = FindPane<LView>(this, FOUR_CHAR_CODE("Dvie"));
  mToneCurve = BuildCompanion<older::CUsrGammaTableWin>(older::kUsrGammaTableWinID, this);
  mToneCurve->SetUp();
  mConfirmation = BuildCompanion<ConfirmWin>(kConfirmWinID, this);
  mConfirmation->SetUp(this);
  mAddSet = BuildCompanion<CSelectAddSetWin>(kSelectAddSetWinID, this);
  mAddSet->SetUp(this);
}

// The no-sets text is installed before the reads, ready for when no set is defined. A false return
// means a read failed and Failed has already alerted and quit. Otherwise the window opens on its
// first tab.
bool CDevelopmentParamWin::SetUp() {
  Str255 text;
  GetIndString(text, kR210MessagesSTR, kItemNoSets);
  mText->SetDescriptor(text);
  if (OnGetPersonalFunctionSetting() != 0) return false;
  for (UInt32 set = 1; set <= kDevelopSets; ++set) {
    if (OnGetDevelopParam(set) != 0) return false;
  }
  SettingWindow(1);
  return true;
}

// The camera ------------------------------------------------------------

UInt32 CDevelopmentParamWin::Failed(UInt32 status) {
  if (mDriver.setResult) mDriver.setResult(status);
  ShowMessageAlert<OlderAlerts>(kItemCommunicationError, this, kR210MessagesSTR);
  ProcessCommand(cmd_Quit);
  return status;
}

// A missing read of the personal functions is skipped: the window then
// keeps a record of no set chosen.
UInt32 CDevelopmentParamWin::OnGetPersonalFunctionSetting() {
  // The record is cleared first, so a failed or skipped read leaves it empty.
  mPersonalFunctions = camlink::dsPERSONAL_FUNCTION_SETTING{};
  if (mDriver.table == nullptr) return Failed(kResultNoTable);
  if (mDriver.table->getPersonalFunctionSetting == nullptr) return 0;
  camlink::dsPERSONAL_FUNCTION_SETTING record = EmptyPFnSetting();
  if (UInt32 status = mDriver.table->getPersonalFunctionSetting(sizeof record, &record)) return Failed(status);
  mPersonalFunctions = record;
  return 0;
}

UInt32 CDevelopmentParamWin::OnSetPersonalFunctionSetting() {
  if (mDriver.table == nullptr) return Failed(kResultNoTable);
  if (UInt32 status = SetPFnSetting(*mDriver.table, mPersonalFunctions)) return Failed(status);
  return 0;
}

// The entry is reset first. A set the camera does not mark valid (bValid other than 1) stays
// undefined and gets no tab. Each field's value becomes its pop-up item through ItemOf.
UInt32 CDevelopmentParamWin::OnGetDevelopParam(UInt32 set) {
  mSets[set] = DevelopSetEntry{};
  if (mDriver.table == nullptr) return Failed(kResultNoTable);
  Record record{};
  record.setNumber = set;
  if (UInt32 status = CallSizedRecord(mDriver.table->getDevelopParamSetting, nullptr, sizeof record, &record)) {
    return Failed(status);
  }
  if (record.bValid != 1) return 0;
  DevelopSetEntry& entry = mSets[set];
  entry.setNumber = set;
  entry.defined = true;
  entry.inCamera = true;
  for (std::size_t i = 0; i < std::size(kFields); ++i) {
    const DevelopField& field = kFields[i];
    UInt32 value = record.*field.field;
    // A value outside its range shows the replacement, and the set then
    // differs from the camera's.
    if (!field.Accepts(value)) {
      value = field.fallback;
      ShowMessageAlert<OlderAlerts>(kItemInvalidParameter, this, kR210MessagesSTR);
      entry.modified = true;
    }
    entry.items[i] = field.ItemOf(value);
  }
  return 0;
}

// bValid comes from the defined flag, so a deleted set is written as invalid. Each item goes back
// to its value through ValueOf.
UInt32 CDevelopmentParamWin::OnSetDevelopParam(UInt32 set) {
  if (mDriver.table == nullptr) return Failed(kResultNoTable);
  const DevelopSetEntry& entry = mSets[set];
  Record record{};
  record.setNumber = set;
  record.bValid = entry.defined ? 1 : 0;
  for (std::size_t i = 0; i < std::size(kFields); ++i) record.*kFields[i].field = kFields[i].ValueOf(entry.items[i]);
  if (UInt32 status = CallSizedRecord(mDriver.table->setDevelopParamSetting, nullptr, sizeof record, &record)) {
    return Failed(status);
  }
  return 0;
}

// Tabs and pop-ups --------------------------------------------------------

SInt32 CDevelopmentParamWin::GetIndexForSet() const {
  // Returns -1 when there are no sets or the tab is out of range. Otherwise maps the tab to its
  // set. For example, with sets 2 and 4 defined, tab 2 gives set 4.
  const SInt32 tab = mTabs->GetValue();
  if (!mHasSets || tab < 1 || tab > SInt32(kDevelopSets)) return -1;
  const UInt32 set = mTabTable[std::size_t(tab - 1)];
  return set != 0 ? SInt32(set) : -1;
}

// i is one-based. For example, with sets 1 and 3 undefined, i = 2 gives set 3.
SInt32 CDevelopmentParamWin::GetIndexFromRestTable(UInt16 i) const {
  return i >= 1 && i <= kDevelopSets ? SInt32(mAddList[i - 1]) : -1;
}

// Listening stops while the tab and pop-ups are set from code, so those changes do not come back
// as edits. For example, after deleting the third of three tabs, a requested tab 3 becomes tab 2.
void CDevelopmentParamWin::SettingWindow(UInt32 tab) {
  StopListening();
  SetTabInPcl();
  // After the last tab went, the tab before it is shown.
  tab = std::min<UInt32>(tab, mTabs->GetPageCount());
  mTabs->SetValue(SInt32(tab));
  if (SInt32 set = GetIndexForSet(); set > 0) SetPopupValue(UInt32(set));
  StartListening();
  SetControlStatus();
}

// Defined sets fill mTabTable in set order and undefined ones fill mAddList. When no set is
// defined, the tabs and view are hidden and only the no-sets text shows. mCanAdd is only cleared
// here, when every set is defined.
void CDevelopmentParamWin::SetTabInPcl() {
  mTabTable = {};
  mAddList = {};
  mUndefinedCount = 0;
  std::size_t tabs = 0;
  for (UInt32 set = 1; set <= kDevelopSets; ++set) {
    if (mSets[set].defined) {
      mTabTable[tabs++] = set;
    } else {
      mAddList[mUndefinedCount++] = set;
    }
  }
  mTabs->RemoveAllPageButtons();
  mHasSets = tabs > 0;
  if (!mHasSets) {
    mTabs->Hide();
    mView->Hide();
    mText->Show();
    return;
  }
  if (tabs == kDevelopSets) mCanAdd = false;
  for (std::size_t t = 0; t < tabs; ++t) mTabs->AddPageButton(SetName(mTabTable[t]));
  mTabs->Show();
  mView->Show();
  mText->Hide();
}

void CDevelopmentParamWin::SetPopupValue(UInt32 set) {
  for (std::size_t i = 0; i < std::size(kFields); ++i) {
    FindPane<LPane>(this, kFirstPopup + PaneIDT(i))->SetValue(SInt32(mSets[set].items[i]));
  }
}

// Write is enabled only for a chosen set that has been modified. Delete needs at least one set,
// and Add follows mCanAdd.
void CDevelopmentParamWin::SetControlStatus() {
  auto enable = [this](const char(&id)[5], bool enabled) {
    LControl* button = FindPane<LControl>(this, FOUR_CHAR_CODE(id));
    if (enabled) {
      button->Enable();
    } else {
      button->Disable();
    }
  };
  const SInt32 set = GetIndexForSet();
  enable("Bset", set > 0 && mSets[UInt32(set)].modified);
  enable("Bdel", mHasSets);
  enable("Badd", mCanAdd);
}

// Only messages 220 to 224 are handled. A pop-up changed with no set chosen is not recorded.
void CDevelopmentParamWin::GetValueFromPopupButton(MessageT message) {
  if (message < MessageT(kFirstPopup) || message >= MessageT(kFirstPopup + std::size(kFields))) return;
  const SInt32 set = GetIndexForSet();
  if (set < 1) return;
  LPane* popup = FindPane<LPane>(this, PaneIDT(message));
  const std::size_t field = std::size_t(message - kFirstPopup);
  // Only a curve the camera holds may be chosen.
  if (field == 0 && popup->GetValue() == 2 && mToneCurve->GetGmtBValid() != 1) {
    ShowMessageAlert<OlderAlerts>(kItemNoUserCurve, this, kR210MessagesSTR);
    StopListening();
    popup->SetValue(1);
    StartListening();
    return;
  }
  mSets[UInt32(set)].items[field] = UInt32(popup->GetValue());
  mSets[UInt32(set)].modified = true;
}

// The set becomes defined with kNewSet's values, each converted through ItemOf as a camera read
// would be.
void CDevelopmentParamWin::GetNewSetsData(UInt32 set) {
  if (!IsSet(set)) return;
  DevelopSetEntry& entry = mSets[set];
  entry = DevelopSetEntry{set, true, true, false, {}};
  for (std::size_t i = 0; i < std::size(kFields); ++i) entry.items[i] = kFields[i].ItemOf(kNewSet.*kFields[i].field);
}

// Leaves the texts untouched when no set is chosen.
void CDevelopmentParamWin::GetShowData(DevelopTexts& text) {
  const SInt32 set = GetIndexForSet();
  if (set < 1) return;
  text[0] = SetName(UInt32(set));
  for (std::size_t i = 0; i < std::size(kFields); ++i) {
    Str255 item{};
    FindPane<LPopupButton>(this, kFirstPopup + PaneIDT(i))->GetCurrentMenuItemText(item);
    text[i + 1] = platform::pascalToString(item);
  }
}

// Messages ------------------------------------------------------------

void CDevelopmentParamWin::ListenToMessage(MessageT message, void* ioParam) {
  // Every message is offered to the pop-ups first, so a pop-up change also reaches
  // SetControlStatus below.
  GetValueFromPopupButton(message);
  switch (message) {
    case FOUR_CHAR_CODE("Dpcl"):
      if (SInt32 set = GetIndexForSet(); set > 0) {
        StopListening();
        SetPopupValue(UInt32(set));
        StartListening();
      }
      break;
    case FOUR_CHAR_CODE("Bgmt"):
      DoOpenGammaTable();
      break;
    case FOUR_CHAR_CODE("Bset"):
      DoSetAtCamera();
      break;
    case FOUR_CHAR_CODE("Badd"):
      DoAddSet();
      break;
    case FOUR_CHAR_CODE("Bdel"):
      DoDeleteSet();
      break;
    case FOUR_CHAR_CODE("Bclo"):
      DoCloseDialog();
      // Returns rather than breaks, so SetControlStatus is skipped after the window closes.
      return;
    default:
      // Negative messages are commands and go up the commander chain.
      if (message < 0 && GetSuperCommander() != nullptr) ProcessCommand(CommandT(message), ioParam);
      break;
  }
  SetControlStatus();
}

bool CDevelopmentParamWin::HandleKeyPress(const EventRecord& keyEvent) {
  if (IsReturnOrEnter(keyEvent)) {
    // Return or Enter acts as a click on the close button.
    mClose->SimulateHotSpotClick(kControlButtonPart);
    return true;
  }
  return LWindow::HandleKeyPress(keyEvent);
}

// The pop-ups are enabled only while the window is active.
void CDevelopmentParamWin::Activate() {
  for (std::size_t i = 0; i < std::size(kFields); ++i) FindPane<LPane>(this, kFirstPopup + PaneIDT(i))->Enable();
  LWindow::Activate();
}

void CDevelopmentParamWin::Deactivate() {
  for (std::size_t i = 0; i < std::size(kFields); ++i) FindPane<LPane>(this, kFirstPopup + PaneIDT(i))->Disable();
  LWindow::Deactivate();
}

// The buttons ---------------------------------------------------------

void CDevelopmentParamWin::DoOpenGammaTable() {
  mToneCurve->SetUp();
  Bring(*mToneCurve);
}

void CDevelopmentParamWin::DoSetAtCamera() {
  mConfirmation->SetStaticText();
  Bring(*mConfirmation);
}

// The tab is kept so the same tab stays shown after the rebuild. Reading the set back resets its
// entry, which clears the modified flag. If either call fails, Failed has already quit.
void CDevelopmentParamWin::DoSetToCamera() {
  const SInt32 set = GetIndexForSet();
  if (set < 1) return;
  const SInt32 tab = mTabs->GetValue();
  if (OnSetDevelopParam(UInt32(set)) != 0 || OnGetDevelopParam(UInt32(set)) != 0) return;
  SettingWindow(UInt32(tab));
}

// With one undefined set, it is added directly and adding then stops. With more, the add-set
// window lists them.
void CDevelopmentParamWin::DoAddSet() {
  if (mUndefinedCount == 0) return;
  const UInt32 set = mAddList[0];
  if (mUndefinedCount == 1) {
    mCanAdd = false;
    GetNewSetsData(set);
    SettingWindow(set);
    return;
  }
  mAddSet->SetShowData(mAddList);
  Bring(*mAddSet);
}

MessageT CDevelopmentParamWin::AskQuestion(SInt16 item, const std::string& argument) {
  Str255 format;
  GetIndString(format, kR210MessagesSTR, item);
  Str255 text;
  platform::setPascal(text, FormatSummary(platform::pascalToString(format), {std::string_view(argument)}));
  return COrvaDialog<OlderAlerts>::ShowAlert(text, kAlertQuestion, this);
}

// Personal function 25 names a set by bit, e.g. set 1 is 2 and set 3 is 8. Returns 1 when it does
// not select this set, and 3 when the person cancels. Returns 2 when it was switched to the
// standard parameters in the window's record, which the caller must write.
UInt32 CDevelopmentParamWin::CheckPF25(UInt32 set) {
  const UInt16 code = UInt16(1u << set);
  if (mPersonalFunctions.optionB[kPF25Develop] != code) return 1;
  if (AskQuestion(kItemSetSelectedByPF25) == kAlertCancel) return 3;
  mPersonalFunctions.optionB[kPF25Develop] = kStandardParameters;
  return 2;
}

// A set defined only in the window is just forgotten. A set in the camera first passes the
// personal-function check. Case 2 writes and rereads the functions without the delete question,
// because the function-25 question already stood for it. The set is then written as invalid and
// read back. SettingWindow clamps the kept tab.
void CDevelopmentParamWin::DoDeleteSet() {
  const SInt32 found = GetIndexForSet();
  if (found < 1) return;
  const UInt32 set = UInt32(found);
  const UInt32 tab = UInt32(mTabs->GetValue());
  DevelopSetEntry& entry = mSets[set];
  if (entry.inCamera && entry.defined) {
    switch (CheckPF25(set)) {
      case 2:
        if (OnSetPersonalFunctionSetting() != 0 || OnGetPersonalFunctionSetting() != 0) return;
        break;
      case 1:
        if (AskQuestion(kItemDeleteSet, SetName(set)) == kAlertCancel) return;
        break;
      default:
        return;
    }
    entry.defined = entry.inCamera = entry.modified = false;
    if (OnSetDevelopParam(set) != 0 || OnGetDevelopParam(set) != 0) return;
  } else {
    entry.defined = entry.inCamera = entry.modified = false;
  }
  mCanAdd = true;
  SettingWindow(tab);
}

// One question covers all modified sets. Cancel keeps the window open.
void CDevelopmentParamWin::DoCloseDialog() {
  for (UInt32 set = 1; set <= kDevelopSets; ++set) {
    if (!mSets[set].modified) continue;
    if (AskQuestion(kItemUnwrittenSet) == kAlertCancel) return;
    break;
  }
  DoClose();
}

// The add-set window ----------------------------------------------------

CSelectAddSetWin::CSelectAddSetWin(LStream* stream) : LWindow(stream) {}

void CSelectAddSetWin::FinishCreateSelf() {
  LWindow::FinishCreateSelf();
  LinkBroadcasters(this, this, ResIDT(GetPaneID()));
  mRows = FindPane<LTextColumn>(this, FOUR_CHAR_CODE("Tadd"));
  mRows->AddListener(this);
}

// Old rows are removed, then one row is appended per undefined set name. Nothing is left selected,
// so OK starts disabled.
void CSelectAddSetWin::SetShowData(const SetList& list) {
  mList = list;
  TableIndexT rows = 0;
  TableIndexT cols = 0;
  mRows->GetTableSize(rows, cols);
  if (rows > 0) mRows->RemoveRows(rows, 1, false);
  for (UInt16 i = 1; mOwner != nullptr && i <= mOwner->GetRestSetCount(); ++i) {
    const SInt32 set = mOwner->GetIndexFromRestTable(i);
    if (set < 1) break;
    Str255 name;
    GetIndString(name, kSetNames, SInt16(set));
    mRows->GetTableSize(rows, cols);
    mRows->InsertRows(1, rows, name, name[0] + 1, true);
  }
  mRows->UnselectAllCells();
  DoSelect();
}

void CSelectAddSetWin::DoSelect() {
  const TableIndexT row = mRows->GetSelectedCell().row;
  // OK is enabled only while a row is selected.
  mOK = row >= 1 && row <= kDevelopSets;
  ControlOKButton();
}

void CSelectAddSetWin::ControlOKButton() {
  LControl* ok = FindPane<LControl>(this, FOUR_CHAR_CODE("B_ok"));
  if (mOK) {
    ok->Enable();
  } else {
    ok->Disable();
  }
}

// The new set's tab: the first, unless the one set defined before comes
// before it.
void CSelectAddSetWin::DoButtonOk() {
  // Only the previously defined set is looked for when just one was defined before. For example,
  // with only set 3 defined, choosing set 1 opens tab 1 and choosing set 4 opens tab 2.
  const TableIndexT row = mRows->GetSelectedCell().row;
  if (mOwner == nullptr || row < 1 || row > kDevelopSets) return;
  const UInt32 set = mList[row - 1];
  const bool oneBefore = mOwner->GetRestSetCount() == kDevelopSets - 1;
  UInt32 definedBefore = 0;
  for (UInt32 s = 1; s <= kDevelopSets && oneBefore; ++s) {
    if (mOwner->GetSetEntry(s).defined) definedBefore = s;
  }
  mOwner->GetNewSetsData(set);
  mOwner->SettingWindow(definedBefore == 0 || set < definedBefore ? 1 : 2);
  Hide();
}

void CSelectAddSetWin::ListenToMessage(MessageT message, void* ioParam) {
  switch (message) {
    case FOUR_CHAR_CODE("Tadd"):
      DoSelect();
      break;
    case FOUR_CHAR_CODE("B_ok"):
      DoButtonOk();
      break;
    case FOUR_CHAR_CODE("Bccl"):
      Hide();
      break;
    default:
      if (message < 0 && GetSuperCommander() != nullptr) ProcessCommand(CommandT(message), ioParam);
      break;
  }
}

bool CSelectAddSetWin::HandleKeyPress(const EventRecord& keyEvent) {
  // Return or Enter acts as a click on Cancel.
  return ClickOnReturn(*this, FOUR_CHAR_CODE("Bccl"), keyEvent) || LWindow::HandleKeyPress(keyEvent);
}

// The confirmation ------------------------------------------------------

ConfirmWin::ConfirmWin(LStream* stream) : LWindow(stream) {}

void ConfirmWin::FinishCreateSelf() {
  LWindow::FinishCreateSelf();
  LinkBroadcasters(this, this, ResIDT(GetPaneID()));
}

// Fills panes 1000 and up with the owner's set name and pop-up texts.
void ConfirmWin::SetStaticText() {
  if (mOwner == nullptr) return;
  DevelopTexts texts;
  mOwner->GetShowData(texts);
  for (std::size_t k = 0; k < texts.size(); ++k) {
    Str255 text;
    platform::setPascal(text, texts[k]);
    FindPane<LStaticText>(this, kFirstConfirmationText + PaneIDT(k))->SetDescriptor(text);
  }
}

void ConfirmWin::ListenToMessage(MessageT message, void* ioParam) {
  switch (message) {
    case FOUR_CHAR_CODE("Bset"):
      // The set is written through the owner before this window hides, whether or not the write
      // succeeds.
      if (mOwner != nullptr) mOwner->DoSetToCamera();
      Hide();
      break;
    case FOUR_CHAR_CODE("Bccl"):
      Hide();
      break;
    default:
      if (message < 0 && GetSuperCommander() != nullptr) ProcessCommand(CommandT(message), ioParam);
      break;
  }
}

bool ConfirmWin::HandleKeyPress(const EventRecord& keyEvent) {
  return ClickOnReturn(*this, FOUR_CHAR_CODE("Bccl"), keyEvent) || LWindow::HandleKeyPress(keyEvent);
}

}  // namespace setui::r210
