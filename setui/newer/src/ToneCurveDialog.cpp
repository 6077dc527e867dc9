/*
 * Runs a dialog that edits several gamma tables, one per tab, each held as a record read from and
 * written to the driver through the base editor dialog. Tab, channel, open, set and close messages
 * arrive in ListenToMessage, and each table change reloads the graph, file name and Set button
 * through SetTcvDialogDataToControl. Listening is stopped whenever the code itself sets the tab or
 * popup, so its own changes are not handled as the user's.
 */
#include "setui/newer/ToneCurveDialog.h"

#include <algorithm>

#include "LEditText.h"
#include "LPushButton.h"
#include "LStaticText.h"
#include "LStdPopupMenu.h"
#include "LTabsControl.h"
#include "Resources.h"
#include "setui/common/DamagedResource.h"
#include "setui/common/ErrorAlerts.h"
#include "setui/common/LinkedControls.h"
#include "setui/newer/ToneCurve.h"

namespace setui::newer {
namespace {

constexpr UInt32 kRecordSize = sizeof(camlink::tagDS_DEV_GAMMA_SETTING);
constexpr UInt16 kMaxCoordinate = 255;

// Item of kMessagesSTR shown in the note that replaces the graph.
constexpr SInt16 kItemNoCurve = 4;

template <typename T>
T* FindPaneOf(LView* view, const char (&id)[5]) {
  return ThrowIfNotA_<T>(view->FindPaneByID(FOUR_CHAR_CODE(id)));
}

// Compares every slot of two point sets, used or not; the counts are not compared.
bool SameSlots(const camlink::tagLUTPOINT& a, const camlink::tagLUTPOINT& b) {
  return std::equal(std::begin(a.point), std::end(a.point), std::begin(b.point),
                    [](const UInt16(&p)[2], const UInt16(&q)[2]) { return p[0] == q[0] && p[1] == q[1]; });
}

}  // namespace

CToneCurveDialog::CToneCurveDialog(LStream* stream, ToneCurveDriver driver, CheckedSlots checked)
    : CEditorDialog(stream, std::move(driver)), mChecked(checked) {}

void CToneCurveDialog::FinishCreateSelf() {
  CEditorDialog::FinishCreateSelf();
  LinkBroadcasters(this, this, ResIDT(GetPaneID()));
  mTabs = FindPaneOf<LTabsControl>(this, "tcvC");
  // One tab per table: a tab list other than the tables names none.
  RequireIntact(mTabs->GetTabCount() == SInt32(kToneCurveTables));
  mTabs->AddListener(this);
  mNote = FindPaneOf<LStaticText>(this, "sTXT");
  mGraph = FindPaneOf<CGammaTablePane>(this, "mpaG");
  mFileName = FindPaneOf<LEditText>(this, "gmtE");
  mChannels = FindPaneOf<LStdPopupMenu>(this, "rgbP");
  mSet = FindPaneOf<LPushButton>(this, "setB");
}

UInt32 CToneCurveDialog::InitializeData() {
  mTables = {};
  UInt32 status = 0;
  // Reads stop at the first failing table, whose status is returned; the tables after it keep the
  // cleared state.
  for (UInt32 table = 1; table <= kToneCurveTables && status == 0; ++table) {
    status = OnGetGammaLookupTable(table);
    if (status == 0) mTables[table - 1].modified = false;
  }
  mGraph->InitializeData();
  // The tab is set with listening stopped so that ChangeToneCurveTab does not run; table 1 is
  // loaded directly instead.
  StopListening();
  mTabs->SetValue(1);
  SetTcvDialogDataToControl(1);
  StartListening();
  WriteAlertString();
  return status;
}

// Tables are numbered from 1; any other number gives null.
CToneCurveDialog::Table* CToneCurveDialog::TableAt(UInt32 table) {
  return table >= 1 && table <= kToneCurveTables ? &mTables[table - 1] : nullptr;
}

// 0 stands for a tab outside the tables, and each caller here checks for it.
UInt32 CToneCurveDialog::CurrentTable() const {
  SInt32 value = mTabs->GetValue();
  return value >= 1 && value <= SInt32(kToneCurveTables) ? UInt32(value) : 0;
}

void CToneCurveDialog::UpdateAvailability() {
  for (UInt32 i = 0; i < kToneCurveTables; ++i) {
    // Bit i stands for table i+1 and is only ever set here, never cleared, so a table once valid
    // stays marked available.
    if (mTables[i].record.valid == kValid) mAvailable |= 1u << i;
  }
}

UInt32 CToneCurveDialog::OnGetGammaLookupTable(UInt32 table) { return ExchangeTable(table, false); }

UInt32 CToneCurveDialog::OnSetGammaLookupTable(UInt32 table) { return ExchangeTable(table, true); }

// A read names its table in the record's first word; a write marks the
// record valid. Either way the availability bits take what the records say.
UInt32 CToneCurveDialog::ExchangeTable(UInt32 table, bool write) {
  Table* entry = TableAt(table);
  if (entry == nullptr) return kToneCurveNoSuchTable;
  if (write) {
    entry->record.valid = kValid;
  } else {
    entry->record.tableNumber = table;
  }
  // The driver's status is returned as it is, and the availability bits are updated even when the
  // exchange failed.
  UInt32 status = write ? SetRecord(kRecordSize, &entry->record) : GetRecord(kRecordSize, &entry->record);
  UpdateAvailability();
  return status;
}

UInt32 CToneCurveDialog::CheckParam(const camlink::tagLUTPOINT& points) const {
  if (points.count < kMinCurvePoints || points.count > kMaxCurvePoints) return kToneCurveRefused;
  // With CheckedSlots::All the slots past the count must also be in range; otherwise a count of 4
  // checks only slots 0 to 3.
  const std::size_t checked = mChecked == CheckedSlots::All ? kMaxCurvePoints : points.count;
  for (std::size_t i = 0; i < checked; ++i) {
    if (points.point[i][kPointX] > kMaxCoordinate || points.point[i][kPointY] > kMaxCoordinate)
      return kToneCurveRefused;
  }
  return 0;
}

void CToneCurveDialog::SetTcvDialogDataToControl(UInt32 table) {
  // The table must exist: callers pass 1, a nonzero current table or one already found. The popup
  // goes back to all channels.
  SetToneCurveData(TableAt(table)->record);
  mChannels->SetValue(kAllChannels);
  Status_FileName_Apply();
}

void CToneCurveDialog::ShowGraph(bool shown) {
  if (shown) {
    mGraph->Show();
    mNote->Hide();
  } else {
    mGraph->Hide();
    mNote->Show();
  }
}

// A channel whose points cannot be drawn leaves the graph empty, whichever
// channel it is, so that no curve of another table stays on show.
void CToneCurveDialog::SetToneCurveData(const camlink::tagDS_DEV_GAMMA_SETTING& record) {
  if (record.valid != kValid) {
    mGraph->SetUsrGmtStatus(kCurveHidden, kCurveHidden, kCurveHidden);
    ShowGraph(false);
    return;
  }
  if (CheckParam(record.red) != 0 || CheckParam(record.green) != 0 || CheckParam(record.blue) != 0) {
    mGraph->SetUsrGmtStatus(kCurveHidden, kCurveHidden, kCurveHidden);
    ShowGraph(true);
    return;
  }
  USR_GMT_RGB curves = {{kCurveShown, kToneCurveRed, record.red},
                        {kCurveShown, kToneCurveGreen, record.green},
                        {kCurveShown, kToneCurveBlue, record.blue}};
  // Channels count as equal only when every slot matches. The flag keeps its old value for an
  // invalid or refused record, and ChangeColorChannel reads it later.
  mChannelsEqual = SameSlots(record.red, record.green) && SameSlots(record.red, record.blue);
  if (mChannelsEqual) curves.red.status = kChannelsEqual;
  ShowGraph(true);
  mGraph->SetUsrGmtData(&curves);
  mGraph->Refresh();
}

void CToneCurveDialog::Status_FileName_Apply() {
  Table* entry = TableAt(CurrentTable());
  if (entry == nullptr) return;
  // The Set button is enabled only while the table holds changes not yet written.
  mFileName->SetDescriptor(entry->fileName);
  if (entry->modified) {
    mSet->Enable();
  } else {
    mSet->Disable();
  }
}

void CToneCurveDialog::WriteAlertString() {
  Str255 text;
  GetIndString(text, kMessagesSTR, kItemNoCurve);
  mNote->SetDescriptor(text);
}

void CToneCurveDialog::ListenToMessage(MessageT message, void* ioParam) {
  static_cast<void>(ioParam);
  switch (message) {
    case msg_Close:
      OnClose();
      break;
    case msg_Open:
      OnOpenFile();
      break;
    case msg_Channel:
      ChangeColorChannel();
      break;
    case msg_Set:
      DoApply();
      break;
    case msg_Tab:
      ChangeToneCurveTab();
      break;
    default:
      break;
  }
}

void CToneCurveDialog::ChangeToneCurveTab() {
  if (UInt32 table = CurrentTable()) {
    // Loading the table resets the channel popup, which must not come back as a channel change.
    StopListening();
    SetTcvDialogDataToControl(table);
    StartListening();
  }
  Refresh();
}

void CToneCurveDialog::ChangeColorChannel() {
  Table* entry = TableAt(CurrentTable());
  // A table without a valid record has no curves to switch between.
  if (entry == nullptr || entry->record.valid != kValid) return;
  switch (mChannels->GetValue()) {
    case kAllChannels:
      if (mChannelsEqual) {
        mGraph->SetUsrGmtStatus(kChannelsEqual, kCurveHidden, kCurveHidden);
      } else {
        mGraph->SetUsrGmtStatus(kCurveShown, kCurveShown, kCurveShown);
      }
      break;
    case kRedChannel:
      mGraph->SetUsrGmtStatus(kCurveShown, kCurveHidden, kCurveHidden);
      break;
    case kGreenChannel:
      mGraph->SetUsrGmtStatus(kCurveHidden, kCurveShown, kCurveHidden);
      break;
    case kBlueChannel:
      mGraph->SetUsrGmtStatus(kCurveHidden, kCurveHidden, kCurveShown);
      break;
    default:
      mGraph->SetUsrGmtStatus(kCurveHidden, kCurveHidden, kCurveHidden);
      break;
  }
}

// The record goes as it is, points from the camera or from a file.
void CToneCurveDialog::DoApply() {
  UInt32 table = CurrentTable();
  // The table is written, then read back. The modified mark is cleared as soon as the write
  // succeeds, so a failed read-back still leaves it clear, and any failure shows an error without
  // reloading the controls.
  UInt32 status = table == 0 ? kToneCurveNoSuchTable : OnSetGammaLookupTable(table);
  if (status == 0) {
    TableAt(table)->modified = false;
    status = OnGetGammaLookupTable(table);
  }
  if (status != 0) {
    CommunicationError(status);
    return;
  }
  SetTcvDialogDataToControl(table);
}

void CToneCurveDialog::OnClose() {
  // Closing asks only when some table has changes; declining the discard keeps the dialog open.
  bool modified = std::any_of(mTables.begin(), mTables.end(), [](const Table& t) { return t.modified; });
  if (modified && !ConfirmDiscardChanges()) return;
  Hide();
}

void CToneCurveDialog::Suspend() {
  // The channel popup is disabled while the dialog is inactive and enabled again on resume, each
  // time before the base class runs.
  mChannels->Disable();
  CEditorDialog::Suspend();
}

void CToneCurveDialog::Resume() {
  mChannels->Enable();
  CEditorDialog::Resume();
}

void CToneCurveDialog::Alert(SInt16 item) { ShowMessageAlert<NewerAlerts>(item, this); }

}  // namespace setui::newer
