/*
 * Edits the camera's user tone-curve tables in a tabbed dialog, one tab per table numbered from 1.
 * mCamera holds each table as last read from the camera; mTabs holds each tab's working record,
 * whether a file was loaded into it, and that file's name. Opening a file fills the current tab's
 * record and shows its curves; applying writes that record, reads the table back into mCamera and
 * resets the tab to it. Controls are changed with listening stopped so their changes do not come
 * back as messages, and a driver failure ends in CommunicationError, which quits.
 */
#include "setui/older/R220ToneCurveWin.h"

#include <algorithm>

#include "LEditText.h"
#include "LPageController.h"
#include "LPushButton.h"
#include "LStdPopupMenu.h"
#include "Resources.h"
#include "setui/common/DamagedResource.h"
#include "setui/common/ErrorAlerts.h"
#include "setui/common/FindPane.h"
#include "setui/common/LinkedControls.h"
#include "setui/common/OrvaDialog.h"
#include "setui/common/ToneCurveFiles.h"
#include "setui/older/ToneCurveWindow.h"

namespace setui::older {
namespace {

constexpr SInt16 kItemUnwrittenFile = 5;
constexpr SInt16 kItemNotAToneCurveFile = 19;
constexpr SInt16 kItemUnreadable = 25;
// The parameter window's tone-curve items of the user curves.
constexpr UInt32 kFirstUserCurveItem = 2;

bool IsTable(UInt32 table) { return table >= 1 && table <= kR220ToneCurveTables; }

}  // namespace

CR220ToneCurveWin::CR220ToneCurveWin(LStream* stream, ToneCurveDriver driver)
    : LDialogBox(stream), mDriver(std::move(driver)) {
  // Both driver calls are needed; without either, nothing is read. Otherwise the tables are read
  // in order, and the first failing status stops the loop and is reported.
  UInt32 status = mDriver.get && mDriver.set ? 0 : kToneCurveNoTable;
  for (UInt32 table = 1; table <= kR220ToneCurveTables && status == 0; ++table) {
    status = OnGetGammaLookupTable(table);
  }
  if (status != 0) CommunicationError(status);
}

void CR220ToneCurveWin::FinishCreateSelf() {
  LDialogBox::FinishCreateSelf();
  LinkBroadcasters(this, this, ResIDT(GetPaneID()));
  RequireClosingButtons(*this, {msg_Close});
  mTabController = FindPane<LPageController>(this, FOUR_CHAR_CODE("tcvC"));
  // One tab per table: a tab past them names no table the camera has.
  RequireIntact(mTabController->GetPageCount() == kR220ToneCurveTables);
  mTabController->AddListener(this);
  mGraph = FindPane<CGammaTablePane>(this, FOUR_CHAR_CODE("mpaG"));
  mFileName = FindPane<LEditText>(this, FOUR_CHAR_CODE("gmtE"));
  mChannels = FindPane<LStdPopupMenu>(this, FOUR_CHAR_CODE("rgbP"));
  mApply = FindPane<LPushButton>(this, FOUR_CHAR_CODE("setB"));
}

UInt32 CR220ToneCurveWin::OnGetGammaLookupTable(UInt32 table) {
  if (!IsTable(table)) return kToneCurveNoSuchTable;
  if (!mDriver.get) return kToneCurveNoTable;
  // Table n is stored at index n - 1, and its number is written into the record before the driver
  // fills it.
  camlink::tagDS_DEV_GAMMA_LUT_R210& record = mCamera[table - 1];
  record.tableNumber = table;
  return mDriver.get(kGammaRecordSize, &record);
}

UInt32 CR220ToneCurveWin::OnSetGammaLookupTable(UInt32 table) {
  if (!IsTable(table)) return kToneCurveNoSuchTable;
  camlink::tagDS_DEV_GAMMA_LUT_R210& record = mTabs[table - 1].record;
  // A tab record whose table number names no table is refused rather than sent.
  if (!IsTable(record.tableNumber)) return kToneCurveRefused;
  if (!mDriver.set) return kToneCurveNoTable;
  record.bValid = kCurveValid;
  return mDriver.set(kGammaRecordSize, &record);
}

void CR220ToneCurveWin::InitializeData() {
  for (UInt32 table = 1; table <= kR220ToneCurveTables; ++table) InitializeToneCurveData(table);
  // Each tab starts as a copy of the camera's table with no file, and the graph shows table 1 to
  // match the tab selected below.
  SetToneCarveData(mCamera[0]);
  mLastFile.known = false;
  StopListening();
  mTabController->SetValue(1);
  mShownTab = 1;
  StartListening();
  mChannels->SetValue(kAllChannels);
  FileNameField(1);
  Status_ApplyToCamera();
}

void CR220ToneCurveWin::InitializeToneCurveData(UInt32 table) {
  TabEntry& entry = mTabs[table - 1];
  entry.fileLoaded = false;
  entry.fileName[0] = 0;
  entry.record = mCamera[table - 1];
}

UInt32 CR220ToneCurveWin::GetBValid(UInt32 item) const {
  // Maps a parameter-window item to a table: item 2 gives table 1 and item 3 table 2, while items
  // below 2 or past the last table give 0.
  UInt32 table = item - (kFirstUserCurveItem - 1);
  return item >= kFirstUserCurveItem && IsTable(table) ? mCamera[table - 1].bValid : 0;
}

void CR220ToneCurveWin::SetToneCarveData(const camlink::tagDS_DEV_GAMMA_LUT_R210& record) {
  // A table the camera marks as not valid hides all three channels and leaves the graph's old
  // points in place.
  if (record.bValid != kCurveValid) {
    mGraph->SetUsrGmtStatus(0, 0, 0);
    return;
  }
  USR_GMT_RGB curves = RecordCurves(record);
  mGraph->SetUsrGmtData(&curves);
  mGraph->Refresh();
}

UInt32 CR220ToneCurveWin::CurrentTab() const {
  SInt32 value = mTabController->GetValue();
  // A page value outside the tables gives 0, which callers treat as no table.
  return IsTable(UInt32(value)) ? UInt32(value) : 0;
}

void CR220ToneCurveWin::SetTcvDialogDataToControl(UInt32 table) {
  Status_ApplyToCamera();
  FileNameField(table);
  SetToneCarveData(mTabs[table - 1].record);
  mChannels->SetValue(kAllChannels);
}

UInt32 CR220ToneCurveWin::DoTonCurveTab() {
  UInt32 table = CurrentTab();
  if (table == 0) return kToneCurveRefused;
  // Reselecting the tab already shown only redraws.
  if (table != mShownTab) {
    StopListening();
    SetTcvDialogDataToControl(table);
    mShownTab = table;
    StartListening();
  }
  Refresh();
  return 0;
}

void CR220ToneCurveWin::DoColorChannel() {
  UInt32 table = CurrentTab();
  // A channel choice is ignored while the current tab holds no valid curve.
  if (table == 0 || mTabs[table - 1].record.bValid != kCurveValid) return;
  ShowChannelItem(*mGraph, mChannels->GetValue());
  Refresh();
}

UInt32 CR220ToneCurveWin::DoReference() {
  UInt32 table = CurrentTab();
  if (table == 0) return kToneCurveRefused;
  UInt32 status = 0;
  if (std::optional<FSSpec> file = AskOpenFile(mLastFile, TcdFileFilter)) {
    status = Open(*file, table);
    if (status == 0) {
      mTabs[table - 1].fileLoaded = true;
      FileNameField(table);
      mChannels->SetValue(kAllChannels);
      Status_ApplyToCamera();
    }
  }
  // A cancelled dialog or a refused file, whose alert was already shown, still redraws;
  // ListenToMessage then drops the refused status.
  if (status == 0 || status == kToneCurveRefused) Refresh();
  return status;
}

// A refused file (96) changes nothing; the run goes on.
UInt32 CR220ToneCurveWin::Open(const FSSpec& file, UInt32 table) {
  ToneCurveFileLoad load = LoadToneCurveFile(file);
  if (load.outcome != ToneCurveFileLoad::kLoaded) {
    bool unreadable = load.outcome == ToneCurveFileLoad::kUnreadable;
    ShowMessageAlert<OlderAlerts>(unreadable ? kItemUnreadable : kItemNotAToneCurveFile, this);
    return kToneCurveRefused;
  }
  // The graph gets the file's points as graph values, and the record gets the same points as
  // camera values.
  USR_GMT_RGB curves = FileCurves(load.curves);
  mGraph->SetUsrGmtData(&curves);
  TabEntry& entry = mTabs[table - 1];
  entry.record.tableNumber = table;
  entry.record.bValid = kCurveValid;
  CopyFilePoints(load.curves, entry.record);
  mCurrentFile = file;
  // The name goes into the field and is read back, so the tab keeps the name as the field holds
  // it.
  mFileName->SetDescriptor(file.name);
  mFileName->GetDescriptor(entry.fileName);
  return 0;
}

UInt32 CR220ToneCurveWin::DoApplyToCamera() {
  UInt32 table = CurrentTab();
  UInt32 status = table == 0 ? kToneCurveNoSuchTable : OnSetGammaLookupTable(table);
  // The table is read back after writing, so the tab shows what the camera now holds rather than
  // the file's points.
  if (status == 0) status = OnGetGammaLookupTable(table);
  if (status != 0) return status;
  SetToneCarveData(mCamera[table - 1]);
  // The tab returns to the camera's copy with no file, which empties the name field and disables
  // Apply.
  InitializeToneCurveData(table);
  FileNameField(table);
  Status_ApplyToCamera();
  return 0;
}

UInt32 CR220ToneCurveWin::FileNameField(UInt32 table) {
  if (!IsTable(table)) return kToneCurveNoSuchTable;
  static const unsigned char kEmpty[] = {0};
  const TabEntry& entry = mTabs[table - 1];
  // A tab without a loaded file shows an empty name.
  mFileName->SetDescriptor(entry.fileLoaded ? entry.fileName : kEmpty);
  return 0;
}

void CR220ToneCurveWin::Status_ApplyToCamera() {
  UInt32 table = CurrentTab();
  // Apply is enabled only while the current tab holds a file that has not been applied.
  if (table != 0 && mTabs[table - 1].fileLoaded) {
    mApply->Enable();
  } else {
    mApply->Disable();
  }
}

void CR220ToneCurveWin::DoCloseDialog() {
  // Closing asks first while any tab holds a file that was not applied; any answer but OK keeps
  // the dialog open.
  if (std::any_of(mTabs.begin(), mTabs.end(), [](const TabEntry& e) { return e.fileLoaded; })) {
    Str255 text;
    GetIndString(text, kMessagesSTR, kItemUnwrittenFile);
    if (COrvaDialog<OlderAlerts>::ShowAlert(text, kAlertQuestion, this) != kAlertOK) return;
  }
  Hide();
}

void CR220ToneCurveWin::ListenToMessage(MessageT message, void*) {
  UInt32 status = 0;
  switch (message) {
    case msg_Open:
      status = DoReference();
      // A refused file is not treated as a communication failure.
      if (status == kToneCurveRefused) status = 0;
      break;
    case msg_Set:
      status = DoApplyToCamera();
      break;
    case msg_Close:
      DoCloseDialog();
      break;
    case msg_Channel:
      DoColorChannel();
      break;
    case msg_Tab:
      status = DoTonCurveTab();
      break;
    default:
      break;
  }
  if (status != 0) CommunicationError(status);
}

void CR220ToneCurveWin::Suspend() {
  // The channel menu is unusable while the dialog is suspended.
  mChannels->Disable();
  LDialogBox::Suspend();
}

void CR220ToneCurveWin::Resume() {
  mChannels->Enable();
  LDialogBox::Resume();
}

void CR220ToneCurveWin::CommunicationError(UInt32 status) {
  // The driver's result hook, if there is one, is told the status before the application quits.
  if (mDriver.setResult) mDriver.setResult(status);
  ProcessCommand(cmd_Quit);
}

}  // namespace setui::older
