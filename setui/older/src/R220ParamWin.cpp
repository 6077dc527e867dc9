/*
 * A dialog that shows the camera's development-parameter sets, one tab per set, each through five
 * pop-ups. It also holds a confirmation window that sends the shown set. Each set's record is read
 * from the driver into mSets and shown through the Fields table, which maps a value to a menu item
 * and back. The pop-ups are read back into the record when the tab changes or the set is applied.
 * Any user change marks the set modified and enables the apply button. Pop-ups set by code are set
 * with listening stopped, and any nonzero status ends the window through QuitWithResult.
 */
#include "setui/older/R220ParamWin.h"

#include <span>

#include "LPageController.h"
#include "LPushButton.h"
#include "LStaticText.h"
#include "LStdPopupMenu.h"
#include "Resources.h"
#include "UDesktop.h"
#include "platform/PascalString.h"
#include "setui/common/DamagedResource.h"
#include "setui/common/ErrorAlerts.h"
#include "setui/common/FindPane.h"
#include "setui/common/LinkedControls.h"
#include "setui/common/OrvaDialog.h"
#include "setui/older/R220ToneCurveWin.h"
#include "setui/older/R220ValueTables.h"
#include "setui/older/WindowDriver.h"

namespace setui::r220 {
namespace {

constexpr SInt16 kItemNoUserCurve = 4;
constexpr SInt16 kItemUnwrittenSet = 7;
constexpr SInt16 kItemInvalidParameter = 9;
// Every get and every set passes the record's full size to the driver.
constexpr UInt32 kRecordSize = sizeof(camlink::dsDEVELOP_PARAM_SETTING);
// The confirmation's text panes count up from here: 1000 holds the set's name, and 1001 to 1005
// hold the pop-ups' texts in the order of Fields.
constexpr PaneIDT kFirstConfirmationText = 1000;

using Record = camlink::dsDEVELOP_PARAM_SETTING;

// A pop-up of a set's field: the item of a camera value, the value of an
// item, the values accepted and the one shown in place of another.
struct ParamField {
  PaneIDT pane;
  // Pointer to the record member that this pop-up reads and writes.
  UInt32 Record::*field;
  std::span<const UInt16> pfromv;
  std::span<const UInt16> vfromp;
  UInt32 low;
  UInt32 high;
  UInt32 fallback;

  bool Accepts(UInt32 value) const { return value >= low && value <= high; }
  // A value past the table gives item 0, the menu's none item.
  SInt32 ItemOf(UInt32 value) const { return value < pfromv.size() ? pfromv[value] : 0; }
  // None for an item the menu does not have.
  std::optional<UInt32> ValueOf(SInt32 item) const {
    // With four menu items vfromp has five entries, so only items 1 to 4 have values.
    if (item < 1 || std::size_t(item) >= vfromp.size()) return std::nullopt;
    return vfromp[std::size_t(item)];
  }
};

// In the order the pop-ups are read and written.
const std::array<ParamField, 5>& Fields() {
  // Each field shows its fallback in place of a value outside low to high; "finP" accepts 6 to 10
  // and shows 8 otherwise.
  static const std::array<ParamField, 5> fields = {{
      {FOUR_CHAR_CODE("tncP"), &Record::toneCurve, pfromvToneCurve, vfrompToneCurve, 0, 3, 0},
      {FOUR_CHAR_CODE("itsP"), &Record::intensity, pfromvIntensity, vfrompIntensity, 0, 5, 0},
      {FOUR_CHAR_CODE("objP"), &Record::edgeFrequency, pfromvObject, vfrompObject, 1, 5, 3},
      {FOUR_CHAR_CODE("finP"), &Record::fine, pfromvFine, vfrompFine, 6, 10, 8},
      {FOUR_CHAR_CODE("nmlP"), &Record::normal, pfromvNormal, vfrompNormal, 1, 5, 3},
  }};
  return fields;
}
// Index of the tone-curve pop-up in Fields and mPopups.
constexpr std::size_t kToneCurveField = 0;

bool IsSet(UInt32 set) { return set >= 1 && set <= kParamSets; }

// The tone-curve items of the user curves 1 to 3.
bool IsUserCurveItem(SInt32 item) { return item >= 2 && item <= 4; }

void Bring(LWindow& window) {
  window.Show();
  UDesktop::SelectDeskWindow(&window);
}

}  // namespace

CR220ParamWin::CR220ParamWin(LStream* stream, RecordDriver driver) : LDialogBox(stream), mDriver(std::move(driver)) {
  // Without a table the window ends at once with kParamNoTable.
  if (!mDriver.HasTable()) CommunicationError(kParamNoTable);
}

void CR220ParamWin::FinishCreateSelf() {
  LDialogBox::FinishCreateSelf();
  LinkBroadcasters(this, this, ResIDT(GetPaneID()));
  RequireClosingButtons(*this, {FOUR_CHAR_CODE("cloM")});
  mTabs = FindPane<LPageController>(this, FOUR_CHAR_CODE("pclC"));
  // One tab per set: a tab past them names no set the camera has.
  RequireIntact(mTabs->GetPageCount() == kParamSets);
  mTabs->AddListener(this);
  for (std::size_t i = 0; i < Fields().size(); ++i) {
    mPopups[i] = FindPane<LStdPopupMenu>(this, Fields()[i].pane);
    // One item per value of the camera's table, in its order (item 0 is none).
    RequireIntact(std::size_t(mPopups[i]->CountMenuItems()) + 1 == Fields()[i].vfromp.size());
  }
  mApply = FindPane<LPushButton>(this, FOUR_CHAR_CODE("setB"));
  // A created window of the wrong class is deleted, and creation fails with err_NilPointer.
  LWindow* toneCurve = LWindow::CreateWindow(older::kR220ToneCurveWinID, this);
  mToneCurve = dynamic_cast<older::CR220ToneCurveWin*>(toneCurve);
  if (mToneCurve == nullptr) {
    delete toneCurve;
    Throw_(err_NilPointer);
  }
  LWindow* confirmation = LWindow::CreateWindow(kParamConfWinID, this);
  mConfirmation = dynamic_cast<CR220ParamConfWin*>(confirmation);
  if (mConfirmation == nullptr) {
    delete confirmation;
    Throw_(err_NilPointer);
  }
  // The confirmation needs its owner to fetch the texts it shows and to apply the set.
  mConfirmation->StartUp(this);
}

// The camera ------------------------------------------------------------

UInt32 CR220ParamWin::OnGetDevelopParam(UInt32 set) {
  // Sets are numbered from 1 and kept at index set-1.
  if (!IsSet(set)) return kParamNoSuchSet;
  if (!mDriver.get) return kParamNoTable;
  Record& record = mSets[set - 1].record;
  // The record carries its own set number to the driver.
  record.setNumber = set;
  return mDriver.get(kRecordSize, &record);
}

UInt32 CR220ParamWin::OnSetDevelopParam(UInt32 set) {
  if (!IsSet(set)) return kParamNoSuchSet;
  Record& record = mSets[set - 1].record;
  // A record whose set number is out of range is refused and not sent.
  if (!IsSet(record.setNumber)) return kParamRefused;
  record.bValid = 1;
  for (const ParamField& field : Fields()) {
    // A single field outside its range refuses the whole send.
    if (!field.Accepts(record.*field.field)) return kParamRefused;
  }
  if (!mDriver.set) return kParamNoTable;
  return mDriver.set(kRecordSize, &record);
}

UInt32 CR220ParamWin::InitializeData() {
  for (UInt32 set = 1; set <= kParamSets; ++set) {
    // Reading stops at the first set whose get fails and returns that status.
    if (UInt32 status = OnGetDevelopParam(set)) return status;
  }
  // Listening is stopped so the pop-ups' own messages do not mark set 1 modified.
  StopListening();
  mTabs->SetValue(1);
  mShownTab = 1;
  const UInt32 status = SetValueToControl(1);
  StartListening();
  if (status != 0) return status;
  // All sets start unmodified, set 1 too, even when showing it replaced a field.
  for (SetEntry& entry : mSets) entry.modified = false;
  return Status_ApplyToCameraButton(1);
}

// The set's fields in the pop-ups (the window is not listening); a field
// outside its range shows its replacement, says so and marks the set.
UInt32 CR220ParamWin::SetValueToControl(UInt32 tab) {
  if (!IsSet(tab)) return kParamNoSuchSet;
  SetEntry& entry = mSets[tab - 1];
  // A record whose bValid is outside 1 to 3 is not shown.
  if (entry.record.bValid < 1 || entry.record.bValid > 3) return kParamRefused;
  for (std::size_t i = 0; i < Fields().size(); ++i) {
    const ParamField& field = Fields()[i];
    UInt32 value = entry.record.*field.field;
    if (!field.Accepts(value)) {
      // An "objP" value of 7 is outside 1 to 5, so item of 3 is shown and the set is marked, which
      // enables the apply button.
      value = field.fallback;
      InvalidParamDialog();
      entry.modified = true;
    }
    mPopups[i]->SetValue(field.ItemOf(value));
  }
  // Remembered so DoToneCurve can put the pop-up back after a refused choice.
  mToneCurveItem = mPopups[kToneCurveField]->GetValue();
  return 0;
}

UInt32 CR220ParamWin::GetValueForControl(UInt32 tab) {
  if (!IsSet(tab)) return kParamNoSuchSet;
  Record& record = mSets[tab - 1].record;
  for (std::size_t i = 0; i < Fields().size(); ++i) {
    const ParamField& field = Fields()[i];
    const std::optional<UInt32> value = field.ValueOf(mPopups[i]->GetValue());
    // The first refused pop-up stops the loop; fields before it have already been written into the
    // record.
    if (!value || !field.Accepts(*value)) return kParamRefused;
    record.*field.field = *value;
  }
  return 0;
}

UInt32 CR220ParamWin::Status_ApplyToCameraButton(UInt32 tab) {
  if (!IsSet(tab)) return kParamNoSuchSet;
  if (mSets[tab - 1].modified) {
    mApply->Enable();
  } else {
    mApply->Disable();
  }
  return 0;
}

UInt32 CR220ParamWin::CurrentTab() const {
  const SInt32 tab = mTabs->GetValue();
  // A page outside 1 to kParamSets gives 0, which every caller treats as no such set.
  return IsSet(UInt32(tab)) ? UInt32(tab) : 0;
}

// Messages ------------------------------------------------------------

void CR220ParamWin::ListenToMessage(MessageT message, void*) {
  UInt32 status = 0;
  switch (message) {
    case FOUR_CHAR_CODE("pclM"):
      status = DoPageController();
      break;
    case FOUR_CHAR_CODE("tncM"):
      status = DoToneCurve();
      break;
    case FOUR_CHAR_CODE("itsM"):
    case FOUR_CHAR_CODE("objM"):
    case FOUR_CHAR_CODE("finM"):
    case FOUR_CHAR_CODE("nmlM"):
      status = DoPopupMenu();
      break;
    case FOUR_CHAR_CODE("gmtM"):
      DoOpenGammaTable();
      break;
    case FOUR_CHAR_CODE("setM"):
      DoApplyToCamera();
      break;
    case FOUR_CHAR_CODE("cloM"):
      DoCloseDialog();
      break;
    default:
      break;
  }
  // A nonzero status from any handler ends the window.
  if (status != 0) CommunicationError(status);
}

// The pop-ups' values stay with the set left; the new tab's set is shown.
UInt32 CR220ParamWin::DoPageController() {
  // The set being left is saved from the pop-ups first. mShownTab is needed because the controller
  // already holds the new page.
  if (UInt32 status = GetValueForControl(mShownTab)) return status;
  const UInt32 tab = CurrentTab();
  if (tab == 0) return kParamNoSuchSet;
  StopListening();
  mShownTab = tab;
  const UInt32 status = SetValueToControl(tab);
  StartListening();
  return status != 0 ? status : Status_ApplyToCameraButton(tab);
}

UInt32 CR220ParamWin::DoPopupMenu() {
  const UInt32 tab = CurrentTab();
  if (tab == 0) return kParamNoSuchSet;
  mSets[tab - 1].modified = true;
  return Status_ApplyToCameraButton(tab);
}

// A user curve the camera does not hold cannot be chosen: the pop-up goes
// back to the item it showed.
UInt32 CR220ParamWin::DoToneCurve() {
  const UInt32 tab = CurrentTab();
  if (tab == 0) return kParamNoSuchSet;
  const SInt32 item = mPopups[kToneCurveField]->GetValue();
  // The item number itself is passed to GetBValid, and only a result of 1 lets the user curve be
  // chosen.
  if (IsUserCurveItem(item) && mToneCurve->GetBValid(UInt32(item)) != 1) {
    ShowMessageAlert<OlderAlerts>(kItemNoUserCurve, this);
    StopListening();
    mPopups[kToneCurveField]->SetValue(mToneCurveItem);
    StartListening();
    return 0;
  }
  // An accepted choice is remembered, then marks the set modified like the other pop-ups.
  mToneCurveItem = item;
  return DoPopupMenu();
}

void CR220ParamWin::DoApplyToCamera() {
  // The confirmation's texts are filled before it is shown; a failure ends the window and the
  // confirmation stays hidden.
  if (UInt32 status = mConfirmation->InitializeData()) {
    CommunicationError(status);
    return;
  }
  Bring(*mConfirmation);
}

void CR220ParamWin::DoOpenGammaTable() {
  if (CurrentTab() == 0) {
    CommunicationError(kParamNoSuchSet);
    return;
  }
  mToneCurve->InitializeData();
  Bring(*mToneCurve);
}

void CR220ParamWin::DoCloseDialog() {
  for (const SetEntry& entry : mSets) {
    if (!entry.modified) continue;
    Str255 text;
    GetIndString(text, kMessagesSTR, kItemUnwrittenSet);
    // One question covers any number of modified sets; any answer but OK keeps the window open.
    if (COrvaDialog<OlderAlerts>::ShowAlert(text, kAlertQuestion, this) != kAlertOK) return;
    break;
  }
  Hide();
}

UInt32 CR220ParamWin::GetTextData(ParamTexts& text) const {
  const UInt32 tab = CurrentTab();
  if (tab == 0) return kParamNoSuchSet;
  Str255 item;
  // The set's name comes from a string list indexed by the tab number.
  GetIndString(item, kParamSetNames, SInt16(tab));
  text[0] = platform::pascalToString(item);
  for (std::size_t i = 0; i < mPopups.size(); ++i) {
    mPopups[i]->GetCurrentMenuItemText(item);
    text[i + 1] = platform::pascalToString(item);
  }
  return 0;
}

UInt32 CR220ParamWin::ApplyToCameraConf() {
  const UInt32 tab = CurrentTab();
  if (tab == 0) return kParamNoSuchSet;
  UInt32 status = GetValueForControl(tab);
  // Each step runs only when the one before it returned 0. Modified is cleared only after the
  // camera took the set.
  if (status == 0) status = OnSetDevelopParam(tab);
  if (status == 0) {
    mSets[tab - 1].modified = false;
    status = Status_ApplyToCameraButton(tab);
  }
  // The set is read again after the write, so the pop-ups show what the camera holds.
  if (status == 0) status = OnGetDevelopParam(tab);
  if (status == 0) {
    StopListening();
    status = SetValueToControl(tab);
    StartListening();
  }
  return status;
}

void CR220ParamWin::InvalidParamDialog() { ShowMessageAlert<OlderAlerts>(kItemInvalidParameter, this); }

void CR220ParamWin::Suspend() {
  // The pop-ups are disabled while suspended and enabled again on resume.
  for (LStdPopupMenu* popup : mPopups) popup->Disable();
  LDialogBox::Suspend();
}

void CR220ParamWin::Resume() {
  for (LStdPopupMenu* popup : mPopups) popup->Enable();
  LDialogBox::Resume();
}

void CR220ParamWin::CommunicationError(UInt32 status) { older::QuitWithResult(*this, mDriver.setResult, status); }

// The confirmation ------------------------------------------------------

CR220ParamConfWin::CR220ParamConfWin(LStream* stream, RecordDriver driver)
    : LDialogBox(stream), mDriver(std::move(driver)) {}

void CR220ParamConfWin::FinishCreateSelf() {
  LDialogBox::FinishCreateSelf();
  LinkBroadcasters(this, this, ResIDT(GetPaneID()));
  RequireClosingButtons(*this, {FOUR_CHAR_CODE("setM"), FOUR_CHAR_CODE("cclM")});
}

void CR220ParamConfWin::StartUp(CR220ParamWin* owner) {
  // A null owner keeps the one already set.
  if (owner != nullptr) mOwner = owner;
}

UInt32 CR220ParamConfWin::InitializeData() {
  if (mOwner == nullptr) return kParamNoSuchSet;
  ParamTexts texts;
  if (UInt32 status = mOwner->GetTextData(texts)) return status;
  for (std::size_t k = 0; k < texts.size(); ++k) {
    Str255 text;
    platform::setPascal(text, texts[k]);
    FindPane<LStaticText>(this, kFirstConfirmationText + PaneIDT(k))->SetDescriptor(text);
  }
  return 0;
}

void CR220ParamConfWin::ListenToMessage(MessageT message, void*) {
  if (message == FOUR_CHAR_CODE("cclM")) {
    Hide();
  } else if (message == FOUR_CHAR_CODE("setM") && mOwner != nullptr) {
    // On failure the confirmation ends through its own driver; on success it hides.
    if (UInt32 status = mOwner->ApplyToCameraConf()) {
      CommunicationError(status);
      return;
    }
    Hide();
  }
}

void CR220ParamConfWin::CommunicationError(UInt32 status) { older::QuitWithResult(*this, mDriver.setResult, status); }

}  // namespace setui::r220
