/*
 * A dialog for the camera's personal functions. A raw block read from the camera is parsed into
 * items that are shown in check boxes, group boxes and pop-ups across several panels; edited items
 * are written into a copy of that block, which is sent back whole. Control messages go through
 * TakePFnControlMessage with a range filter for function 5 and a callback that enables Apply. A
 * summary text view is rebuilt on each page change, get and reset. mShowingItems is true while
 * code fills the controls, so camera or file values pass the function 5 check.
 */
#include "setui/older/R220PersonalFncWin.h"

#include "LCheckBox.h"
#include "LCheckBoxGroupBox.h"
#include "LControl.h"
#include "LException.h"
#include "LMultiPanelView.h"
#include "LPageController.h"
#include "LPushButton.h"
#include "LStdPopupMenu.h"
#include "LTextEditView.h"
#include "Resources.h"
#include "platform/PascalString.h"
#include "setui/common/DriverSlots.h"
#include "setui/common/ErrorAlerts.h"
#include "setui/common/FindPane.h"
#include "setui/common/LinkedControls.h"
#include "setui/common/OrvaEditText.h"
#include "setui/common/PaneSummaryTexts.h"
#include "setui/common/RecordDriver.h"
#include "setui/common/SummaryView.h"
#include "setui/older/PFnSummary.h"
#include "setui/older/PFnWindowParts.h"
#include "setui/older/R220ValueTables.h"

namespace setui::r220 {
namespace {

constexpr SInt16 kItemFn5Range = 12;
constexpr SInt16 kItemFn20Range = 13;
constexpr SInt16 kItemFn23Range = 14;

constexpr MessageT kPageMessage = FOUR_CHAR_CODE("pclC");
// The view every layout of this window must have.
constexpr PaneIDT kRequiredView = 609;
// 'P25g' keeps its nine fixed white-balance modes when the window closes.
constexpr SInt16 kFixedWhiteBalanceModes = 9;

// Pop-up of item 25's white-balance-mode sub-item; it is trimmed to the fixed modes and extended
// with registered registers.
constexpr PaneIDT kWhiteBalanceMenu = PFnSubItemID(PFnItemID(25), k25WBmode);

}  // namespace

CR220PersonalFncWin::CR220PersonalFncWin(LStream* stream, older::WindowDriver driver)
    : LDialogBox(stream), mDriver(std::move(driver)), mItems(NewPFnItems()) {
  // Without a table the window ends at once with kPFnNoTable.
  if (mDriver.table == nullptr) CommunicationError(kPFnNoTable);
}

void CR220PersonalFncWin::FinishCreateSelf() {
  LDialogBox::FinishCreateSelf();
  mPanels = FindPane<LMultiPanelView>(this, FOUR_CHAR_CODE("Pmpv"));
  // All panels are created first so that panes on every page can be found below.
  mPanels->CreateAllPanels();
  LinkBroadcasters(this, this, ResIDT(GetPaneID()));
  RequireClosingButtons(*this, {FOUR_CHAR_CODE("B_ok"), FOUR_CHAR_CODE("Bccl")});
  FindPane<LPageController>(this, kPageMessage)->AddListener(this);
  mSummary = FindPane<LTextEditView>(this, FOUR_CHAR_CODE("Ptev"));
  mFn20 = FindPane<OrvaEditText>(this, PFnSubItemID(PFnItemID(20), 0));
  for (unsigned i = 0; i < 3; ++i) mFn23[i] = FindPane<OrvaEditText>(this, PFnSubItemID(PFnItemID(23), i));
  // Looked up for its presence only; the pane is not kept.
  FindPane<LView>(this, kRequiredView);
  mApply = FindPane<LPushButton>(this, FOUR_CHAR_CODE("Bapp"));
  mSave = FindPane<LPushButton>(this, FOUR_CHAR_CODE("Bsva"));
  for (PaneIDT button : {FOUR_CHAR_CODE("Bsva"), FOUR_CHAR_CODE("Bsvn"), FOUR_CHAR_CODE("Bopn")}) {
    FindPane<LControl>(this, button)->AddListener(this);
  }
  for (const auto& item : mItems) {
    // Items with ID 0 have no control.
    if (item.GetItemID() == 0) continue;
    // A kPFnKindNone item is a lone check box. Any other kind is a group box whose sub-controls
    // are numbered 0 to GetSmallItemCnt()-1 under its ID.
    if (item.GetItemKind() == kPFnKindNone) {
      FindPane<LCheckBox>(this, item.GetItemID())->AddListener(this);
      continue;
    }
    auto* group = FindPane<LCheckBoxGroupBox>(this, item.GetItemID());
    group->SetMaxValue(kPFnSetOff);
    group->AddListener(this);
    for (UInt16 i = 0; i < item.GetSmallItemCnt(); ++i) {
      FindPane<LControl>(this, PFnSubItemID(item.GetItemID(), i))->AddListener(this);
    }
  }
}

std::optional<FSSpec> CR220PersonalFncWin::GetCurrentFile() const {
  return mHasFile ? std::optional<FSSpec>(mFile) : std::nullopt;
}

// The camera ------------------------------------------------------------

UInt32 CR220PersonalFncWin::InitializeData(bool readWhiteBalance) {
  if (mDriver.table == nullptr) return kPFnNoTable;
  // Items are reset to their defaults before reading, also when the read then fails.
  SetDefaultData(mItems);
  std::vector<UInt8> block;
  UInt32 status = readWhiteBalance ? OnGetWhiteBalanceParameters() : 0;
  if (status == 0) status = OnGetPersonalFunctionEx(block);
  if (status != 0) return status;
  // The block and the items are kept only when the whole block was read.
  std::optional<PFnLayout> table = GetPersonalFunctionTable(block);
  if (!table) return kPFnDataInvalid;
  // Parsed into a copy, so block, layout and items are replaced together or not at all.
  PFnItems read = mItems;
  if (UInt32 invalid = InitializeClassData(block, *table, PFnSource::kCamera, read)) return invalid;
  mBlock = std::move(block);
  mTable = *table;
  mItems = std::move(read);
  TakeRestoreValues();
  SetValueToControl();
  mChanged = false;
  Status_ApplyButton();
  return 0;
}

// The numeric fields go back to these numbers when a number typed is refused.
void CR220PersonalFncWin::TakeRestoreValues() {
  // Item 20 has one numeric field and item 23 has three; their current states become the numbers
  // to restore.
  mFn20->SetOldValue(SInt32(mItems[20].GetSmallItemState(0)));
  for (UInt16 i = 0; i < 3; ++i) mFn23[i]->SetOldValue(SInt32(mItems[23].GetSmallItemState(i)));
}

void CR220PersonalFncWin::SetInitializeTabIndex() {
  mHasFile = false;
  mLastLocation.known = false;
  Status_SaveAsButton();
  FindPane<LPageController>(this, kPageMessage)->SetValue(1);
}

// The registers are appended to the nine fixed modes, also when the
// window is read again while it is shown.
UInt32 CR220PersonalFncWin::OnGetWhiteBalanceParameters() {
  // Trimming to the nine fixed modes first keeps a second read from appending the registers twice.
  InitializePopupMenu_PF25();
  std::array<bool, 3> registered{};
  for (UInt32 r = 1; r <= 3; ++r) {
    camlink::dsWHITE_BALANCE_PARAMS record{};
    record.registerNumber = r;
    // Registers 1 to 3 are queried in turn; a failing call returns with the menu already trimmed
    // to nine.
    if (UInt32 status = CallSizedRecord(mDriver.table->getWhiteBalanceParameters, nullptr, sizeof record, &record)) {
      return status;
    }
    // Only a registered value of exactly 1 counts.
    registered[r - 1] = record.registered == 1;
  }
  OfferWhiteBalanceRegisters(registered);
  auto* menu = FindPane<LStdPopupMenu>(this, kWhiteBalanceMenu);
  // Registered names are appended in register order: with registers 1 and 3 registered, items 10
  // and 11 name registers 1 and 3.
  for (SInt16 r = 1; r <= 3; ++r) {
    if (!registered[r - 1]) continue;
    Str255 name;
    GetIndString(name, kWhiteBalanceRegisterNames, r);
    menu->AppendMenuItem(name);
  }
  return 0;
}

void CR220PersonalFncWin::InitializePopupMenu_PF25() {
  auto* menu = FindPane<LStdPopupMenu>(this, kWhiteBalanceMenu);
  while (menu->CountMenuItems() > kFixedWhiteBalanceModes) menu->DeleteMenuItem(menu->CountMenuItems());
}

UInt32 CR220PersonalFncWin::OnGetPersonalFunctionEx(std::vector<UInt8>& block) {
  const DriverSlots slots(mDriver.table);
  UInt32 size = 0;
  if (UInt32 status = slots.GetPersonalFunctionExSize(&size)) return status;
  // The size is checked before anything is allocated; a larger block is invalid data.
  if (size > kPFnMaxBlockBytes) return kPFnDataInvalid;
  block.assign(size, 0);
  if (UInt32 status = slots.GetPersonalFunctionEx(size, block.data())) return status;
  return CheckDataSize_PF(block);
}

UInt32 CR220PersonalFncWin::SetSendData(std::vector<UInt8>& block) const {
  // Starts from the last block read, so bytes the items do not cover are sent back as they were
  // read.
  block = mBlock;
  return SetPersonalFunctionEXData(mItems, block, mTable);
}

UInt32 CR220PersonalFncWin::OnSetPersonalFunctionEX(std::vector<UInt8>& block) {
  return DriverSlots(mDriver.table).SetPersonalFunctionEx(UInt32(block.size()), block.data());
}

void CR220PersonalFncWin::CommunicationError(UInt32 status) { older::QuitWithResult(*this, mDriver.setResult, status); }

// The items and their controls -------------------------------------------

void CR220PersonalFncWin::SetValueToControl() {
  mShowingItems = true;
  ShowPFnItems(*this, mItems);
  mShowingItems = false;
}

// Function 5's range is checked for the person's changes only: values the
// camera or a file gives are shown as they are.
bool CR220PersonalFncWin::Filter_PF5(MessageT message) {
  // A refused change shows the range alert and returns false.
  if (mShowingItems || Fn5KeepsItsRange(*this, *this, mItems, message)) return true;
  Alert(kItemFn5Range);
  return false;
}

void CR220PersonalFncWin::Changed() {
  // Any change means the summary no longer names the file. Apply is enabled on the first change
  // only.
  mFileShown = false;
  if (mChanged) return;
  mChanged = true;
  Status_ApplyButton();
}

void CR220PersonalFncWin::Status_ApplyButton() {
  if (mChanged) {
    mApply->Enable();
  } else {
    mApply->Disable();
  }
}

void CR220PersonalFncWin::Status_SaveAsButton() {
  if (mHasFile) {
    mSave->Enable();
  } else {
    mSave->Disable();
  }
}

UInt32 CR220PersonalFncWin::CombinationTextOut() {
  PaneSummaryTexts texts(*this);
  std::vector<std::string> lines;
  std::optional<std::string> fileName;
  // The file's name is shown only while the items shown are the file's, unchanged.
  if (mFileShown && mHasFile) fileName = platform::pascalToString(mFile.name);
  const UInt32 status =
      OlderPFnSummary<UInt32>(OlderPlugin::kR220, mItems, texts).Lines(fileName, mChanged ? 2 : 1, lines);
  ShowSummaryLines(*this, *mSummary, lines);
  return status;
}

UInt32 CR220PersonalFncWin::DoPageControl() { return CombinationTextOut(); }

// Messages ------------------------------------------------------------

void CR220PersonalFncWin::ListenToMessage(MessageT message, void* ioParam) {
  if (message == kPageMessage) {
    // ioParam carries the new page number.
    if (ioParam != nullptr) mPanels->SwitchToPanel(UInt16(*static_cast<SInt32*>(ioParam)));
    if (UInt32 status = DoPageControl()) CommunicationError(status);
    return;
  }
  // Item controls are offered their messages first; what they do not take is a button.
  if (TakePFnControlMessage(
          *this, mItems, message, [this](MessageT control) { return Filter_PF5(control); }, [this] { Changed(); })) {
    return;
  }
  switch (message) {
    case FOUR_CHAR_CODE("Bopn"):
      DoOpen();
      break;
    case FOUR_CHAR_CODE("Bccl"):
      Hide_();
      break;
    case FOUR_CHAR_CODE("Bapp"):
      DoApply();
      break;
    case FOUR_CHAR_CODE("B_ok"):
      DoOK();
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
      LDialogBox::ListenToMessage(message, ioParam);
      break;
  }
}

bool CR220PersonalFncWin::HandleKeyPress(const EventRecord& keyEvent) {
  // The summary view gets keys before the dialog.
  if (HandleSummaryKey(*mSummary, keyEvent)) return true;
  return LDialogBox::HandleKeyPress(keyEvent);
}

void CR220PersonalFncWin::ClickInContent(const EventRecord& event) {
  auto checked = [this] {
    // A click is blocked while a numeric field holds a refused number; a refusal of 20 shows
    // function 20's alert, any other shows function 23's.
    const unsigned refused = CheckNumericTarget({mFn20, mFn23[0], mFn23[1], mFn23[2]}, *this, mItems);
    if (refused != 0) Alert(refused == 20 ? kItemFn20Range : kItemFn23Range);
    return refused == 0;
  };
  if (!ClickMayProceed(*this, event, checked)) return;
  LDialogBox::ClickInContent(event);
}

void CR220PersonalFncWin::Suspend() {
  for (const auto& item : mItems) {
    if (item.GetItemKind() != kPFnKindPopups) continue;
    for (UInt16 i = 0; i < item.GetSmallItemCnt(); ++i)
      FindPane<LPane>(this, PFnSubItemID(item.GetItemID(), i))->Disable();
  }
  LDialogBox::Suspend();
}

void CR220PersonalFncWin::Resume() {
  for (const auto& item : mItems) {
    // Pop-ups of an item in kPFnNotSet stay disabled on resume.
    if (item.GetItemKind() != kPFnKindPopups || item.GetMiddleItemState() == kPFnNotSet) continue;
    for (UInt16 i = 0; i < item.GetSmallItemCnt(); ++i)
      FindPane<LPane>(this, PFnSubItemID(item.GetItemID(), i))->Enable();
  }
  LDialogBox::Resume();
}

// The buttons ---------------------------------------------------------

void CR220PersonalFncWin::DoGetSet() {
  if (UInt32 status = InitializeData(false)) {
    CommunicationError(status);
    return;
  }
  // After a get, the summary rebuilt below names no file and shows the items as unchanged.
  mChanged = false;
  mFileShown = false;
  Status_ApplyButton();
  if (UInt32 status = DoPageControl()) CommunicationError(status);
}

void CR220PersonalFncWin::DoReset() {
  // Reset shows the defaults without marking the window changed, so Apply keeps its state.
  SetDefaultData(mItems);
  SetValueToControl();
  if (UInt32 status = DoPageControl()) CommunicationError(status);
}

// The items into a copy of the camera's block, sent whole; a value the
// camera would not take sends nothing.
bool CR220PersonalFncWin::WriteToCamera() {
  std::vector<UInt8> block;
  UInt32 status = SetSendData(block);
  if (status == 0) status = OnSetPersonalFunctionEX(block);
  if (status != 0) CommunicationError(status);
  return status == 0;
}

void CR220PersonalFncWin::DoApply() {
  // After sending, the camera is read again so the controls show what it holds.
  if (WriteToCamera()) DoGetSet();
}

void CR220PersonalFncWin::DoOK() {
  if (WriteToCamera()) Hide_();
}

void CR220PersonalFncWin::Hide_() {
  // The white-balance menu is trimmed to its nine fixed modes whenever the window hides.
  InitializePopupMenu_PF25();
  Hide();
}

void CR220PersonalFncWin::Alert(SInt16 item) { ShowMessageAlert<OlderAlerts>(item, this); }

}  // namespace setui::r220
