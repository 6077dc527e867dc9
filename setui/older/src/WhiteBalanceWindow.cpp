/*
 * Runs the white-balance part of a window: a list of the camera's registers with their captions, a
 * caption field, Register and Delete buttons, and a file whose values wait to be stored in a
 * register. FinishCreate finds the panes, ReadCamera takes the driver and fills mRegisters and the
 * list, and ListenToMessage then dispatches the window's own messages. Shared flags drive
 * ControlStatus: mModified enables Register, mDeleteEnabled enables Delete, mCaptionShown keeps a
 * caption in its field and mFilePending marks file values not yet stored. mFlavour supplies the
 * texts and the behaviour that differs between windows.
 */
#include "setui/older/WhiteBalanceWindow.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "LCommander.h"
#include "LException.h"
#include "Resources.h"
#include "platform/PascalString.h"
#include "setui/common/ErrorAlerts.h"
#include "setui/common/IndString.h"
#include "setui/common/LinkedControls.h"
#include "setui/common/OrvaDialog.h"
#include "setui/common/ResultWords.h"
#include "setui/common/SummaryText.h"

namespace setui::older {
namespace {

// Items of the message list.
constexpr SInt16 kItemDeleteChosenRegister = 6;
constexpr SInt16 kItemDeleteRegister = 8;
constexpr SInt16 kItemRegisterWaiting = 16;
constexpr SInt16 kItemNotAWhiteBalanceFile = 19;

constexpr UInt16 kSmallestTwoByteLead = 0x80;
const unsigned char kEmptyText[] = {0};

// The caption of a register: its 32 bytes, up to a zero if there is one.
std::string_view CaptionOf(const camlink::dsWHITE_BALANCE_PARAMS& record) {
  return {record.caption, strnlen(record.caption, sizeof record.caption)};
}

void EnableIf(LPane& pane, bool enabled) {
  if (enabled) {
    pane.Enable();
  } else {
    pane.Disable();
  }
}

}  // namespace

WhiteBalanceWindow::WhiteBalanceWindow(LWindow& window, LListener& listener, const WhiteBalanceFlavour& flavour,
                                       WhiteBalanceChoice& choice)
    : mWindow(window), mListener(listener), mFlavour(flavour), mChoice(choice) {}

void WhiteBalanceWindow::FinishCreate() {
  LinkBroadcasters(&mListener, &mWindow, ResIDT(mWindow.GetPaneID()));
  mList = ThrowIfNotA_<COrvaTextColumn>(mWindow.FindPaneByID(FOUR_CHAR_CODE("Tpcc")));
  mList->AddListener(&mListener);
  mFileName = ThrowIfNotA_<LEditText>(mWindow.FindPaneByID(FOUR_CHAR_CODE("Ewbd")));
  mCaption = ThrowIfNotA_<LEditText>(mWindow.FindPaneByID(FOUR_CHAR_CODE("Ecap")));
  mCaption->SetKeyFilter(WbCaptionField);
  mCaption->AddListener(&mListener);
  mRegisterButton = ThrowIfNil_(mWindow.FindPaneByID(FOUR_CHAR_CODE("Breg")));
  mDeleteButton = ThrowIfNil_(mWindow.FindPaneByID(FOUR_CHAR_CODE("Bdel")));
}

// Reading ---------------------------------------------------------------

UInt32 WhiteBalanceWindow::ReadCamera(WhiteBalanceDriver driver) {
  mDriver = std::move(driver);
  // Without a driver table, nothing is read or reset.
  if (mDriver.table == nullptr) return kResultNoTable;
  if (mFlavour.forgetsOnReading) {
    // This flavour drops every edit, pending file and remembered location before the camera is
    // read.
    mModified = mDeleteEnabled = mCaptionShown = mFilePending = false;
    mCaptionIndex = 0;
    mLastLocation = {};
    mCurrentFile = {};
    mRegisters = {};
    mFileValues = {};
  }
  // The register choice is read first, and a failing status is returned as it is.
  if (UInt32 status = mChoice.Read()) return status;
  for (std::size_t index = 0; index < kRegisters; ++index) {
    camlink::dsWHITE_BALANCE_PARAMS record{};
    // A failed register read stops the loop, leaving earlier registers replaced and the list not
    // rebuilt.
    if (UInt32 status = OnGetWhiteBalanceParameters(index, record)) return status;
    mRegisters[index] = record;
  }
  // The list is rebuilt with the first register selected.
  SetTextPCTable({1, 1});
  mModified = false;
  if (mFlavour.deleteFollowsReading) mDeleteEnabled = IsRegistered(0);
  ControlStatus(true);
  return 0;
}

UInt32 WhiteBalanceWindow::OnGetWhiteBalanceParameters(std::size_t index,
                                                       camlink::dsWHITE_BALANCE_PARAMS& record) const {
  if (mDriver.table->getWhiteBalanceParameters == nullptr) return kResultNoSlot;
  // The read goes into a local, so a failed read leaves the caller's record as it was; register
  // numbers start at 1.
  camlink::dsWHITE_BALANCE_PARAMS read{};
  read.registerNumber = UInt32(index + 1);
  if (UInt32 status = mDriver.table->getWhiteBalanceParameters(sizeof read, &read)) return status;
  record = read;
  return 0;
}

UInt32 WhiteBalanceWindow::OnSetWhiteBalanceParameters(std::size_t index,
                                                       camlink::dsWHITE_BALANCE_PARAMS& record) const {
  if (mDriver.table->setWhiteBalanceParameters == nullptr) return kResultNoSlot;
  record.registerNumber = UInt32(index + 1);
  return mDriver.table->setWhiteBalanceParameters(sizeof record, &record);
}

bool WhiteBalanceWindow::WriteRegister(std::size_t index, camlink::dsWHITE_BALANCE_PARAMS record) {
  // Reading the register back after the write keeps mRegisters equal to what the camera holds;
  // either failure goes to the driver's fail hook.
  UInt32 status = OnSetWhiteBalanceParameters(index, record);
  if (status == 0) status = OnGetWhiteBalanceParameters(index, mRegisters[index]);
  if (status == 0) return true;
  mDriver.fail(status);
  return false;
}

bool WhiteBalanceWindow::StoreRegister(std::size_t index) {
  Str255 text;
  mCaption->GetDescriptor(text);
  // A caption longer than a register holds is refused, and the flavour decides whether a result is
  // reported.
  if (text[0] > kCaptionBytes) {
    if (mFlavour.captionTooLongResult != 0) mDriver.fail(mFlavour.captionTooLongResult);
    return false;
  }
  camlink::dsWHITE_BALANCE_PARAMS record = mRegisters[index];
  // Zero-filling first keeps no bytes of a longer old caption: storing Sun over Daylight leaves S,
  // u, n and then zeros.
  std::memset(record.caption, 0, sizeof record.caption);
  std::memcpy(record.caption, text + 1, text[0]);
  record.registered = 1;
  // Pending file values replace the register's values; otherwise only the caption and the
  // registered flag change.
  if (mFilePending) CopyWhiteBalanceValues(mFileValues, record);
  if (!WriteRegister(index, record)) return false;
  // The flags change only after the camera has accepted the write.
  mFilePending = false;
  mCaptionShown = true;
  mModified = false;
  mDeleteEnabled = true;
  return true;
}

// Messages -------------------------------------------------------------

bool WhiteBalanceWindow::ListenToMessage(MessageT message) {
  switch (message) {
    case FOUR_CHAR_CODE("Breg"):
      DoRegister();
      return true;
    case FOUR_CHAR_CODE("Bdel"):
      DoDelete();
      return true;
    case FOUR_CHAR_CODE("Bref"):
      DoReference();
      return true;
    case FOUR_CHAR_CODE("Tpcc"):
      DoPCchoice();
      return true;
    case FOUR_CHAR_CODE("Ecap"):
      DoCaption();
      return true;
    default:
      // Other messages are left for the owner to handle.
      return false;
  }
}

void WhiteBalanceWindow::DoRegister() {
  const std::size_t index = GetSelectedIndex();
  // Only the selected register is stored; on failure the list and controls stay as they were.
  if (!StoreRegister(index)) return;
  SetTextPCTable(mList->GetSelectedCell());
  ControlStatus(true);
}

// Personal function 25's choice of the register is reset only once the
// person has agreed to the deletion, so that a cancelled question leaves
// the window's copy as the camera has it.
void WhiteBalanceWindow::DoDelete() {
  const std::size_t index = GetSelectedIndex();
  if (mChoice.SelectedCode() == kFirstRegisterCode + index) {
    if (Ask(kAlertQuestion, Message(kItemDeleteChosenRegister)) != kAlertOK) return;
    mChoice.ClearSelection();
    UInt32 status = mChoice.Write();
    if (status == 0) status = mChoice.Read();
    if (status != 0) {
      mDriver.fail(status);
      return;
    }
  } else {
    // For any other register, the question names it.
    const std::string question = FormatSummary(Message(kItemDeleteRegister), {RegisterName(index)});
    if (Ask(kAlertQuestion, question) != kAlertOK) return;
  }
  camlink::dsWHITE_BALANCE_PARAMS record = mRegisters[index];
  // Deleting is also a write: the register is marked unregistered with an empty caption and then
  // read back.
  record.registered = 0;
  std::memset(record.caption, 0, sizeof record.caption);
  if (!WriteRegister(index, record)) return;
  // Afterwards nothing is pending and neither button is enabled.
  mFilePending = mCaptionShown = mModified = mDeleteEnabled = false;
  SetTextPCTable(mList->GetSelectedCell());
  ControlStatus(true);
}

void WhiteBalanceWindow::DoReference() {
  std::optional<FSSpec> file = AskOpenFile(mLastLocation, WBdFileFilter);
  if (!file || !Open(*file)) return;
  // A loaded file enables Register and is tied to the register selected now, which SavePrompt
  // stores if the selection moves away.
  mFilePending = mCaptionShown = mModified = true;
  if (mFlavour.deleteFollowsReading) mDeleteEnabled = true;
  mCaptionIndex = GetSelectedIndex();
  ControlStatus(true);
}

void WhiteBalanceWindow::DoPCchoice() {
  if (mModified) {
    SavePromptResult saved = SavePrompt();
    // Cancelling stops the switch with the selection moved back to the edited register; a failed
    // store stops it too.
    if (saved == SavePromptResult::kCancelled || saved == SavePromptResult::kFailed) return;
  }
  SetStatusFlag(GetSelectedIndex());
  // Taking the target away from the caption field ends typing into the old register's caption.
  LCommander::SwitchTarget(nullptr);
  ControlStatus(true);
}

void WhiteBalanceWindow::DoCaption() {
  const std::size_t index = GetSelectedIndex();
  // Typing into an unregistered register's caption does not enable Register by itself.
  if (IsRegistered(index)) {
    mModified = true;
    mCaptionIndex = index;
  }
  mCaptionShown = true;
  // Passing false leaves the caption text being typed untouched.
  ControlStatus(false);
}

SavePromptResult WhiteBalanceWindow::SavePrompt() {
  if (!mModified) return SavePromptResult::kNothingWaiting;
  const STableCell remembered = mList->GetSelectedCell();
  // List rows start at 1, so register index 2 is row 3.
  const STableCell edited{TableIndexT(mCaptionIndex + 1), 1};
  if (Ask(kAlertWhiteBalance, Message(kItemRegisterWaiting)) != kAlertOK) {
    // On cancel, the selection returns to the edited register so its unsaved caption stays beside
    // it.
    if (remembered != edited) SelectQuietly(edited);
    return SavePromptResult::kCancelled;
  }
  if (!StoreRegister(mCaptionIndex)) return SavePromptResult::kFailed;
  // After storing, the list is rebuilt around the edited row, and the newly chosen row is then
  // selected again quietly.
  SetTextPCTable(edited);
  SelectQuietly(remembered);
  return SavePromptResult::kSaved;
}

// The file ---------------------------------------------------------------

// The file's values are taken only once it has passed every check, so a
// refused file leaves a pending one as it was.
bool WhiteBalanceWindow::Open(const FSSpec& file) {
  WhiteBalanceFileValues values{};
  switch (ReadWhiteBalanceFile(file, &values)) {
    case WhiteBalanceFileRead::kCannotOpen:
      Alert(mFlavour.unreadableFileItem);
      return false;
    case WhiteBalanceFileRead::kReadFailed:
      Alert(mFlavour.unreadableFileItem);
      // Only a failed read, not a failed open, also reports a result, and only when the flavour
      // gives one.
      if (mFlavour.unreadableFileResult != 0) mDriver.setResult(mFlavour.unreadableFileResult);
      return false;
    case WhiteBalanceFileRead::kNotAFile:
      Alert(kItemNotAWhiteBalanceFile);
      return false;
    case WhiteBalanceFileRead::kLoaded:
      break;
  }
  mFileValues = values;
  mCurrentFile = file;
  SetFieldText(*mFileName, file.name);
  // The file name becomes the caption only when no caption is shown, so typed text is kept.
  if (!mCaptionShown) {
    // A caption holds 32 bytes: a longer name is cut to them.
    Str255 caption;
    std::memcpy(caption, file.name, std::size_t(file.name[0]) + 1);
    caption[0] = UInt8(std::min<std::size_t>(caption[0], kCaptionBytes));
    SetFieldText(*mCaption, caption);
    mCaptionShown = true;
  }
  return true;
}

Boolean WhiteBalanceWindow::WBdFileFilter(AEDesc* item, void* info, void*, NavFilterModes filterMode) {
  return ShowsInOpenDialog(item, info, filterMode, kWhiteBalanceFileType, "wbd");
}

EKeyStatus WhiteBalanceWindow::WbCaptionField(TEHandle textEdit, UInt16, UInt16& ioCharCode, EventModifiers) {
  // The second byte of a two-byte character whose first byte was refused.
  static bool dropNext = false;
  // Delete keys always pass, even while a second byte is waiting to be dropped.
  if (UKeyFilters::IsTEDeleteKey(ioCharCode)) return keyStatus_TEDelete;
  if (dropNext) {
    dropNext = false;
    return keyStatus_PassUp;
  }
  if (UKeyFilters::IsTECursorKey(ioCharCode)) return keyStatus_TECursor;
  if (UKeyFilters::IsExtraEditKey(ioCharCode)) return keyStatus_ExtraEdit;
  if (!UKeyFilters::IsPrintingChar(ioCharCode)) return keyStatus_Ignore;
  // Bytes below 0x80 are taken as one-byte characters and pass without a length check here.
  if (ioCharCode < kSmallestTwoByteLead || textEdit == nullptr) return keyStatus_Input;
  const TERec& record = **textEdit;
  // After the selection is replaced, the length plus both bytes must not exceed kCaptionBytes - 1:
  // with no selection, text of kCaptionBytes - 3 bytes accepts the character and kCaptionBytes - 2
  // refuses it. dropNext is static, so every field using this filter shares it.
  if (record.teLength - (record.selEnd - record.selStart) + 2 > SInt32(kCaptionBytes) - 1) {
    dropNext = true;
    return keyStatus_Reject;
  }
  return keyStatus_Input;
}

// The list and the controls -----------------------------------------------

void WhiteBalanceWindow::SetTextPCTable(STableCell selected) {
  // Listening stops while rows are replaced and selected, so the rebuild does not come back as a
  // choice of register.
  mListener.StopListening();
  TableIndexT rows = 0;
  TableIndexT cols = 0;
  mList->GetTableSize(rows, cols);
  // Every row is removed, then one row per register is inserted in register order.
  if (rows > 0) mList->RemoveRows(rows, 1, false);
  for (std::size_t index = 0; index < kRegisters; ++index) {
    const camlink::dsWHITE_BALANCE_PARAMS& record = mRegisters[index];
    // State text 2 goes with a registered register and 1 with an empty one; only registered rows
    // get their caption filled in.
    const std::string format = RegisterName(index) + IndString(mFlavour.registerStates, IsRegistered(index) ? 2 : 1);
    const std::string row =
        IsRegistered(index) ? FormatSummary(format, {CaptionOf(record)}) : FormatSummary(format, {});
    // Rows are cut to 255 bytes.
    mList->InsertRows(1, TableIndexT(index), row.data(), UInt32(std::min<std::size_t>(row.size(), 255)), true);
  }
  mList->SelectCell(selected);
  mListener.StartListening();
}

void WhiteBalanceWindow::SelectQuietly(STableCell cell) {
  mListener.StopListening();
  mList->SelectCell(cell);
  mListener.StartListening();
}

std::size_t WhiteBalanceWindow::GetSelectedIndex() {
  STableCell cell = mList->GetSelectedCell();
  // With no selection, row 1 is selected quietly; rows past the registers give the last register.
  if (cell.IsNullCell()) {
    cell = {1, 1};
    SelectQuietly(cell);
  }
  return std::min<std::size_t>(cell.row - 1, kRegisters - 1);
}

void WhiteBalanceWindow::SetStatusFlag(std::size_t index) {
  const bool registered = IsRegistered(index);
  // Moving to another register drops pending file values and edits; a registered one shows its
  // caption and can be deleted.
  mFilePending = false;
  mModified = false;
  mCaptionShown = registered;
  mDeleteEnabled = registered;
}

void WhiteBalanceWindow::ControlStatus(bool withCaption) {
  mListener.StopListening();
  // The file name stays shown only while its values are pending.
  if (!mFilePending) SetFieldText(*mFileName, kEmptyText);
  EnableIf(*mRegisterButton, mModified);
  EnableIf(*mDeleteButton, mDeleteEnabled);
  // Passing false leaves the caption field's text as it is, for use while typing.
  if (withCaption) {
    if (mCaptionShown) {
      mCaption->Enable();
      const std::size_t index = GetSelectedIndex();
      // For a register not yet registered, the field keeps what it has, such as a caption taken
      // from a file name.
      if (IsRegistered(index)) {
        Str255 caption;
        platform::setPascal(caption, std::string(CaptionOf(mRegisters[index])));
        SetFieldText(*mCaption, caption);
      }
    } else {
      SetFieldText(*mCaption, kEmptyText);
    }
  }
  mListener.StartListening();
}

void WhiteBalanceWindow::SetFieldText(LEditText& field, ConstStr255Param text) { field.SetDescriptor(text); }

// Texts ----------------------------------------------------------------

std::string WhiteBalanceWindow::Message(SInt16 item) const { return IndString(mFlavour.messages, item); }

std::string WhiteBalanceWindow::RegisterName(std::size_t index) const {
  // Register names are numbered from 1 in the name list.
  return IndString(mFlavour.registerNames, SInt16(index + 1));
}

void WhiteBalanceWindow::Alert(SInt16 item) { ShowMessageAlert<OlderAlerts>(item, &mWindow, mFlavour.messages); }

MessageT WhiteBalanceWindow::Ask(ResIDT alertID, const std::string& text) {
  Str255 pascal;
  platform::setPascal(pascal, text);
  return COrvaDialog<OlderAlerts>::ShowAlert(pascal, alertID, &mWindow);
}

}  // namespace setui::older
