/*
 * Runs the personal-function settings window for one camera model. It finds its panes and links
 * their broadcasters once the window is built. It then reads the white-balance registers, the
 * develop sets and the personal-function record through the driver's table of calls. The shared
 * item list mItems carries these values between the camera, the controls and the summary text.
 * Setup depends on the panes that FinishCreateSelf looks up, so it must run after it. mViewState
 * and the file fields decide whether the apply and save buttons are enabled and what the summary
 * says. A failed camera read or write reports its status, shows an alert and quits.
 */
#include "setui/older/R210PersonalFncWin.h"

#include <cstring>

#include "Controls.h"
#include "LCheckBoxGroupBox.h"
#include "LControl.h"
#include "LException.h"
#include "LMultiPanelView.h"
#include "LPageController.h"
#include "LPopupButton.h"
#include "LPushButton.h"
#include "LScrollerView.h"
#include "LTextEditView.h"
#include "MacWindows.h"
#include "QuickDraw.h"
#include "Resources.h"
#include "TextEdit.h"
#include "platform/PascalString.h"
#include "setui/common/ErrorAlerts.h"
#include "setui/common/IndString.h"
#include "setui/common/LinkedControls.h"
#include "setui/common/OrvaDialog.h"
#include "setui/common/OrvaEditText.h"
#include "setui/common/PaneSummaryTexts.h"
#include "setui/common/SummaryText.h"
#include "setui/common/SummaryView.h"
#include "setui/older/PFnSettingRecord.h"
#include "setui/older/PFnSummary.h"
#include "setui/older/PFnWindowParts.h"
#include "setui/older/ReturnKeyClick.h"

namespace setui::r210 {
namespace {

// The string list that Alert takes its text from, by item number; the four constants below are
// item numbers in it.
constexpr ResIDT kMessages = 130;
constexpr SInt16 kItemCommunication = 9;
constexpr SInt16 kItemFn5Range = 12;
constexpr SInt16 kItemFn20Range = 13;
constexpr SInt16 kItemFn23Range = 14;
// A pop-up's item that its value table does not hold.
constexpr UInt32 kItemBeyondTable = 96;

// Both the page controller's pane ID and the message it broadcasts on a page change, which
// ListenToMessage checks first.
constexpr MessageT kPageMessage = FOUR_CHAR_CODE("Ppct");

}  // namespace

// The item list exists before any pane does; FinishCreateSelf later matches panes to it by item
// ID.
CPersonalFncWin::CPersonalFncWin(LStream* stream, PersonalFncDriver driver)
    : LWindow(stream), mDriver(std::move(driver)), mItems(NewPFnItems()) {}

void CPersonalFncWin::FinishCreateSelf() {
  LWindow::FinishCreateSelf();
  mPanels = ThrowIfNotA_<LMultiPanelView>(FindPaneByID(FOUR_CHAR_CODE("Pmpv")));
  // Every panel is created now, so the lookups below find the panes of hidden panels as well as
  // the visible one.
  mPanels->CreateAllPanels();
  LinkBroadcasters(this, this, ResIDT(GetPaneID()));
  // Panel n links with resource kPersonalFncWinID + n; for example, panel 2 uses kPersonalFncWinID
  // + 2.
  for (UInt16 n = 1; n <= mPanels->GetPanelCount(); ++n) {
    LinkBroadcasters(this, mPanels->GetPanel(n), ResIDT(kPersonalFncWinID + n));
  }
  FindClosingButton(this, FOUR_CHAR_CODE("B_ok"), {FOUR_CHAR_CODE("B_ok")});
  FindClosingButton(this, FOUR_CHAR_CODE("Bccl"), {FOUR_CHAR_CODE("Bccl")});
  ThrowIfNotA_<LPageController>(FindPaneByID(kPageMessage))->AddListener(this);
  mSummary = ThrowIfNotA_<LTextEditView>(FindPaneByID(FOUR_CHAR_CODE("Ptev")));
  mFn20 = ThrowIfNotA_<OrvaEditText>(FindPaneByID(FOUR_CHAR_CODE("P20a")));
  for (unsigned i = 0; i < 3; ++i) {
    mFn23[i] = ThrowIfNotA_<OrvaEditText>(FindPaneByID(PFnSubItemID(PFnItemID(23), i)));
  }
  mApply = ThrowIfNotA_<LPushButton>(FindPaneByID(FOUR_CHAR_CODE("Bapp")));
  mSave = ThrowIfNotA_<LPushButton>(FindPaneByID(FOUR_CHAR_CODE("Bsva")));
  // Items with ID 0 have no pane. Items of kind none only have their control looked up. Every
  // other item must be a check-box group box that tops out at kPFnSetOff and reports to this
  // window, and each of its sub-item panes is looked up.
  for (const auto& item : mItems) {
    if (item.GetItemID() == 0) continue;
    if (item.GetItemKind() == kPFnKindNone) {
      FindPane<LControl>(this, item.GetItemID());
      continue;
    }
    auto* group = ThrowIfNotA_<LCheckBoxGroupBox>(FindPaneByID(item.GetItemID()));
    group->SetMaxValue(kPFnSetOff);
    group->AddListener(this);
    for (UInt16 i = 0; i < item.GetSmallItemCnt(); ++i) FindPane<LControl>(this, PFnSubItemID(item.GetItemID(), i));
  }
}

std::optional<FSSpec> CPersonalFncWin::GetCurrentFile() const {
  return mHasFile ? std::optional<FSSpec>(mFile) : std::nullopt;
}

// The register and set names are appended to function 25's pop-ups before the record is read.
// Defaults fill the items, and then the camera's record overwrites them. Any failure returns false
// through Failed.
bool CPersonalFncWin::Setup() {
  if (UInt32 status = OnGetWhiteBalanceParameters()) return Failed(status);
  if (UInt32 status = OnGetDevelopParam()) return Failed(status);
  SetDefaultValues(mItems);
  if (UInt32 status = OnGetPersonalFunctionSetting()) return Failed(status);
  SendPfnMessage();
  mViewState = kViewAsRead;
  ControlApplyButton();
  ControlSaveAsButton();
  CombinationTextOut();
  return true;
}

// The camera ------------------------------------------------------------

// Registers and sets answer whether they are registered (1) in the record's
// second u32, after the number asked for in the first.
template <typename Record, UInt32 Record::*kNumber, UInt32 Record::*kRegistered>
static UInt32 ReadRegistered(camlink::dslSizedRecord slot, std::array<bool, 3>& registered) {
  // Numbers 1 to 3 are asked for in turn. The first nonzero status stops the loop, and the later
  // entries of registered stay as they were.
  if (slot == nullptr) return kResultNoSlot;
  for (UInt32 number = 1; number <= 3; ++number) {
    Record record{};
    record.*kNumber = number;
    if (UInt32 status = slot(sizeof record, &record)) return status;
    // An entry counts as registered only when its flag is exactly 1.
    registered[number - 1] = record.*kRegistered == 1;
  }
  return 0;
}

// For each register the camera reports, its name is appended to function 25's white-balance
// pop-up, in order 1 to 3. For example, if only registers 1 and 3 are registered, names 1 and 3
// become the new menu items.
UInt32 CPersonalFncWin::OnGetWhiteBalanceParameters() {
  if (mDriver.table == nullptr) return kResultNoTable;
  std::array<bool, 3> registered{};
  if (UInt32 status = ReadRegistered<camlink::dsWHITE_BALANCE_PARAMS, &camlink::dsWHITE_BALANCE_PARAMS::registerNumber,
                                     &camlink::dsWHITE_BALANCE_PARAMS::registered>(
          mDriver.table->getWhiteBalanceParameters, registered)) {
    return status;
  }
  OfferWhiteBalanceRegisters(registered);
  for (SInt16 r = 1; r <= 3; ++r) {
    if (registered[r - 1]) SetPopupItems_pfn25(r, PFnSubItemID(PFnItemID(25), k25WBmode), kWhiteBalanceRegisterNames);
  }
  return 0;
}

// Works like OnGetWhiteBalanceParameters, but for processing sets, appending to function 25's
// develop pop-up.
UInt32 CPersonalFncWin::OnGetDevelopParam() {
  if (mDriver.table == nullptr) return kResultNoTable;
  std::array<bool, 3> registered{};
  if (UInt32 status = ReadRegistered<camlink::dsDEVELOP_PARAM_SETTING, &camlink::dsDEVELOP_PARAM_SETTING::setNumber,
                                     &camlink::dsDEVELOP_PARAM_SETTING::bValid>(mDriver.table->getDevelopParamSetting,
                                                                                registered)) {
    return status;
  }
  OfferProcessingSets(registered);
  for (SInt16 s = 1; s <= 3; ++s) {
    if (registered[s - 1]) SetPopupItems_pfn25(s, PFnSubItemID(PFnItemID(25), k25Develop), kDevelopSetNames);
  }
  return 0;
}

// index picks the string from list; the call throws if pane is not a pop-up button.
void CPersonalFncWin::SetPopupItems_pfn25(SInt16 index, PaneIDT pane, ResIDT list) {
  Str255 name;
  GetIndString(name, list, index);
  ThrowIfNotA_<LPopupButton>(FindPaneByID(pane))->AppendMenuItem(name);
}

// After the record fills the items, the edit fields of functions 20 and 23 keep those values as
// their old values.
UInt32 CPersonalFncWin::OnGetPersonalFunctionSetting() {
  if (mDriver.table == nullptr) return kResultNoTable;
  camlink::dsPERSONAL_FUNCTION_SETTING record{};
  if (UInt32 status = GetPFnSetting(*mDriver.table, &record)) return status;
  RecordToItems(record, mItems, &mAFModeWord);
  mFn20->SetOldValue(mItems[20].GetSmallItemState(0));
  for (UInt16 i = 0; i < 3; ++i) mFn23[i]->SetOldValue(mItems[23].GetSmallItemState(i));
  return 0;
}

// When any item cannot be put into the record, nothing is sent to the camera and kItemBeyondTable
// is returned.
UInt32 CPersonalFncWin::OnSetPersonalFunctionSetting() {
  if (mDriver.table == nullptr) return kResultNoTable;
  bool valid = true;
  const camlink::dsPERSONAL_FUNCTION_SETTING record = ItemsToRecord(mItems, mAFModeWord, &valid);
  return valid ? SetPFnSetting(*mDriver.table, record) : kItemBeyondTable;
}

// Returns false so that callers such as Setup can pass it straight on.
bool CPersonalFncWin::Failed(UInt32 status) {
  if (mDriver.setResult) mDriver.setResult(status);
  Alert(kItemCommunication);
  ProcessCommand(cmd_Quit);
  return false;
}

// The items and their controls -------------------------------------------

void CPersonalFncWin::MakeNewPfn() {
  // Every item goes back to not set and is set up again for this model; the view counts as read.
  mViewState = kViewAsRead;
  for (unsigned n = 0; n < kFunctions; ++n) {
    mItems[n].SetState(kPFnNotSet);
    SetUpPFnItem(mItems[n], OlderPlugin::kR210, n);
  }
}

void CPersonalFncWin::SendPfnMessage() {
  // The flag stays set only while the items are pushed into the controls, which is how Pfn5_Filter
  // tells those changes apart from the user's.
  mShowingItems = true;
  ShowPFnItems(*this, mItems);
  mShowingItems = false;
}

// Function 5's range is checked for the person's changes only: values the
// camera or a file gives are shown as they are.
bool CPersonalFncWin::Pfn5_Filter(MessageT message) {
  if (mShowingItems || Fn5KeepsItsRange(*this, *this, mItems, message)) return true;
  Alert(kItemFn5Range);
  return false;
}

// Only the first change after a read enables apply and redraws the summary. Any change stops the
// file name from being shown, since the items no longer match that file.
void CPersonalFncWin::Changed() {
  if (mViewState == kViewAsRead) {
    mViewState = kViewChanged;
    ControlApplyButton();
    CombinationTextOut();
  }
  mFileShown = false;
}

void CPersonalFncWin::ControlApplyButton() {
  if (mViewState == kViewAsRead) {
    mApply->Disable();
  } else {
    mApply->Enable();
  }
}

void CPersonalFncWin::ControlSaveAsButton() {
  if (mHasFile) {
    mSave->Enable();
  } else {
    mSave->Disable();
  }
}

void CPersonalFncWin::CombinationTextOut() {
  PaneSummaryTexts texts(*this);
  std::vector<std::string> lines;
  std::optional<std::string> fileName;
  // The file name appears only when a file exists and the items still match it.
  if (mFileShown && mHasFile) fileName = platform::pascalToString(mFile.name);
  OlderPFnSummary<UInt16>(OlderPlugin::kR210, mItems, texts).Lines(fileName, mViewState, lines);
  ShowSummaryLines(*this, *mSummary, lines);
}

// Messages ------------------------------------------------------------

void CPersonalFncWin::ListenToMessage(MessageT message, void* ioParam) {
  if (message == kPageMessage) {
    // ioParam points at the new page number as an SInt32; when it is null, no panel switches but
    // the summary is still redrawn.
    if (ioParam != nullptr) mPanels->SwitchToPanel(UInt16(*static_cast<SInt32*>(ioParam)));
    CombinationTextOut();
    return;
  }
  // Item control messages go first, with the function 5 filter and Changed as callbacks; a message
  // taken there never reaches the buttons below.
  if (TakePFnControlMessage(
          *this, mItems, message, [this](MessageT control) { return Pfn5_Filter(control); }, [this] { Changed(); })) {
    return;
  }
  switch (message) {
    case FOUR_CHAR_CODE("Bopn"):
      DoOpen();
      break;
    case FOUR_CHAR_CODE("Bccl"):
      DoClose();
      break;
    case FOUR_CHAR_CODE("Bapp"):
      DoApply();
      break;
    case FOUR_CHAR_CODE("B_ok"):
      // The settings are written before closing; on failure Failed quits instead.
      if (UInt32 status = OnSetPersonalFunctionSetting()) {
        Failed(status);
        return;
      }
      DoClose();
      break;
    case FOUR_CHAR_CODE("Bget"):
      DoGetSet();
      break;
    case FOUR_CHAR_CODE("Bsva"):
      DoSave();
      break;
    case FOUR_CHAR_CODE("Brst"):
      DoReset();
      break;
    case FOUR_CHAR_CODE("Bsvn"):
      DoSaveAs();
      break;
    default:
      break;
  }
}

bool CPersonalFncWin::HandleKeyPress(const EventRecord& keyEvent) {
  // Return is offered to ClickOnReturn with that button ID, then to the summary, then to LWindow;
  // the first handler that takes it ends the chain.
  return ClickOnReturn(*this, FOUR_CHAR_CODE("Bccl"), keyEvent) || HandleSummaryKey(*mSummary, keyEvent) ||
         LWindow::HandleKeyPress(keyEvent);
}

void CPersonalFncWin::ClickInContent(const EventRecord& event) {
  auto checked = [this] {
    // CheckNumericTarget names the function whose field was refused: 20 picks the function 20
    // alert, and any other nonzero number picks the function 23 alert.
    const unsigned refused = CheckNumericTarget({mFn20, mFn23[0], mFn23[1], mFn23[2]}, *this, mItems);
    if (refused != 0) Alert(refused == 20 ? kItemFn20Range : kItemFn23Range);
    return refused == 0;
  };
  if (!ClickMayProceed(*this, event, checked)) return;
  LWindow::ClickInContent(event);
}

// The buttons ---------------------------------------------------------

void CPersonalFncWin::DoGetSet() {
  // Reloads from the camera: the items are cleared, defaulted, read and shown. The view then
  // counts as read and the file name is hidden.
  MakeNewPfn();
  SetDefaultValues(mItems);
  if (UInt32 status = OnGetPersonalFunctionSetting()) {
    Failed(status);
    return;
  }
  SendPfnMessage();
  mViewState = kViewAsRead;
  mFileShown = false;
  ControlApplyButton();
  CombinationTextOut();
}

// Reading back after the write makes the shown items match what the camera holds.
void CPersonalFncWin::DoApply() {
  if (UInt32 status = OnSetPersonalFunctionSetting()) {
    Failed(status);
    return;
  }
  DoGetSet();
}

void CPersonalFncWin::DoReset() {
  MakeNewPfn();
  SetDefaultValues(mItems);
  // Beyond the defaults, sub-item 3 of function 3 and sub-item 0 of function 27 are set to 1.
  mItems[3].SetItemData(3, 1);
  mItems[27].SetItemData(0, 1);
  SendPfnMessage();
  CombinationTextOut();
}

void CPersonalFncWin::Alert(SInt16 item, std::string_view argument) {
  // argument fills the string's placeholder. The text is then turned into a Pascal string for the
  // dialog.
  const std::string text = FormatSummary(IndString(kMessages, item), {argument});
  Str255 pascal;
  platform::setPascal(pascal, text);
  COrvaDialog<OlderAlerts>::ShowAlert(pascal, kAlertMessage, this);
}

}  // namespace setui::r210
