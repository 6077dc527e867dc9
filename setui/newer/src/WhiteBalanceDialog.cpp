/*
 * Runs a dialog listing the white-balance entries as rows, each entry a record read from and
 * written to the driver through the base editor dialog. Its state lives in flags, kept in the main
 * window when one is set and otherwise in the dialog's own set: caption edited, changes pending,
 * delete allowed and file opened. The Status_ methods turn these flags into button states.
 * Choosing a row or closing first settles pending changes for mCurrentRow. Registering and
 * deleting both write the entry, then read it back.
 */
#include "setui/newer/WhiteBalanceDialog.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "LEditText.h"
#include "LPushButton.h"
#include "Resources.h"
#include "platform/CheckedFormat.h"
#include "platform/PascalString.h"
#include "setui/common/ErrorAlerts.h"
#include "setui/common/FindPane.h"
#include "setui/common/IndString.h"
#include "setui/common/LinkedControls.h"
#include "setui/common/OrvaTextColumn.h"
#include "setui/newer/MainDialog.h"

namespace setui::newer {
namespace {

constexpr UInt32 kRecordSize = sizeof(camlink::dsWHITE_BALANCE_PARAMS2);
// Values of an entry's registered field; the rows are built only when every entry holds one of the
// two.
constexpr UInt32 kFree = 0;
constexpr UInt32 kRegistered = 1;

// The rows: an entry's name (STR# 800) joined with its state (STR# 801:
// item 1 a free entry, a text without conversions; item 2 a registered one,
// a format with one string, its caption). STR# 802 names the entries in the
// deletion question.
constexpr ResIDT kEntryNamesSTR = 800;
constexpr ResIDT kEntryStatesSTR = 801;
constexpr ResIDT kEntryTitlesSTR = 802;
constexpr SInt16 kStateFree = 1;
constexpr SInt16 kStateRegistered = 2;

constexpr SInt16 kItemDeleteUsedEntry = 6;
constexpr SInt16 kItemDeleteEntry = 8;
constexpr SInt16 kItemPendingChanges = 16;

// The caption's bytes up to its first zero, at most all 32.
std::string_view CaptionOf(const camlink::dsWHITE_BALANCE_PARAMS2& entry) {
  return {entry.caption, strnlen(entry.caption, sizeof entry.caption)};
}

}  // namespace

// The file version is handed to the white-balance file reader with every file read.
CWhiteBalanceDialog::CWhiteBalanceDialog(LStream* stream, RecordDriver driver, UInt32 fileVersion)
    : CEditorDialog(stream, std::move(driver), kWhiteBalanceInvalid), mFileVersion(fileVersion) {}

void CWhiteBalanceDialog::FinishCreateSelf() {
  CEditorDialog::FinishCreateSelf();
  LinkBroadcasters(this, this, ResIDT(GetPaneID()));
  mTable = FindPane<COrvaTextColumn>(this, FOUR_CHAR_CODE("Tpcc"));
  mTable->AddListener(this);
  mFileName = FindPane<LEditText>(this, FOUR_CHAR_CODE("Ewbd"));
  mCaption = FindPane<LEditText>(this, FOUR_CHAR_CODE("Ecap"));
  // The caption's key filter accepts a two-byte character only while the text stays at most 31
  // bytes once it is added.
  mCaption->SetKeyFilter(WbCaptionField);
  mDelete = FindPane<LPushButton>(this, FOUR_CHAR_CODE("Bdel"));
  mRegister = FindPane<LPushButton>(this, FOUR_CHAR_CODE("Breg"));
}

// The main window serves as both the flag store and the user that DoDelete asks about the personal
// function.
void CWhiteBalanceDialog::SetMainWindowPointer(MainDialog* mainWindow) {
  mMainWindow = mainWindow;
  mUser = mainWindow;
}

// Without a main window the dialog's own flags are used, so the dialog works on its own.
UInt8 CWhiteBalanceDialog::GetFlag(UInt16 id) const {
  return mMainWindow ? mMainWindow->GetFlag(id) : mOwnFlags.GetFlag(id);
}

void CWhiteBalanceDialog::SetFlag(UInt16 id, bool on) {
  if (mMainWindow) {
    mMainWindow->SetFlag(id, on ? 1 : 0);
  } else {
    mOwnFlags.SetFlag(id, on ? 1 : 0);
  }
}

// Throws when no main window was set, since only SetMainWindowPointer sets the user.
WhiteBalanceUser& CWhiteBalanceDialog::User() const { return *ThrowIfNil_(mUser); }

CWhiteBalanceDialog::Entry* CWhiteBalanceDialog::EntryAt(UInt32 entry) {
  return entry >= 1 && entry <= kWhiteBalanceEntries ? &mEntries[entry - 1] : nullptr;
}

UInt32 CWhiteBalanceDialog::SelectedRow() const {
  TableIndexT row = mTable->GetSelectedCell().row;
  return row >= 1 && row <= kWhiteBalanceEntries ? row : 0;
}

UInt32 CWhiteBalanceDialog::InitializeData() {
  UInt32 status = 0;
  for (UInt32 entry = 1; entry <= kWhiteBalanceEntries; ++entry) {
    // A failed read leaves the entry free: whatever the driver wrote into
    // it is not the camera's.
    mEntries[entry - 1] = {entry, kFree, {}, {}};
    // After the first failure no further entry is read, and the first failing status is returned.
    // Each entry starts with its own number as its first field.
    if (status == 0) status = OnGetWhiteBalanceParameters(entry);
    if (status != 0) mEntries[entry - 1] = {entry, kFree, {}, {}};
  }
  // Selecting row 1 is a choice of row 1, handled at once.
  if (!SetTextToPcTable(1)) return kWhiteBalanceInvalid;
  SetTextToCaption(1);
  return status;
}

UInt32 CWhiteBalanceDialog::CheckWhiteBalanceSetting() const {
  UInt32 registered = 0;
  for (UInt32 i = 0; i < kWhiteBalanceEntries; ++i) {
    // Bit i is set for registered entry i+1, so entries 1 and 3 registered give 0b101.
    if (mEntries[i].registered == kRegistered) registered |= 1u << i;
  }
  return registered;
}

UInt32 CWhiteBalanceDialog::OnGetWhiteBalanceParameters(UInt32 entry) {
  Entry* record = EntryAt(entry);
  return record ? GetRecord(kRecordSize, record) : kWhiteBalanceNoSuchEntry;
}

UInt32 CWhiteBalanceDialog::OnSetWhiteBalanceParameters(UInt32 entry) {
  Entry* record = EntryAt(entry);
  return record ? SetRecord(kRecordSize, record) : kWhiteBalanceNoSuchEntry;
}

// The texts come from the resources: a registered row's format takes the
// caption as its one string, a free row's is used without argument, and a
// text asking for anything else is shown as it stands. Delete goes on for
// the row selected when it is registered (never for a free one).
bool CWhiteBalanceDialog::SetTextToPcTable(UInt32 selected) {
  TableIndexT rows;
  TableIndexT cols;
  mTable->GetTableSize(rows, cols);
  // All existing rows are removed before the entries are inserted again, one row per entry in
  // entry order.
  mTable->RemoveRows(rows, 1, false);
  for (UInt32 entry = 1; entry <= kWhiteBalanceEntries; ++entry) {
    const Entry& record = mEntries[entry - 1];
    // A registered value other than the two known ones stops the rebuild with an error, keeping
    // the rows inserted so far.
    if (record.registered != kFree && record.registered != kRegistered) {
      CommunicationError(kWhiteBalanceInvalid);
      return false;
    }
    const bool registered = record.registered == kRegistered;
    std::string format = IndString(kEntryNamesSTR, SInt16(entry)) +
                         IndString(kEntryStatesSTR, registered ? kStateRegistered : kStateFree);
    // The format is cut to 255 bytes and the formatted text to 1024 before the row is inserted.
    format.resize(std::min<std::size_t>(format.size(), 255));
    std::string text;
    if (registered) {
      const platform::FormatArgument caption[] = {CaptionOf(record)};
      text = platform::checkedFormat(format, caption);
      if (entry == selected) SetFlag(kWBDeleteFlag, true);
    } else {
      text = platform::checkedFormat(format, {});
    }
    text.resize(std::min<std::size_t>(text.size(), 1024));
    mTable->InsertRows(1, entry - 1, text.data(), UInt32(text.size()), false);
  }
  mTable->Refresh();
  mTable->SelectCell({selected, 1});
  return true;
}

// Listening is stopped so that selecting the row while rebuilding is not taken as the user's
// choice.
bool CWhiteBalanceDialog::RefreshTable(UInt32 selected) {
  StopListening();
  bool shown = SetTextToPcTable(selected);
  StartListening();
  return shown;
}

void CWhiteBalanceDialog::SetTextToCaption(UInt32 entry) {
  Str255 text{};
  if (const Entry* record = EntryAt(entry); record && GetFlag(kWBCaptionFlag)) {
    platform::setPascal(text, CaptionOf(*record));
  }
  mCaption->SetDescriptor(text);
}

void CWhiteBalanceDialog::SetTextToWbdFileName() {
  static const Str255 kEmpty{};
  // The name of an opened file stays in the field until the open-file flag is cleared.
  if (!GetFlag(kWBOpenFileFlag)) mFileName->SetDescriptor(kEmpty);
}

void CWhiteBalanceDialog::Status_Delete() {
  if (GetFlag(kWBDeleteFlag)) {
    mDelete->Enable();
  } else {
    mDelete->Disable();
  }
}

void CWhiteBalanceDialog::Status_Apply() {
  if (GetFlag(kWBChangeFlag)) {
    mRegister->Enable();
  } else {
    mRegister->Disable();
  }
}

void CWhiteBalanceDialog::ListenToMessage(MessageT message, void*) {
  switch (message) {
    case msg_Close:
      DoClose();
      break;
    case msg_Delete:
      DoDelete();
      break;
    case msg_Open:
      DoOpenFile();
      break;
    case msg_Register:
      DoApply();
      break;
    case msg_Caption:
      DoCaption();
      break;
    case msg_Choice:
      DoPCchoice();
      break;
    default:
      break;
  }
}

// Pending changes for the row being edited are settled first, and a cancel there leaves the old
// row selected. The open-file flag is cleared so that a file opened for another row is not applied
// to this one.
void CWhiteBalanceDialog::DoPCchoice() {
  const UInt32 row = SelectedRow();
  if (row == 0) return;
  if (!SettlePendingChanges()) return;
  const bool registered = EntryAt(row)->registered == kRegistered;
  SetFlag(kWBDeleteFlag, registered);
  SetFlag(kWBCaptionFlag, registered);
  SetTextToCaption(row);
  SetFlag(kWBOpenFileFlag, false);
  SetTextToWbdFileName();
  Status_Delete();
  // mCurrentRow changes only once the choice is accepted, so ConfirmDialog registers the row whose
  // caption was being edited.
  mCurrentRow = row;
}

bool CWhiteBalanceDialog::SettlePendingChanges() {
  // Returns true when nothing is pending or the question was answered with anything but Cancel. A
  // failed register shows an error and returns false.
  if (!GetFlag(kWBChangeFlag)) return true;
  bool cancelled = false;
  if (UInt32 status = ConfirmDialog(cancelled)) {
    CommunicationError(status);
    return false;
  }
  return !cancelled;
}

UInt32 CWhiteBalanceDialog::ConfirmDialog(bool& cancelled) {
  cancelled = false;
  Str255 text;
  GetIndString(text, kMessagesSTR, kItemPendingChanges);
  switch (COrvaDialog<NewerAlerts>::ShowAlert(text, kAlertWhiteBalance, this)) {
    case kAlertOK:
      // OK registers mCurrentRow, not the newly selected row, then rebuilds the table keeping the
      // new selection. Cancel reselects the old row, and any other answer drops the changes.
      if (UInt32 status = RegisterEntry(mCurrentRow)) return status;
      if (!RefreshTable(SelectedRow())) return kWhiteBalanceInvalid;
      SetFlag(kWBChangeFlag, false);
      Status_Apply();
      break;
    case kAlertCancel:
      RefreshTable(mCurrentRow);
      cancelled = true;
      break;
    default:
      SetFlag(kWBChangeFlag, false);
      Status_Apply();
      break;
  }
  return 0;
}

UInt32 CWhiteBalanceDialog::SetWbdParams(UInt32 entry) {
  Entry* record = EntryAt(entry);
  if (record == nullptr) return kWhiteBalanceNoSuchEntry;
  // Without file data the entry's data is left as it was.
  if (mFileData) std::copy(mFileData->begin(), mFileData->end(), std::begin(record->data));
  return 0;
}

// The caption is the field's text cut to 32 bytes, with no terminating zero
// when it fills them; the data stays unless a file was read for the entry.
UInt32 CWhiteBalanceDialog::RegisterEntry(UInt32 entry) {
  Entry* record = EntryAt(entry);
  if (record == nullptr) return kWhiteBalanceNoSuchEntry;
  // Example: a 40-byte field text fills all 32 bytes with no zero, while a 5-byte one leaves 27
  // zeros from the fill.
  std::fill(std::begin(record->caption), std::end(record->caption), '\0');
  record->registered = kRegistered;
  Str255 caption;
  mCaption->GetDescriptor(caption);
  std::memcpy(record->caption, caption + 1, std::min<std::size_t>(caption[0], sizeof record->caption));
  UInt32 status = GetFlag(kWBOpenFileFlag) ? SetWbdParams(entry) : 0;
  // The entry is written, then read back so it holds what the driver returns; the first failure
  // ends the sequence.
  if (status == 0) status = OnSetWhiteBalanceParameters(entry);
  if (status == 0) status = OnGetWhiteBalanceParameters(entry);
  return status;
}

void CWhiteBalanceDialog::DoApply() {
  const UInt32 entry = SelectedRow();
  if (entry == 0) return;
  if (UInt32 status = RegisterEntry(entry)) {
    CommunicationError(status);
    return;
  }
  if (!RefreshTable(entry)) return;
  SetFlag(kWBChangeFlag, false);
  SetFlag(kWBDeleteFlag, true);
  Status_Delete();
  Status_Apply();
}

void CWhiteBalanceDialog::DoDelete() {
  const UInt32 entry = SelectedRow();
  if (entry == 0) return;
  // A used entry gets a fixed warning; any other gets a question naming its title from STR# 802.
  const bool used = User().CheckPFn25_ForWhiteBalance() == entry;
  Str255 text;
  if (used) {
    GetIndString(text, kMessagesSTR, kItemDeleteUsedEntry);
  } else {
    const std::string title = IndString(kEntryTitlesSTR, SInt16(entry));
    const platform::FormatArgument name[] = {title};
    platform::setPascal(text, platform::checkedFormat(IndString(kMessagesSTR, kItemDeleteEntry), name));
  }
  if (COrvaDialog<NewerAlerts>::ShowAlert(text, kAlertQuestion, this) != kAlertOK) return;
  Entry* record = EntryAt(entry);
  // Only the registered mark and caption are cleared; the entry's data is written back unchanged.
  record->registered = kFree;
  std::fill(std::begin(record->caption), std::end(record->caption), '\0');
  UInt32 status = OnSetWhiteBalanceParameters(entry);
  if (status == 0) status = OnGetWhiteBalanceParameters(entry);
  // When the entry was in use, the user is told through SetPFn25_ForWhiteBalance after the entry
  // was written and read back.
  if (status == 0 && used) status = User().SetPFn25_ForWhiteBalance();
  if (status != 0) {
    CommunicationError(status);
    return;
  }
  SetFlag(kWBCaptionFlag, false);
  SetFlag(kWBChangeFlag, false);
  SetFlag(kWBDeleteFlag, false);
  StopListening();
  bool shown = SetTextToPcTable(entry);
  // With the caption flag off, this empties the caption field.
  if (shown) SetTextToCaption(entry);
  StartListening();
  if (!shown) return;
  Status_Apply();
  Status_Delete();
}

void CWhiteBalanceDialog::DoCaption() {
  // Any caption edit marks the caption as the user's, so a file opened later does not overwrite
  // it. Only a registered row's edit enables Register.
  SetFlag(kWBCaptionFlag, true);
  const Entry* record = EntryAt(SelectedRow());
  if (record && record->registered == kRegistered) {
    SetFlag(kWBChangeFlag, true);
    Status_Apply();
  }
}

void CWhiteBalanceDialog::DoClose() {
  if (!SettlePendingChanges()) return;
  Hide();
}

void CWhiteBalanceDialog::Finalize() { mFileData.reset(); }

void CWhiteBalanceDialog::Alert(SInt16 item) { ShowMessageAlert<NewerAlerts>(item, this); }

}  // namespace setui::newer
